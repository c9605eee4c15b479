#!/usr/bin/env bash
# Node.js and npm for emscripten's tools and the browser tests (Debian's, when
# the machine has none), and the tests' npm packages as the lockfile pins them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    list=$(mktemp)
    printf 'nodejs\nnpm\n' >"$list"
    "$root/tools/ensure-packages.sh" "$list"
    rm -f "$list"
fi
web=$root/tests/web
# puppeteer-core never downloads a browser: the tests drive Debian's chromium.
if [[ ! -f $web/node_modules/.package-lock.json || $web/package-lock.json -nt $web/node_modules/.package-lock.json ]]; then
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi
