#!/usr/bin/env python3
"""Compares two runs of tools/measure-pile.sh (or any folders holding
held-SEED.json and full-SEED.json autoplay reports and bench.json from
bench_frame) for a change meant to leave the game's results alone, a faster
physics step for one: every level's report must be the same but for the
timing fields, and the benchmark's pile counters too. Prints the first level
that differs for each seed and mode and the figures that differ there, then
the timing side by side. Exits 1 if anything but timing differs.

The physics' results depend on where the memory allocator puts Bullet's
broadphase nodes (its tree is rebalanced by comparing their addresses), so a
change that only allocates differently may also tell apart late levels of a
seed; run it on a do-nothing change to see how far that alone goes.
Usage: tools/same-results.py BEFORE AFTER"""
import glob
import json
import os
import sys

TIMING = ("mean_frame_ms", "slowest_frame_ms", "seconds")


def timing(key):
    return key in TIMING or key.startswith("cpu_") or "_ms" in key or key in (
        "real_time", "cpu_time", "cost_vs_full", "peak_rss_mb", "iterations")


def results(record):
    return {k: v for k, v in record.items() if not timing(k)}


def load_levels(path):
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def mean(rows, key):
    return sum(r[key] for r in rows) / max(1, len(rows))


def compare_levels(before, after, name):
    a, b = load_levels(os.path.join(before, name)), load_levels(os.path.join(after, name))
    same = len(a) == len(b)
    if not same:
        print(f"{name}: {len(a)} levels before, {len(b)} after")
    for x, y in zip(a, b):
        if results(x) != results(y):
            differs = sorted(k for k in set(results(x)) | set(results(y)) if x.get(k) != y.get(k))
            print(f"{name}: first differs at level {x.get('level')}: " +
                  ", ".join(f"{k} {x.get(k)} -> {y.get(k)}" for k in differs))
            same = False
            break
    print(f"{name}: thread CPU mean frame over the levels {mean(a, 'cpu_mean_frame_ms'):.4f} -> "
          f"{mean(b, 'cpu_mean_frame_ms'):.4f} ms, worst level "
          f"{max(r['cpu_mean_frame_ms'] for r in a):.3f} -> "
          f"{max(r['cpu_mean_frame_ms'] for r in b):.3f} ms")
    return same


def compare_bench(before, after):
    def load(folder):
        with open(os.path.join(folder, "bench.json")) as f:
            return {b["name"]: b for b in json.load(f)["benchmarks"]}
    a, b = load(before), load(after)
    same = True
    for name, x in a.items():
        y = b.get(name, {})
        if results(x) != results(y):
            differs = sorted(k for k in set(results(x)) | set(results(y)) if x.get(k) != y.get(k))
            print(f"{name}: " + ", ".join(f"{k} {x.get(k)} -> {y.get(k)}" for k in differs))
            same = False
        shown = ("mean_frame_ms", "slowest_frame_ms", "full_mean_frame_ms", "cost_vs_full")
        print(f"{name}: " + ", ".join(f"{k} {x.get(k, 0):.4f} -> {y.get(k, 0):.4f}" for k in shown))
    return same


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    before, after = sys.argv[1], sys.argv[2]
    same = True
    for path in sorted(glob.glob(os.path.join(before, "*-*.json"))):
        name = os.path.basename(path)
        if os.path.exists(os.path.join(after, name)):
            same = compare_levels(before, after, name) and same
    if os.path.exists(os.path.join(before, "bench.json")) and \
            os.path.exists(os.path.join(after, "bench.json")):
        same = compare_bench(before, after) and same
    print("same results" if same else "results differ")
    sys.exit(0 if same else 1)


if __name__ == "__main__":
    main()
