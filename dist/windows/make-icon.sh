#!/usr/bin/env bash
# Draws the screensaver's icon, a gold knight on a board, with ImageMagick
# and DejaVu Sans' chess glyph, at 64, 48, 32 and 16 pixels.
#   make-icon.sh <out.ico>
set -euo pipefail
out="$1"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$font" ] || { echo "make-icon: $font is missing (fonts-dejavu-core)" >&2; exit 1; }
# The real ImageMagick, not a stand-in earlier on the PATH.
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert
"$convert" -size 4x4 xc:'#e8d3a8' -fill '#8b5a2b' \
    -draw 'point 1,0 point 3,0 point 0,1 point 2,1 point 1,2 point 3,2 point 0,3 point 2,3' \
    -filter point -resize 256x256 \
  \( -size 256x256 xc:none -font "$font" -pointsize 230 -gravity center \
     -fill '#f0c040' -stroke '#3a2208' -strokewidth 8 -annotate +0+8 '♞' \) -composite \
  \( +clone -alpha set -channel A -evaluate set 0 +channel -fill white -draw 'roundrectangle 0,0 255,255 36,36' \) \
    -compose DstIn -composite -compose over \
  -depth 8 -define icon:auto-resize=64,48,32,16 "$out.tmp.ico"
mv "$out.tmp.ico" "$out"
