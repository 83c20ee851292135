#!/usr/bin/env bash
# Draws the logo bitmap and the two camera icons with ImageMagick. The output
# is committed; run again only to change the pictures.
set -euo pipefail
cd "$(dirname "$0")"

font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
font_light=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The camera at 256 px, the master every icon is scaled down from.
./draw_camera.sh 256 "$work/camera.png"

# Icon group 117, the program's icon: 32, 24 and 16 px, 32-bit colour.
convert "$work/camera.png" \
  \( -clone 0 -resize 32x32 \) \( -clone 0 -resize 24x24 \) \( -clone 0 -resize 16x16 \) \
  -delete 0 camera.ico

# Icon group 119, the windows' small icon: 48, 32, 24 and 16 px, each in
# 8-bit (palette, mask transparency) and in 32-bit colour (alpha).
# The palette frames are quantized in the same command that writes the icon:
# only then does the icon writer keep them at 8 bits.
args=()
for size in 48 32 24 16; do
  args+=(\( "$work/camera.png" -resize ${size}x${size} -channel A -threshold 50% +channel -colors 255 \))
done
for size in 48 32 24 16; do
  args+=(\( "$work/camera.png" -resize ${size}x${size} \))
done
convert "${args[@]}" camera_small.ico

# Bitmap 114, the logo: 360 x 52, 24 bits per pixel, no alpha. Bitmap 1114
# is the same logo drawn at twice the size, the master the program scales
# down from on displays above 100 %.
logo() {
  local s=$1 out=$2
  convert -size $((52 * s))x$((360 * s)) gradient:'#1d3b2a-#3f6e3a' -rotate 90 \
    \( "$work/camera.png" -resize $((44 * s))x$((44 * s)) \) -geometry +$((6 * s))+$((4 * s)) -composite \
    -font "$font" -pointsize $((26 * s)) -fill '#f2f5e9' -annotate +$((60 * s))+$((29 * s)) 'camsetup' \
    -font "$font_light" -pointsize $((11 * s)) -fill '#cfe0b4' \
    -annotate +$((62 * s))+$((45 * s)) 'SD card settings for cellular trail cameras' \
    -fill '#e8a317' -draw "rectangle $((207 * s)),$((12 * s)) $((210 * s - 1)),$((31 * s - 1))" \
    -font "$font_light" -pointsize $((13 * s)) -fill '#f2f5e9' -annotate +$((216 * s))+$((27 * s)) '3G / camera setup' \
    -alpha off -type TrueColor BMP3:"$out"
}
logo 1 logo.bmp
logo 2 logo_2x.bmp
