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
    # links its own. All of them in the prefix's font folder, where Wine
    # loads them whatever its build's data folder.
    fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    for file in tahoma.ttf tahomabd.ttf marlett.ttf; do
      cp "/usr/share/wine/fonts/$file" "$fonts/" ||
        { echo "fonts-wine is missing $file" >&2; exit 1; }
    done
    # Debian's fonts-wqy-microhei.
    cjk_file=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
    cjk_family="WenQuanYi Micro Hei"
    cp "$cjk_file" "$fonts/" || { echo "fonts-wqy-microhei is missing" >&2; exit 1; }
    echo "$(basename "$cjk_file"),$cjk_family" > "$home/cjk-link"
    for font in Tahoma "Tahoma Bold" "Microsoft Sans Serif" "Segoe UI"; do
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$font" /t REG_MULTI_SZ /d "$(basename "$cjk_file"),$cjk_family" /f >/dev/null 2>&1
    done
    # A Chinese system's dialog font: Wine maps "MS Shell Dlg" to SimSun
    # there, as Windows does.
    for font in SimSun NSimSun; do
      wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /t REG_SZ \
        /d "$cjk_family" /f >/dev/null 2>&1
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
    export LOCPATH="$home/locale" LANG="$lang" CJK_LINK
    CJK_LINK=$(cat "$home/cjk-link" 2>/dev/null || true)  # none in a prefix made before
    [ "$command" = run ] && set -- wine "$@"
    screen=1280x1024x24
    [ -z "${WINE_DPI:-}" ] || screen=2560x1800x24
    # Wine rewrites its font links whenever the code page changes (zh_CN is
    # 936, en_US 1252), so they are set again for every run, after the first
    # process of this code page. With WINE_DPI set (192 is 200 %), every
    # process of the run sees that scaling; the next run is back at 100 %.
    # All under the one display: a wineserver started without one would
    # leave later programs unable to create windows.
    exec xvfb-run -a -s "-screen 0 $screen" bash -c '
      links="HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink"
      for font in Tahoma "Tahoma Bold" "Microsoft Sans Serif" "Segoe UI"; do
        [ -z "$CJK_LINK" ] ||
          wine reg add "$links" /v "$font" /t REG_MULTI_SZ /d "$CJK_LINK" /f >/dev/null 2>&1
      done
      desktop="HKCU\\Control Panel\\Desktop"
      if [ -n "${WINE_DPI:-}" ]; then
        wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$WINE_DPI" /f >/dev/null 2>&1
      fi
      status=0
      "$@" || status=$?
      if [ -n "${WINE_DPI:-}" ]; then
        wine reg add "$desktop" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
      fi
      exit "$status"
    ' wine_env "$@"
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
