#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from .clang-format.
# With --fix, formats them in place instead.
# In a git checkout it checks the tracked sources and the new ones not yet added
# (those that .gitignore does not hide); in a tree without git (an exported copy)
# it checks every source it finds outside the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' ':!:assets/*'
    else
        find . \( -path './build*' -o -path './assets' -o -name node_modules -o -path './.git' \) -prune \
            -o -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||'
    fi
}
mapfile -t listed < <(sources | sort -u)
files=()
for f in "${listed[@]}"; do [[ -f $f ]] && files+=("$f"); done # a deleted file still in the index
if [[ ${#files[@]} -eq 0 ]]; then
    echo "error: no C++ sources found under $(pwd)" >&2
    exit 1
fi
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
    grep -o '^[^:]*\.\(h\|cpp\)' "$report" | sort -u | sed 's/^/not formatted: /'
    echo "run tools/check-format.sh --fix"
    exit 1
fi
