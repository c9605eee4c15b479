#!/usr/bin/env bash
# The game for the browser, into build-web/:
#   ./web.sh          installs what is missing, builds index.html (+ .js, .wasm,
#                     manifest, icons, service worker) and cashier-playable.html
#                     (one file, nothing fetched, with its end card), and prints the
#                     budgets (size, start-up time, step time, the end card's reach)
#   ./web.sh build    the same without the budgets
#   ./web.sh serve    builds, then serves build-web/ on 127.0.0.1 (PORT, default 8080)
set -euo pipefail
cd "$(dirname "$0")"
what=${1:-all}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} # emscripten's tools look for their modules there

tools/ensure-packages.sh tools/packages.txt
tools/ensure-packages.sh tools/web-packages.txt
tools/web/ensure-node.sh
tools/web/third-party.sh

cache=${CASHIER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cashier-web}
jobs=${CASHIER_WEB_JOBS:-$(nproc)}
emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCASHIER_WEB_CACHE="$cache" >/dev/null
nice cmake --build build-web -j "$jobs"
# The desktop program paints the icons of the installable page (and steps the
# same play as the browser for the budgets' comparison).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice cmake --build build -j "$jobs" --target cashier
for size in 192 512; do build/cashier icon --size "$size" --out "build-web/icon-$size.png"; done
node tools/web/package.js build-web

case $what in
build) ;;
serve) exec node tests/web/serve.js build-web "${PORT:-8080}" ;;
all)
    node tests/web/budgets.js build-web build/cashier
    ;;
*)
    echo "usage: ./web.sh [build|serve]" >&2
    exit 2
    ;;
esac
