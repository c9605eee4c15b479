#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from .clang-format.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp' ':!:assets/*')
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/check-format.$$; then
    grep -o '^[^:]*\.\(h\|cpp\)' /tmp/check-format.$$ | sort -u | sed 's/^/not formatted: /'
    rm -f /tmp/check-format.$$
    echo "run tools/check-format.sh --fix"
    exit 1
fi
rm -f /tmp/check-format.$$
