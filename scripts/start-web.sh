#!/usr/bin/env bash
# Installs what is missing, builds the page (the web preset) and serves it on
# 127.0.0.1 until Ctrl+C. PORT picks the port (default 8080, or a free one).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "${JOBS:-2}"
exec node tests/web/serve.js build/web/page "${PORT:-8080}"
