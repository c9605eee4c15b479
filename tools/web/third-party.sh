#!/usr/bin/env bash
# Fetches the sources of SDL2, Bullet and Dear ImGui from Debian's source
# packages at pinned versions, checks them by sha256 and builds SDL2 and
# Bullet for WebAssembly. Everything lands in a cache outside the clone, so
# later builds and CI runs on the same machine skip straight to the game.
# The cache layout is read by web/CMakeLists.txt.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

cache=${CASHIER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cashier-web}
jobs=${CASHIER_WEB_JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# name=debian-version upstream-sha256 (of the .orig tarball)
packages=(
    "libsdl2=2.26.5+dfsg-1 b3f2c822151804125d08db94c65852f711c2e5df2145a59da120748dc32eb9c3"
    "bullet=3.24+dfsg-2 43c1edae2024ba18bb5d7bfd3bb2394b066a79151a29789504a2d8efcdc333d7"
    "imgui=1.86+ds-1 0dace0e8e57d298eb6e93af12dc19420cb96330832f6495c733b90aeeef11f64"
)

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9 # two builds at once on one machine share the cache, one at a time

# apt with a state of its own: the machine's sources and lists stay untouched.
apt_private() {
    local state=$cache/apt
    mkdir -p "$state/lists/partial" "$state/cache/archives/partial"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
        >"$state/sources.list"
    # As root apt downloads as its own user, who may not write to this cache.
    local sandbox=()
    [[ $(id -u) -eq 0 ]] && sandbox=(-o APT::Sandbox::User=root)
    apt-get -q -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache" "${sandbox[@]}" "$@"
}

fetch() { # name=version sha256 -> $cache/src/name-version
    local pinned=$1 sum=$2 name=${1%%=*} version=${1#*=}
    local dir=$cache/src/$name-$version
    [[ -f $dir/.unpacked ]] && return
    local dl=$cache/download/$name-$version
    rm -rf "$dl" "$dir" && mkdir -p "$dl" "$cache/src"
    [[ -f $cache/apt/.updated ]] || { apt_private update && touch "$cache/apt/.updated"; }
    (cd "$dl" && apt_private source --download-only "$pinned")
    local orig
    orig=$(ls "$dl"/*.orig.tar.*)
    echo "$sum  $orig" | sha256sum -c --quiet || { echo "error: $orig does not match its pinned sha256" >&2; exit 1; }
    (cd "$dl" && dpkg-source --no-check -x ./*.dsc "$dir" >/dev/null)
    touch "$dir/.unpacked"
}

for p in "${packages[@]}"; do fetch $p; done

sdl_src=$cache/src/libsdl2-2.26.5+dfsg-1
bullet_src=$cache/src/bullet-3.24+dfsg-2

build_sdl() {
    local out=$cache/sdl2-2.26.5
    [[ -f $out/.built ]] && return
    rm -rf "$out"
    # With the emscripten the check results were taken under, they are preloaded
    # and configuring takes seconds; with any other, SDL's checks run (minutes).
    local preload=()
    if [[ $(emcc --version 2>/dev/null | head -n 1) == *" 3.1.6 "* ]]; then
        preload=(-C "$here/sdl2-checks.cmake")
        echo "Building SDL2 for WebAssembly"
    else
        echo "Building SDL2 for WebAssembly (its configure step takes minutes, once)"
    fi
    emcmake cmake "${preload[@]}" -S "$sdl_src" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$out/install" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF >"$out.log" 2>&1 || { tail -30 "$out.log"; exit 1; }
    nice cmake --build "$out/build" -j "$jobs" >>"$out.log" 2>&1 || { tail -30 "$out.log"; exit 1; }
    cmake --install "$out/build" >>"$out.log" 2>&1
    touch "$out/.built"
}

build_bullet() {
    local out=$cache/bullet-3.24
    [[ -f $out/.built ]] && return
    echo "Building Bullet for WebAssembly"
    rm -rf "$out"
    emcmake cmake -S "$bullet_src" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$out/install" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
        -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
        -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_CPU_DEMOS=OFF -DINSTALL_LIBS=ON \
        -DCMAKE_POLICY_DEFAULT_CMP0069=NEW >"$out.log" 2>&1 || { tail -30 "$out.log"; exit 1; }
    nice cmake --build "$out/build" -j "$jobs" >>"$out.log" 2>&1 || { tail -30 "$out.log"; exit 1; }
    cmake --install "$out/build" >>"$out.log" 2>&1
    touch "$out/.built"
}

# Both builds are independent; run them side by side.
build_sdl & sdl=$!
build_bullet & bullet=$!
wait $sdl && wait $bullet
