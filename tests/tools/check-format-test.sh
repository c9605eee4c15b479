#!/usr/bin/env bash
# The format check on small trees of its own: with and without git, a file
# not yet added, and a tree with nothing to check. Each case checks the exit
# status as well as what the check names.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

tree() { # a fresh tree holding the check and the style file
    rm -rf "$work/t"
    mkdir -p "$work/t/tools" "$work/t/src"
    cp "$root/tools/check-format.sh" "$work/t/tools/"
    cp "$root/.clang-format" "$work/t/"
}
expect() { # expected-status expected-output-pattern description
    local status=0 out
    out=$("$work/t/tools/check-format.sh" 2>&1) || status=$?
    if [[ $status -ne $1 ]] || ! grep -q -- "$2" <<<"$out"; then
        echo "FAIL: $3 (status $status, wanted $1): $out"
        failures=$((failures + 1))
    fi
}
formatted='int x = 1;'
unformatted='int   x=1;'

tree; echo "$formatted" >"$work/t/src/a.cpp"
expect 0 '' "a formatted tree without git passes"
tree; echo "$unformatted" >"$work/t/src/a.cpp"
expect 1 'not formatted: src/a.cpp' "an unformatted file without git is named"
tree; (cd "$work/t" && git init -q && echo "$formatted" >src/a.cpp && git add src/a.cpp &&
    echo "$unformatted" >src/new.cpp)
expect 1 'not formatted: src/new.cpp' "a file not yet added to git is checked"
tree; (cd "$work/t" && git init -q && printf 'build*/\n' >.gitignore && mkdir build &&
    echo "$unformatted" >build/gen.cpp && echo "$formatted" >src/a.cpp)
expect 0 '' "files that git ignores are left alone"
tree
expect 1 'no C++ sources found' "a tree with nothing to check fails"

[[ $failures -eq 0 ]] && echo "check-format: all cases passed"
exit $((failures > 0))
