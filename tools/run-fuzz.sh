#!/usr/bin/env bash
# Fuzzes, in a clang build of their own (build-fuzz/), for a budget of SECONDS
# (default 60): the save-file decoder for half of it, the model reader on
# small inputs and the content reader for a quarter each, then the model
# reader on inputs of up to 1.5 MB for the whole of it, each input allowed a
# few seconds (a file inside every size limit that still takes minutes, such
# as a JPEG whose scans repeat, is a finding). The save seeds come from save
# files the Release build's `cashier save write` makes, when that build exists;
# the model seeds are one small file for each part of glTF
# (tests/fuzz/model-seeds) and the self-contained samples of Debian's
# assimp-testmodels; the content seeds are the shipped records. Fails on any
# finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! command -v clang++ > /dev/null; then
    echo "clang++ not found: fuzzing skipped"
    exit 0
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCASHIER_FUZZ=ON > /dev/null
# The content reader is the cashier's: a tree of the template alone has none.
targets=(nrbf_fuzz model_fuzz)
[ -d cashier ] && targets+=(content_fuzz)
cmake --build build-fuzz --target "${targets[@]}"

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
./tests/fuzz/nrbf_fuzz -max_total_time="$((seconds / 2))" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64 \
    -print_final_stats=1 nrbf-corpus

# Models read from memory may name no file: only seeds that carry their data.
models=model-corpus
large=model-large-corpus
mkdir -p "$models" "$large"
cp ../tests/fuzz/model-seeds/* "$models"/
samples=/usr/share/assimp/models/glTF2
# The samples of up to `$1` bytes into the folder `$2`.
copy_samples() {
    [ -d "$samples" ] || return 0
    find "$samples" -name '*.glb' -size -"$1"c -exec cp {} "$2"/ \;
    while IFS= read -r -d '' f; do
        if [ "$(stat -c %s "$f")" -lt "$1" ]; then
            cp "$f" "$2/$(basename "$(dirname "$f")")-$(basename "$f")"
        fi
    done < <(grep -rlZ --include='*.gltf' 'data:' "$samples" || true)
}
copy_samples 65536 "$models"
./tests/fuzz/model_fuzz -max_total_time="$((seconds / 4))" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 "$models"

if [ -x tests/cashier/fuzz/content_fuzz ]; then
    content=content-corpus
    mkdir -p "$content"
    printf '\0' | cat - ../assets/Resources/Content/Game.json > "$content/seed-game"
    printf '\1' | cat - ../assets/Resources/Content/Gameplay.json > "$content/seed-gameplay"
    ./tests/cashier/fuzz/content_fuzz -max_total_time="$((seconds / 4))" -max_len=65536 \
        -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 "$content"
fi

# Larger inputs, each given a few seconds: the bombs of work are found here.
cp "$models"/* "$large"/
copy_samples 1572864 "$large"
./tests/fuzz/model_fuzz -max_total_time="$seconds" -max_len=1572864 -timeout=5 \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 "$large"
