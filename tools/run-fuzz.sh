#!/usr/bin/env bash
# Fuzzes the save-file decoder for a while (default 60 s), then the model
# reader (default 30 s), in a clang build of their own (build-fuzz/). The save
# seeds come from save files the Release build's `cashier save write` makes,
# when that build exists; the model seeds are one small file for each part of
# glTF (tests/fuzz/model-seeds) and the self-contained samples of Debian's
# assimp-testmodels. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
model_seconds=${2:-30}
if ! command -v clang++ > /dev/null; then
    echo "clang++ not found: fuzzing skipped"
    exit 0
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCASHIER_FUZZ=ON > /dev/null
cmake --build build-fuzz --target nrbf_fuzz model_fuzz

corpus=build-fuzz/nrbf-corpus
mkdir -p "$corpus"
if [ -x build/cashier ]; then
    build/cashier save write tests/save_tool/varied.json "$corpus/seed-varied.qrln"
    echo '{}' > build-fuzz/empty.json
    build/cashier save write build-fuzz/empty.json "$corpus/seed-fresh.qrln"
    # Records the game must refuse or keep exactly: null sub-records, NaN and
    # infinities, a text that is not UTF-8, level numbers at the ends of the range.
    build/cashier save write tests/save_tool/special.json "$corpus/seed-special.qrln"
    for record in '{"Settings": null}' '{"Player": null, "itemData": null}' \
        '{"Player": {"PlayerRotation": null}}' '{"LevelNumber": -2147483648}' \
        '{"LevelNumber": 2147483647}'; do
        echo "$record" > build-fuzz/record.json
        build/cashier save write build-fuzz/record.json "$corpus/seed-$(echo "$record" | md5sum | cut -c1-8).qrln"
    done
fi
[ -f build/tests/interop/theirs-graph.bin ] && cp build/tests/interop/theirs-graph.bin "$corpus/seed-graph.bin"

cd build-fuzz
./tests/fuzz/nrbf_fuzz -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64 \
    -print_final_stats=1 nrbf-corpus

# Models read from memory may name no file: only seeds that carry their data.
models=model-corpus
mkdir -p "$models"
cp ../tests/fuzz/model-seeds/* "$models"/
samples=/usr/share/assimp/models/glTF2
if [ -d "$samples" ]; then
    find "$samples" -name '*.glb' -size -64k -exec cp {} "$models"/ \;
    while IFS= read -r -d '' f; do
        if [ "$(stat -c %s "$f")" -lt 65536 ]; then
            cp "$f" "$models/$(basename "$(dirname "$f")")-$(basename "$f")"
        fi
    done < <(grep -rlZ --include='*.gltf' 'data:' "$samples" || true)
fi
./tests/fuzz/model_fuzz -max_total_time="$model_seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=512 -print_final_stats=1 "$models"
