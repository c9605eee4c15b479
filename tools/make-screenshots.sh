#!/bin/sh
# Makes the README's pictures with the game itself, offscreen, into docs/screenshots/:
# the menu, paying, the complete screen, each shop, the quality tiers side by side, and
# the browser build in chromium. They show the player's build (screenshot --release):
# no WIN, FAIL or Settings buttons.
#
# With --matrix OUT it makes the review set instead, into the folder OUT (made if
# missing, never the repository's pictures): every screen shape (390x844, 540x960,
# 540x1260, 768x1024) on levels 1, 12, 20, 25 and 40, at the menu, while paying, on
# the complete screen and on the fail screen, named LEVEL-MOMENT-SIZE.png, and one
# contact sheet a level and moment (sheet-LEVEL-MOMENT.png) when ImageMagick's
# montage is there.
# Usage: tools/make-screenshots.sh [build-dir]   (default: build)
#        tools/make-screenshots.sh --matrix OUT [build-dir]
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--matrix" ]; then
    if [ -z "${2:-}" ]; then
        echo "usage: tools/make-screenshots.sh --matrix OUT [build-dir]" >&2
        exit 2
    fi
    matrix_out="$2"
    shift 2
fi
game="${1:-build}/cashier"
if [ ! -x "$game" ]; then
    echo "no game at $game: build it first (see README)" >&2
    exit 1
fi
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The review set: a save made once a level by playing up to it, then each picture
# taken from a copy of that save, so that no picture changes the next one's level.
if [ -n "${matrix_out:-}" ]; then
    mkdir -p "$matrix_out"
    levels="1 12 20 25 40"
    sizes="390x844 540x960 540x1260 768x1024"
    moments="menu paying complete fail"
    save="$work/save"
    mkdir -p "$save"
    played=1
    for level in $levels; do
        if [ "$level" -gt "$played" ]; then
            "$game" --data-dir "$save" --seed 7 autoplay --levels $((level - played)) >/dev/null 2>&1
            played=$level
        fi
        for moment in $moments; do
            for size in $sizes; do
                dir="$work/shot"
                rm -rf "$dir"
                cp -r "$save" "$dir"
                file="$matrix_out/$level-$moment-$size.png"
                if ! "$game" --data-dir "$dir" --seed 7 --device-ram-mb 6000 screenshot --release \
                    --size "$size" --autoplay --at "$moment" --out "$file" >"$work/log" 2>&1; then
                    cat "$work/log" >&2
                    echo "failed: $file" >&2
                    exit 1
                fi
                echo "$file"
            done
            if command -v montage >/dev/null 2>&1; then
                montage $(for size in $sizes; do echo "$matrix_out/$level-$moment-$size.png"; done) \
                    -tile 4x1 -geometry 390x844+6+6 -background '#777' \
                    "$matrix_out/sheet-$level-$moment.png"
            fi
        done
    done
    exit 0
fi

mkdir -p "$out"

# shot NAME LEVELS-PLAYED-FIRST RAM-MB WHEN [SIZE]
shot() {
    dir="$work/$1"
    mkdir -p "$dir"
    if [ "$2" -gt 0 ]; then "$game" --data-dir "$dir" --seed 7 autoplay --levels "$2" >/dev/null 2>&1; fi
    "$game" --data-dir "$dir" --seed 7 --device-ram-mb "$3" screenshot --release --size "${5:-540x960}" \
        --autoplay --at "$4" --out "$out/$1.png" >/dev/null 2>&1
    echo "$out/$1.png"
}

# The mid tier (5.3 to 7.3 GB, most phones) is the one with shadows.
shot menu 0 6000 menu
shot paying 4 6000 paying
shot complete 0 6000 complete
shot shop-corner 2 6000 menu
shot shop-market 5 6000 menu
shot shop-boutique 9 6000 menu
shot tier-very-low 0 3000 paying
shot tier-low 0 4500 paying
shot tier-normal 0 6000 paying
shot tier-high 0 8000 paying

# The same moment on a phone (9:16), a tall phone (9:21) and a tablet (3:4),
# and a pile of notes once they are what a level pays with.
shot shape-9x16 0 6000 paying 540x960
shot shape-9x21 0 6000 paying 540x1260
shot shape-3x4 0 6000 paying 768x1024
shot note-pile 25 6000 12

# Every product of the content, drawn from its recipe by the drawing test that checks them.
mkdir -p "$work/products"
WINDOW_TEST_SHOTS="$work/products" "${1:-build}/tests/window_tests" \
    --gtest_filter='ProductModelsRender.*' >/dev/null 2>&1
cp "$work/products/ProductModelsRender.EveryShippedProductFillsItsCell.png" "$out/products.png"
echo "$out/products.png"

# The cashier's clips frame by frame (idle, happy, sad, drag, give, cheer), in each shop.
for shop in corner:0 market:4 boutique:8; do
    dir="$work/clips-${shop%%:*}"
    mkdir -p "$dir"
    if [ "${shop#*:}" -gt 0 ]; then
        "$game" --data-dir "$dir" --seed 7 autoplay --levels "${shop#*:}" >/dev/null 2>&1
    fi
    "$game" --data-dir "$dir" --seed 7 clips --out "$out/clips-${shop%%:*}.png" >/dev/null 2>&1
    echo "$out/clips-${shop%%:*}.png"
done

# The browser build in chromium at a phone's size while paying (after ./web.sh build).
if [ -f build-web/index.html ]; then
    node tests/web/screenshot.js build-web "$out/browser.png"
    echo "$out/browser.png"
else
    echo "no build-web/index.html: run ./web.sh build for $out/browser.png" >&2
fi
