#!/usr/bin/env bash
# Builds and tests the template as a studio gets it for its next game: a copy
# of this tree's tracked files without the cashier (cashier/, app/, bench/,
# web/ and their tests), configured, built and tested in Release. The build
# finds no cashier and makes the engine, the template, the games of examples/
# and their tests only.
# Usage: tools/check-template-alone.sh [SCRATCH] [JOBS]
#   SCRATCH  where the copy goes (default: a new temporary directory, removed after)
#   JOBS     parallel build and test jobs (default 4)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs=${2:-4}
if [[ -n ${1:-} ]]; then
    scratch=$1
    mkdir -p "$scratch"
else
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
fi
copy="$scratch/template-alone"
rm -rf "$copy"
mkdir -p "$copy"
# Tracked files and new ones not ignored, as they stand in the working tree.
(cd "$root" && git ls-files --cached --others --exclude-standard -z |
    grep -zv -E '^(cashier|app|bench|web|tests/cashier|tests/app|tests/save_tool|tests/web)/' |
    xargs -0 cp --parents -t "$copy" 2>/dev/null) || {
    echo "error: cannot copy the tree from $root" >&2
    exit 1
}
cmake -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    ${CASHIER_REQUIRE_INTEROP:+-DCASHIER_REQUIRE_INTEROP=$CASHIER_REQUIRE_INTEROP}
cmake --build "$copy/build" -j "$jobs"
for program in template_tests tiletap_tests; do
    if [[ ! -x $(find "$copy/build/tests" -name "$program" -type f | head -1) ]]; then
        echo "error: $program was not built" >&2
        exit 1
    fi
done
(cd "$copy/build" && ctest -j "$jobs" --output-on-failure)
echo "the template alone builds and passes its tests in $copy"
