#!/usr/bin/env bash
# Installs what is missing and builds the page (the web preset) into
# build/web/page/. Emscripten needs Debian's acorn, also under another Node.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}"
