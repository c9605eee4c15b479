#!/bin/sh
# Measures the money pile against the full simulation in one run: levels 1 to
# 40 played by autoplay on seeds 5 to 8, as the game plays them and with no
# body held at rest (--full-simulation), side by side, and the frame
# benchmark's heaviest and busiest levels; then tools/pile-report.py prints
# the figures and the goals missed (exit 1 if any).
# Usage: tools/measure-pile.sh [--seeds "5 6 7 8"] [--levels N] [--reuse-full DIR]
#                              [--no-bench] [build-dir] [out-dir]
# --reuse-full takes the full simulation's reports from an earlier run (they
# do not change with the resting rules, only with the content and the solver).
set -eu
cd "$(dirname "$0")/.."
seeds="5 6 7 8"
levels=40
reuse=""
bench=yes
while [ $# -gt 0 ]; do
    case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --levels) levels="$2"; shift 2 ;;
    --reuse-full) reuse="$2"; shift 2 ;;
    --no-bench) bench=""; shift ;;
    *) break ;;
    esac
done
build="${1:-build}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
command -v python3 >/dev/null || { echo "measure-pile: python3 is missing (tools/packages.txt)" >&2; exit 1; }

play() { # play MODE SEED [autoplay options]
    mode=$1 seed=$2
    shift 2
    data=$(mktemp -d)
    "$build/cashier" --data-dir "$data" --seed "$seed" autoplay --levels "$levels" --json "$@" \
        >"$out/$mode-$seed.json" 2>"$out/$mode-$seed.log" ||
        echo "measure-pile: autoplay $mode seed $seed failed (see $out/$mode-$seed.log)" >&2
    rm -rf "$data"
}

for seed in $seeds; do
    play held "$seed" &
    if [ -n "$reuse" ]; then
        cp "$reuse/full-$seed.json" "$out/full-$seed.json"
    else
        play full "$seed" --full-simulation &
    fi
done
if [ -n "$bench" ]; then
    "$build/bench/bench_frame" --benchmark_filter='HeaviestLevel|BusiestLevel' \
        --benchmark_format=json >"$out/bench.json" 2>"$out/bench.log" &
fi
wait
echo "measure-pile: reports in $out"
exec python3 tools/pile-report.py "$out"
