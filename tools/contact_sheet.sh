#!/usr/bin/env bash
# Renders every sprite SVG the way the build does (rsvg-convert -z 2) and lays
# them out on contact sheets, plus two mock screens (title and search) composed
# at screen scale, so the art can be judged together rather than file by file.
#
# usage: tools/contact_sheet.sh [OUT_DIR]     (default build/art)
# needs: librsvg2-bin (rsvg-convert), imagemagick (montage, convert), fonts-dejavu-core
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SPRITES="$ROOT/assets/sprites"
OUT="${1:-$ROOT/build/art}"
X2="$OUT/x2"   # build scale, for the sheets
X1="$OUT/x1"   # screen scale, for the mocks
mkdir -p "$X2" "$X1"

for svg in "$SPRITES"/*.svg; do
    name="$(basename "$svg" .svg)"
    rsvg-convert -z 2 "$svg" -o "$X2/$name.png"
    rsvg-convert -z 1 "$svg" -o "$X1/$name.png"
done

# Backdrops and full-screen layers get their own sheet; everything else is small.
big=() small=()
for png in "$X2"/*.png; do
    w="$(identify -format '%w' "$png")"
    if [ "$w" -ge 800 ]; then big+=("$png"); else small+=("$png"); fi
done

sheet() {  # sheet OUT TILE THUMB files...
    local out="$1" tile="$2" thumb="$3"
    shift 3
    montage "$@" -label '%t' -font DejaVu-Sans -pointsize 12 -fill '#dddddd' \
        -background '#262a33' -bordercolor '#50565f' -border 1 \
        -geometry "${thumb}+6+6" -tile "$tile" "$out"
}
sheet "$OUT/sheet_small.png" 8x "160x160>" "${small[@]}"
sheet "$OUT/sheet_big.png" 5x "480x800>" "${big[@]}"

# place IMAGE X Y ORIGIN_X ORIGIN_Y: composite args putting the origin at (X, Y)
place() {
    echo "$X1/$1.png" -geometry "+$(($2 - $4))+$(($3 - $5))" -composite
}

# Title screen: a room backdrop dimmed, the logo, the buttons, the caption strip.
convert "$X1/spr_bgassomb_0.png" -fill '#000000' -colorize 35% \
    $(place logo 240 290 220 190) \
    $(place btplay 240 540 110 42) \
    -fill '#000000b0' -draw 'rectangle 0,620 480,800' \
    -font DejaVu-Sans-Bold -pointsize 20 -fill white -gravity north \
    -annotate +0+636 'Best: 12.4 s' -gravity northwest \
    $(place btsound_1 100 730 60 32) \
    $(place btvibra_0 240 730 60 32) \
    $(place btreset 380 730 60 32) \
    "$OUT/mock_title.png"

# Search screen: backdrop, ghost with shadow, overlay, meter, buttons, banner.
convert "$X1/spr_bgassomb_1.png" \
    $(place spr_sombghost 300 280 50 -52) \
    $(place ghost_0 300 280 55 60) \
    $(place marcadorghost_0 300 280 75 80) \
    $(place pkebg 0 0 0 0) \
    $(place ban_ftg 240 110 200 55) \
    $(place pkecursor_1 290 290 32 32) \
    $(place pkebt1 82 592 65 28) \
    $(place pkebt2 240 592 70 28) \
    $(place pkebt3 398 592 65 28) \
    $(place pkebrilho 240 592 80 38) \
    "$OUT/mock_search.png"
# The meter and its wings, mirrored wing on the left, composed separately
# because the mirrored copy needs its own transform.
convert "$X1/pke_asas.png" -flop "$OUT/pke_asas_flop.png"
convert "$OUT/mock_search.png" \
    "$X1/pke_asas.png" -geometry "+$((240 + 37 - 8))+$((710 - 106 - 12))" -composite \
    "$OUT/pke_asas_flop.png" -geometry "+$((240 - 37 - 96 + 8))+$((710 - 106 - 12))" -composite \
    $(place spr_pkebody 240 710 65 112) \
    \( "$X1/recycle.png" -alpha on -channel A -evaluate multiply 0.4 +channel \) \
    -geometry "+$((240 - 30))+$((710 - 70 - 30))" -composite \
    $(place pkebv 150 660 12 12) \
    "$OUT/mock_search.png"

# Blaster and trap screen: wrangled ghost in the cage, blaster, heat gauge, trap.
convert "$X1/spr_bgassomb_2.png" \
    $(place gtrap 0 0 0 0) \
    $(place jaula_0 240 300 75 80) \
    $(place nbghost_0 240 300 55 60) \
    $(place spr_energia 24 700 8 410) \
    $(place spr_nblaster 160 720 50 55) \
    $(place spr_nblasterfx_1 360 720 40 40) \
    $(place gtlistraesq 240 446 480 20) \
    $(place gtlistradir 240 446 0 20) \
    $(place spr_newrecord 100 210 85 42) \
    $(place ghosttrap2_1 240 560 55 35) \
    $(place spr_esquenta 440 700 0 20) \
    $(place spr_esquenta 440 680 0 20) \
    $(place spr_esquenta 440 660 0 20) \
    $(place spr_ledred 83 149 5 5) $(place spr_ledyellow 94 149 5 5) \
    $(place spr_ledoff 105 149 5 5) $(place spr_ledoff 116 160 5 5) \
    "$OUT/mock_blaster.png"

echo "wrote $OUT/sheet_small.png $OUT/sheet_big.png $OUT/mock_title.png $OUT/mock_search.png $OUT/mock_blaster.png"
