#!/usr/bin/env bash
# Makes the product models that ship as model files (assets/Resources/Models)
# with tools/models/MakeModels.cpp, built in the Release build (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build --target make_models
mkdir -p assets/Resources/Models
build/make_models assets/Resources/Models
