#!/usr/bin/env bash
# The layer check on small trees of its own, one include at a time: for each
# layer an include it may make and one it may not, the tests by the layer
# they test, includes it must leave alone, and loops between folders. Each
# case checks the exit status as well as what the check names.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/tools/check-layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A fresh tree with one header in every code folder, none including another.
tree() {
    rm -rf "$work/t"
    local f
    for f in engine/core/Core.h template/levels/Levels.h cashier/ui/Screen.h \
        examples/tiletap/Board.h app/Main.cpp; do
        mkdir -p "$work/t/$(dirname "$f")"
        echo '#pragma once' >"$work/t/$f"
    done
}
include() { # file included-path: the file (made if missing) includes the path
    mkdir -p "$work/t/$(dirname "$1")"
    echo "#include \"$2\"" >>"$work/t/$1"
}
expect() { # expected-status expected-output (exact, possibly empty) description
    local status=0 out
    out=$("$check" "$work/t" 2>&1) || status=$?
    if [[ $status -ne $1 || $out != "$2" ]]; then
        echo "FAIL: $3 (status $status, wanted $1): '$out', wanted '$2'"
        failures=$((failures + 1))
    fi
}
# One include in a fresh tree: allowed ones pass silently, others are named.
allowed() { tree; include "$1" "$2"; expect 0 "" "$1 may include $2"; }
crossed() { tree; include "$1" "$2"; expect 1 "layer crossed: $1 includes $2" "$1 may not include $2"; }

tree
expect 0 "" "a tree without includes passes"

allowed engine/core/Core.h engine/core/Other.h
crossed engine/core/Core.h template/levels/Levels.h
crossed engine/core/Core.h app/Main.h
allowed template/levels/Levels.h engine/core/Core.h
crossed template/levels/Levels.h cashier/ui/Screen.h
crossed template/levels/Levels.h examples/tiletap/Board.h
allowed cashier/ui/Screen.h template/levels/Levels.h
crossed cashier/ui/Screen.h examples/tiletap/Board.h
crossed cashier/ui/Screen.h app/Main.h
allowed examples/tiletap/Board.h template/levels/Levels.h
allowed examples/tiletap/Board.h engine/core/Core.h
crossed examples/tiletap/Board.h cashier/ui/Screen.h
allowed app/Main.cpp cashier/ui/Screen.h
allowed app/Main.cpp engine/core/Core.h
crossed app/Main.cpp examples/tiletap/Board.h
# Sources and inline files are read as well as headers.
crossed engine/core/Core.cpp template/levels/Levels.h
crossed engine/core/Core.inl template/levels/Levels.h

# The tests by the layer they test.
allowed tests/engine/CoreTest.cpp engine/core/Core.h
crossed tests/engine/CoreTest.cpp template/levels/Levels.h
allowed tests/template/LevelsTest.cpp template/levels/Levels.h
crossed tests/template/LevelsTest.cpp cashier/ui/Screen.h
allowed tests/cashier/ScreenTest.cpp cashier/ui/Screen.h
allowed tests/examples/BoardTest.cpp examples/tiletap/Board.h
crossed tests/examples/BoardTest.cpp cashier/ui/Screen.h
allowed tests/app/MainTest.cpp cashier/ui/Screen.h
crossed tests/app/MainTest.cpp examples/tiletap/Board.h
# The shared helpers are engine-level, and included by their short name as such.
crossed tests/support/Helper.h template/levels/Levels.h
allowed tests/template/LevelsTest.cpp support/Helper.h
crossed tests/interop/RoundTrip.cpp cashier/ui/Screen.h
allowed tests/interop/RoundTrip.cpp template/levels/Levels.h
crossed tests/fuzz/FuzzLevels.cpp cashier/ui/Screen.h
# The web shell's tests and the check's own fixtures are not C++ layers.
allowed tests/web/Shell.cpp cashier/ui/Screen.h
allowed tests/tools/layers/engine/Core.h cashier/ui/Screen.h
allowed tests/save_tool/ToolTest.cpp cashier/ui/Screen.h

# Includes that name no layer: a neighbour by its bare name, a library's header.
allowed engine/core/Core.h Other.h
allowed engine/core/Core.h glm/vec3.hpp
# Angle-bracket includes are libraries, whatever they are called.
tree; echo '#include <cashier/ui/Screen.h>' >>"$work/t/engine/core/Core.h"
expect 0 "" "an angle-bracket include is a library's"

# Every crossing is named, not just the first, and the status stays 1.
tree; include engine/core/Core.h template/levels/Levels.h; include template/levels/Levels.h cashier/ui/Screen.h
expect 1 "layer crossed: engine/core/Core.h includes template/levels/Levels.h
layer crossed: template/levels/Levels.h includes cashier/ui/Screen.h" "two crossings are both named"

# Loops between folders of one layer.
tree; include template/levels/Levels.h template/save_load/Store.h
include template/save_load/Store.h template/levels/Levels.h
status=0; out=$("$check" "$work/t" 2>&1) || status=$?
if [[ $status -ne 1 || $out != "folders include each other in a loop:"* ||
    $out != *template/levels* || $out != *template/save_load* ]]; then
    echo "FAIL: a loop of two template folders (status $status): '$out'"
    failures=$((failures + 1))
fi
tree; include template/levels/Levels.h template/save_load/Store.h
include template/save_load/Store.h template/rules/Rules.h
expect 0 "" "a chain of folders without a loop passes"
tree; include template/levels/Levels.cpp template/levels/Other.h
include template/levels/Other.h template/levels/Levels.h
expect 0 "" "files of one folder may include each other"
tree; include cashier/gameplay/Game.cpp cashier/economy/Wallet.h
include cashier/economy/Wallet.cpp cashier/gameplay/Game.h
expect 0 "" "the cashier's gameplay and economy may include each other"
tree; include cashier/gameplay/Game.cpp cashier/ui/Screen.h
include cashier/ui/Screen.h cashier/gameplay/Game.h
status=0; out=$("$check" "$work/t" 2>&1) || status=$?
if [[ $status -ne 1 || $out != "folders include each other in a loop:"* ]]; then
    echo "FAIL: the cashier's gameplay and ui in a loop (status $status): '$out'"
    failures=$((failures + 1))
fi

# The shipped fixture tree, which crosses and loops, fails as well as naming them.
status=0; "$check" "$root/tests/tools/layers" >/dev/null 2>&1 || status=$?
if [[ $status -ne 1 ]]; then
    echo "FAIL: the fixture tree tests/tools/layers exits $status, wanted 1"
    failures=$((failures + 1))
fi

[[ $failures -eq 0 ]] && echo "check-layers: all cases passed"
exit $((failures > 0))
