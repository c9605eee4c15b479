#!/usr/bin/env bash
# Installs what is missing, builds Release into build/ and ASan+UBSan into
# build-asan/, and runs the whole test suite in both.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh
tools/check-format.sh
jobs=$(nproc)

# The save interop tests are never skipped here: without mono the run fails.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCASHIER_REQUIRE_INTEROP=ON
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")
# The template as a studio gets it: the tree without the cashier builds and
# passes its own tests (mostly from ccache, after the build above).
if ! tools/check-template-alone.sh "" "$jobs" >build/template-alone.log 2>&1; then
    tail -n 60 build/template-alone.log
    exit 1
fi
tail -n 1 build/template-alone.log

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCASHIER_SANITIZE=ON \
    -DCASHIER_REQUIRE_INTEROP=ON
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs" -LE no-asan)
tools/run-fuzz.sh 60

# The browser build (third-party libraries cached outside the clone) and its
# tests in Debian's chromium, headless.
./web.sh build
node tests/web/run.js
