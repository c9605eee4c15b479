#!/bin/sh
# Contact sheets of every shipped product as a player sees it at phone size (540x960):
# each level's row on the main menu, and each product on its mat while paying (the
# autoplay buys it with `screenshot --product N`), cut out of the game's own frames.
# Usage: tools/product-sheet.sh [build-dir] [out-dir]   (defaults: build, product-sheet)
# Writes OUT/menu-rows.png (one tile per level) and OUT/on-mat.png (one tile per product),
# and keeps the uncut frames in OUT/frames/.
set -eu
cd "$(dirname "$0")/.."
game="${1:-build}/cashier"
out="${2:-product-sheet}"
content=assets/Resources/Content/Game.json
if [ ! -x "$game" ]; then
    echo "no $game: build the game first (see README)" >&2
    exit 1
fi
command -v montage >/dev/null || { echo "montage (imagemagick) is needed for the sheets" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/frames"

levels=$(python3 -c "import json; print(len(json.load(open('$content'))['Levels']))")
# "N<TAB>K<TAB>name" for each product of each level.
python3 -c "
import json
for n, level in enumerate(json.load(open('$content'))['Levels'], 1):
    for k, product in enumerate(level['Products'], 1):
        print(f'{n}\t{k}\t{product[\"Name\"]}')
" >"$work/products.tsv"

# A save that starts the game at level N, played afresh from that save for every shot.
start_at() {
    dir="$work/level$1"
    rm -rf "$dir" && mkdir -p "$dir"
    echo "{\"LevelNumber\": $1}" >"$work/level$1.json"
    "$game" save write "$work/level$1.json" "$dir/GameData.qrln" >/dev/null
    echo "$dir"
}

n=1
while [ "$n" -le "$levels" ]; do
    frame="$out/frames/menu-$n.png"
    "$game" --data-dir "$(start_at "$n")" --seed 7 screenshot --autoplay --at menu \
        --out "$frame" >/dev/null 2>&1
    convert "$frame" -crop 540x230+0+380 +repage "$work/row-$n.png"
    n=$((n + 1))
done
while IFS="$(printf '\t')" read -r n k name; do
    frame="$out/frames/mat-$n-$k.png"
    "$game" --data-dir "$(start_at "$n")" --seed 7 screenshot --autoplay --at paying \
        --product "$k" --out "$frame" >/dev/null 2>&1
    convert "$frame" -crop 240x240+300+560 +repage "$work/mat-$(printf %02d "$n")-$k.png"
    printf '%s\n' "$n: $name" >"$work/mat-$(printf %02d "$n")-$k.txt"
done <"$work/products.tsv"

set --
n=1
while [ "$n" -le "$levels" ]; do
    set -- "$@" -label "Level $n" "$work/row-$n.png"
    n=$((n + 1))
done
montage "$@" -tile 5x -geometry +4+4 -pointsize 14 "$out/menu-rows.png"
set --
for tile in "$work"/mat-*.png; do
    set -- "$@" -label "$(cat "${tile%.png}.txt")" "$tile"
done
montage "$@" -tile 12x -geometry +3+3 -pointsize 13 "$out/on-mat.png"
echo "$out/menu-rows.png"
echo "$out/on-mat.png"
