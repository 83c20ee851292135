#!/usr/bin/env bash
# The page in a browser: builds the web preset, runs the browser tests (in
# headless Chromium, the card's files in headless Firefox, an iPhone or Mac
# owner's steps in WebKit) and the benchmark, and shows that camsetup.exe
# under Wine and the page write the same files for the same steps.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

jobs=${JOBS:-$(nproc)}

scripts/install-deps.sh web windows wine test
echo "== web: build"
scripts/build-web.sh

# camsetup.exe and the program that replays the shared scenarios through it.
echo "== web: the same steps through camsetup.exe under Wine"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" --target camsetup camsetup_replay
home=$root/build/web/replay-wine
out=$root/build/web/replay
scenarios=$root/tests/e2e/replay_scenarios.json
rm -rf "$out"
mkdir -p "$out"
tests/e2e/wine_env.sh setup "$home"
trap 'tests/e2e/wine_env.sh cleanup "$home"' EXIT
status=0
# One zone for both sides; the posix form is what Wine and its C library read.
tz=$(node -p "require('$scenarios').timeZone.posix")
for lang in en zh; do
  locale=en_US.UTF-8
  [ "$lang" = zh ] && locale=zh_CN.UTF-8
  TZ=$tz CAMSETUP_EXE=$root/build/windows/ui/camsetup.exe \
    tests/e2e/wine_env.sh run "$home" "$locale" \
    "$root/build/windows/tests/e2e/camsetup_replay.exe" "$scenarios" "$out" "$lang" || status=1
done

# camcfg reads back the files the page downloads in Firefox.
echo "== web: camcfg"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs" --target camcfg

echo "== web: browser tests"
CAMSETUP_REPLAY_OUT=$out node --test --test-concurrency=1 --test-reporter=spec tests/web/e2e/ || status=1

# What an iPhone or Mac owner does, in WebKit's MiniBrowser under Xvfb.
echo "== web: WebKit"
CAMSETUP_REPLAY_OUT=$out node --test --test-concurrency=1 --test-reporter=spec tests/web/webkit/ || status=1

echo "== web: benchmark"
node tests/web/bench.js || status=1
exit $status
