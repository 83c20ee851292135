#!/usr/bin/env bash
# Draws the program's camera at SIZE x SIZE px into the PNG OUT: a
# camouflage-green body with a lens, the motion sensor window, the infrared
# flash and a cellular antenna on a transparent ground. The drawing is made at
# 256 px and scaled as a drawing, so every size is drawn sharp. The PNG holds
# no time or text chunk: the same size gives the same bytes every time.
set -euo pipefail
size=$1
out=$2
scale=$(awk -v s="$size" 'BEGIN { printf "%.6f", s / 256 }')

convert -size "${size}x${size}" xc:none -affine "$scale,0,0,$scale,0,0" \
  -fill '#5b6b2f' -stroke '#2c3414' -strokewidth 8 \
  -draw 'roundrectangle 28,64 228,232 28,28' \
  -fill '#7d8f44' -stroke none -draw 'roundrectangle 40,76 216,108 12,12' \
  -fill '#20242a' -stroke '#101214' -strokewidth 6 -draw 'circle 128,164 128,214' \
  -fill '#3d6fb0' -stroke none -draw 'circle 128,164 128,194' \
  -fill '#cfe3ff' -draw 'circle 116,152 116,162' \
  -fill '#8a1c1c' -draw 'roundrectangle 56,84 96,100 6,6' \
  -fill '#d9d9d9' -draw 'roundrectangle 160,84 200,100 6,6' \
  -stroke '#2c3414' -strokewidth 10 -draw 'line 196,64 196,30' \
  -fill '#2c3414' -stroke none -draw 'circle 196,30 196,40' \
  -fill none -stroke '#e8a317' -strokewidth 9 \
  -draw 'arc 168,2 224,58 280,340' -draw 'arc 150,-16 242,76 285,335' \
  +set date:create +set date:modify -strip -define png:exclude-chunks=date,time,tIME \
  "PNG32:$out"
