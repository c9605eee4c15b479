#!/usr/bin/env bash
# Fails, naming the includes at fault, when the tree's layers are crossed:
#   engine/    includes engine/ only;
#   template/  engine/ and template/;
#   cashier/   engine/, template/ and cashier/;
#   examples/  engine/, template/ and examples/ (a game on the template alone);
#   app/       anything but examples/;
# the tests under tests/ by the same rules as what they test (tests/engine/
# as engine/, and so on; tests/support/ as engine/ and included as such,
# tests/interop/ and tests/fuzz/ as template/), so that the template's tests
# build without the cashier;
# and when folders include each other in a loop. The one loop allowed is the
# cashier's gameplay and economy, whose singletons refer to each other: the
# check counts the two as one folder.
# Usage: tools/check-layers.sh [ROOT]   (default: the tree this script is in)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# "from-file included-path" for every quoted include of the code folders.
folders=()
for f in engine template cashier app examples; do [[ -d $f ]] && folders+=("$f"); done
# A folder without any is no error: grep's status 1 (nothing found) is passed over.
quoted_includes() {
    { grep -rHo --include='*.h' --include='*.cpp' --include='*.inl' '^#include "[^"]*"' "$@" ||
        [[ $? -eq 1 ]]; } | sed 's/:#include "/ /; s/"$//'
}
includes=$(quoted_includes "${folders[@]}")
# The tests' includes, each file named by the layer it tests ("tests/template/x.cpp"
# reads as "template/..."); the layer check's own fixture tree is left out.
test_includes=""
if [[ -d tests ]]; then
    test_includes=$(quoted_includes tests --exclude-dir=web --exclude-dir=layers |
        awk '{
            split($1, p, "/")
            layer = p[2]
            if (layer == "support") layer = "engine"
            else if (layer == "interop" || layer == "fuzz") layer = "template"
            else if (layer !~ /^(engine|template|cashier|app|examples)$/) next
            target = $2
            sub(/^support\//, "engine/support/", target)
            print layer, target, $1, $2
        }')
fi

status=0
allowed() { # top folder of the includer, then of the included
    case "$1" in
        engine) [[ $2 == engine ]] ;;
        template) [[ $2 == engine || $2 == template ]] ;;
        cashier) [[ $2 == engine || $2 == template || $2 == cashier ]] ;;
        examples) [[ $2 == engine || $2 == template || $2 == examples ]] ;;
        app) [[ $2 != examples ]] ;;
    esac
}
while read -r file target; do
    [[ -z $file ]] && continue
    top=${file%%/*}
    case "$target" in
        engine/* | template/* | cashier/* | app/* | examples/*) ;;
        *) continue ;; # a header of the same folder by its bare name, or a library's
    esac
    if ! allowed "$top" "${target%%/*}"; then
        echo "layer crossed: $file includes $target"
        status=1
    fi
done <<<"$includes"
while read -r layer target file written; do
    [[ -z $layer ]] && continue
    case "$target" in
        engine/* | template/* | cashier/* | app/* | examples/*) ;;
        *) continue ;;
    esac
    if ! allowed "$layer" "${target%%/*}"; then
        echo "layer crossed: $file includes $written"
        status=1
    fi
done <<<"$test_includes"

# Folder edges. A file's folder is its first two path components
# ("template/levels"), or the top folder for files directly in it ("app").
edges=$(awk '
    function folder(path, parts, n) {
        n = split(path, parts, "/")
        path = n > 2 ? parts[1] "/" parts[2] : parts[1]
        return path ~ /^cashier\/(gameplay|economy)$/ ? "cashier/gameplay+economy" : path
    }
    $2 ~ /^(engine|template|cashier|app|examples)\// {
        from = folder($1); to = folder($2)
        if (from != to) print from, to
    }' <<<"$includes" | sort -u)
if ! loop=$(tsort <<<"$edges" 2>&1 >/dev/null) || [[ -n $loop ]]; then
    echo "folders include each other in a loop:"
    grep -v 'input contains a loop' <<<"$loop" | sed 's/^tsort: /  /'
    status=1
fi
exit $status
