#!/usr/bin/env bash
# Installs what is missing, builds the page and serves it on 127.0.0.1 until
# Ctrl+C, printing its address. PORT picks the port (default 8080; a free one
# when that is taken).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-web.sh
exec node tests/web/serve.js build/web/page "${PORT:-8080}"
