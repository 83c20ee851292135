#!/usr/bin/env bash
# Pictures of the four screens of the web page in English and Chinese, taken
# in headless Chromium, into docs/screenshots/web-*.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "${JOBS:-2}"
node tests/web/screenshots.js
