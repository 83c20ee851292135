#!/usr/bin/env bash
# The release is reproducible and its downloads work. Two clones of this
# commit, in different folders, built one after the other with different TZ,
# LANG and umask, must give byte-identical files, and SHA256SUMS must check.
# Then the downloads are tried as their users would: camcfg for Linux (its
# version, no library beyond glibc 2.36), camcfg.exe from the zip under Wine
# in a folder named in Chinese, and the zipped page served from a sub-folder
# in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh release wine test
work=$root/build/release-test
rm -rf "$work"
mkdir -p "$work"
commit=$(git rev-parse HEAD)
version=$(head -n 1 VERSION)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "test-release: uncommitted changes are not in the clones; building $commit"
fi

one=$work/one/camsetup
two="$work/two/a folder 名/camsetup"
for clone in "$one" "$two"; do
  git clone -q --no-hardlinks "$root" "$clone"
  git -C "$clone" checkout -q --detach "$commit"
done
echo "== release in $one"
(cd "$one" && umask 022 && TZ=UTC LANG=C.UTF-8 scripts/release.sh "$work/one/dist")
echo "== release in $two"
(cd "$two" && umask 077 && TZ=Asia/Shanghai LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 \
  scripts/release.sh "$work/two/dist")

status=0
fail() {
  echo "test-release: $*" >&2
  status=1
}

# Byte for byte, naming the zip entries that differ.
for file in "$work/one/dist"/*; do
  name=$(basename "$file")
  if ! cmp -s "$file" "$work/two/dist/$name"; then
    fail "$name differs between the two builds"
    case "$name" in
      *.zip) diff <(unzip -v "$file" | awk '{print $7, $8}') \
        <(unzip -v "$work/two/dist/$name" | awk '{print $7, $8}') >&2 || true ;;
    esac
  fi
done
[ "$(ls "$work/one/dist")" = "$(ls "$work/two/dist")" ] || fail "the two builds wrote other files"
(cd "$work/two/dist" && sha256sum -c SHA256SUMS) || fail "sha256sum -c failed"
grep -qx "commit $commit" "$work/one/dist/BUILDINFO" || fail "BUILDINFO does not name $commit"

dist=$work/one/dist
# camcfg for Linux: the release version, and nothing but glibc (<= 2.36).
linux=$dist/camcfg-$version-linux-x86_64
[ "$("$linux" --version)" = "camcfg $version" ] || fail "camcfg --version is not $version"
needed=$(readelf -d "$linux" | awk '/NEEDED/ {print $5}' | tr -d '[]' | grep -vxE 'libc\.so\.6|libm\.so\.6|ld-linux-x86-64\.so\.2' || true)
[ -z "$needed" ] || fail "camcfg for Linux needs $needed"
newest=$(readelf -V "$linux" | { grep -o 'GLIBC_[0-9.]*' || true; } | sort -V | tail -n 1)
if [ -n "$newest" ] && [ "$(printf '%s\n' "$newest" GLIBC_2.36 | sort -V | tail -n 1)" != GLIBC_2.36 ]; then
  fail "camcfg for Linux needs $newest"
fi
echo "camcfg for Linux: $("$linux" --version); libraries: $(readelf -d "$linux" | grep -c NEEDED || true)"

# The Windows zip under Wine: camcfg.exe writes and reads a CFG.BIN in a
# folder named in Chinese.
unzip -q "$dist/camsetup-$version-windows.zip" -d "$work/windows"
folder=$work/windows/camsetup-$version-windows
[ "$(ls "$folder")" = "$(printf '%s\n' README.txt camcfg.exe camsetup.exe)" ] ||
  fail "the Windows zip holds $(ls "$folder" | tr '\n' ' ')"
tests/e2e/wine_env.sh setup "$work/wine" >/dev/null
mkdir -p "$work/windows/存储卡"
tests/e2e/wine_env.sh shell "$work/wine" zh_CN.UTF-8 bash -c '
  cd "$1/.." && wine "$1/camcfg.exe" new cfg 存储卡 --force --set "szRecp[0]=13800138000" &&
  wine "$1/camcfg.exe" show 存储卡/CFG.BIN --json > 存储卡/shown.json &&
  wine "$1/camcfg.exe" --version > 存储卡/version.txt
' camcfg "$folder" || fail "camcfg.exe failed under Wine"
tests/e2e/wine_env.sh cleanup "$work/wine"
[ "$(stat -c %s "$work/windows/存储卡/CFG.BIN" 2>/dev/null)" = 1320 ] ||
  fail "camcfg.exe wrote no CFG.BIN in 存储卡"
grep -q '"13800138000"' "$work/windows/存储卡/shown.json" ||
  fail "camcfg.exe does not read back its CFG.BIN: $(cat "$work/windows/存储卡/shown.json")"
[ "$(tr -d '\r' < "$work/windows/存储卡/version.txt")" = "camcfg $version" ] ||
  fail "camcfg.exe --version is not $version"

# The web zip, served as it is from a sub-folder.
unzip -q "$dist/camsetup-$version-web.zip" -d "$work/site"
node tests/web/release_page.js "$work/site" "camsetup-$version-web" || fail "the zipped page"

[ $status -eq 0 ] && echo "test-release: $version of $commit reproducible; downloads work"
exit $status
