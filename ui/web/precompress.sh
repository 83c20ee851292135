#!/usr/bin/env bash
# Writes NAME.gz and NAME.br beside each file of the page, for servers that
# send a file's compressed form as it is stored. The PNG and WebP pictures
# are compressed already and get none. Compressed forms whose file has gone
# are removed. The same files give the same bytes (no name, no time).
#   precompress.sh PAGE_DIR
set -euo pipefail
cd "$1"
find . -type f \( -name '*.gz' -o -name '*.br' \) -print0 |
  while IFS= read -r -d '' packed; do
    [ -e "${packed%.*}" ] || rm -f "$packed"
  done
find . -type f ! -name '*.gz' ! -name '*.br' ! -name '*.png' ! -name '*.webp' -print0 |
  while IFS= read -r -d '' file; do
    gzip -n -9 -c "$file" > "$file.gz"
    brotli -f -q 11 -o "$file.br" "$file"
  done
