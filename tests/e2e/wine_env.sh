#!/usr/bin/env bash
# A throwaway Wine world for the end-to-end tests, under one folder:
#   wine_env.sh setup HOME     fresh prefix (wineboot once), Wine's own fonts
#                              with a CJK font linked in, zh_CN and en_US
#                              locales
#   wine_env.sh run HOME LANG PROGRAM [ARGS...]
#                              runs a Windows program there under Xvfb with
#                              the system language of LANG; with WINE_DPI
#                              set (192 is 200 %), at that display scaling
#   wine_env.sh shell HOME LANG COMMAND [ARGS...]
#                              the same world for a Unix command (a script
#                              that runs wine and takes screenshots)
#   wine_env.sh cleanup HOME   stops the prefix's wineserver, removes HOME
set -euo pipefail

command=$1
home=$2
shift 2

export WINEPREFIX="$home/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

case "$command" in
  setup)
    WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true
    rm -rf "$home"
    mkdir -p "$home/locale"
    # Wine takes the system language from the Unix locale, which must exist:
    # build the two the tests use here instead of changing the system.
    for locale in zh_CN en_US; do
      localedef -i "$locale" -f UTF-8 "$home/locale/$locale.UTF-8" 2>/dev/null || true
      [ -d "$home/locale/$locale.UTF-8" ] || { echo "cannot build locale $locale" >&2; exit 1; }
    done
    xvfb-run -a wineboot -i >/dev/null 2>&1
    # Latin text in Wine's own Tahoma (Debian's fonts-wine, with Marlett for
    # the caption buttons), the metrics the templates were laid out for; a
    # CJK font linked in only for the characters Tahoma lacks, as Windows
    # links its own.
    for file in tahoma.ttf marlett.ttf; do
      [ -e "/usr/share/wine/fonts/$file" ] || { echo "fonts-wine is missing $file" >&2; exit 1; }
    done
    cjk=$(fc-match -f '%{file}\n%{family[0]}' 'WenQuanYi Micro Hei:lang=zh-cn')
    cjk_file=$(basename "$(head -n 1 <<<"$cjk")")
    cjk_family=$(tail -n 1 <<<"$cjk")
    for font in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$font" /t REG_MULTI_SZ /d "$cjk_file,$cjk_family" /f >/dev/null 2>&1
    done
    # No window manager under Xvfb: Wine draws the frames itself and does not
    # wait for one when a window is hidden.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    wineserver -w
    ;;
  run | shell)
    lang=$1
    shift
    unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE
    export LOCPATH="$home/locale" LANG="$lang"
    [ "$command" = run ] && set -- wine "$@"
    if [ -z "${WINE_DPI:-}" ]; then
      exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    fi
    # Every process started from now on sees the scaling; the next run is
    # back at 100 %. Set under the same display: a wineserver started
    # without one would leave later programs unable to create windows.
    exec xvfb-run -a -s "-screen 0 2560x1800x24" bash -c '
      desktop="HKCU\\Control Panel\\Desktop"
      wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$WINE_DPI" /f >/dev/null 2>&1
      status=0
      "$@" || status=$?
      wine reg add "$desktop" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
      exit "$status"
    ' scaled "$@"
    ;;
  cleanup)
    wineserver -k 2>/dev/null || true
    rm -rf "$home"
    ;;
  *)
    echo "usage: $0 setup|run|shell|cleanup HOME ..." >&2
    exit 2
    ;;
esac
