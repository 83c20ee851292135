#!/usr/bin/env bash
# Pictures of the four screens of the web page in English and Chinese, taken
# in headless Chromium, into docs/screenshots/web-*.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web test
scripts/build-web.sh
node tests/web/screenshots.js
