#!/usr/bin/env python3
"""Reads the autoplay reports of tools/measure-pile.sh (held-SEED.json and
full-SEED.json, one JSON object per level) and the frame benchmark's JSON, and
prints the pile's figures against the full simulation with the goals they are
held to. Exits 1 if a goal is missed, so that a tuning run can be scripted."""
import json
import os
import sys

GOALS = {
    "share": 0.96,       # of the pieces dropped, on the counter at the win and once clear
    "off": 20,           # pieces off the counter over the levels, per seed, fewer than
    "shape": 0.15,       # spread and height within this of the full simulation
    "cost": 0.25,        # of the full simulation's mean frame
    "mean_ms": 1.0, "slowest_ms": 4.0,          # worst level's thread CPU time
    "heavy_mean_ms": 2.0, "heavy_slowest_ms": 6.0,
}


def load(path):
    with open(path) as f:
        return {r["level"]: r for r in (json.loads(l) for l in f if l.strip())}


def share(r, key):
    return r[key] / max(1, r["dropped"])


def ratio(a, b):
    return a / b if b > 0 else float("inf")


def main():
    out = sys.argv[1]
    seeds = sorted(int(n[5:-5]) for n in os.listdir(out)
                   if n.startswith("held-") and n.endswith(".json"))
    failed = []
    held = {s: load(f"{out}/held-{s}.json") for s in seeds}
    full = {s: load(f"{out}/full-{s}.json") for s in seeds
            if os.path.exists(f"{out}/full-{s}.json")}
    print("seed | lowest share at the win / once clear | off the counter (full) coins + notes"
          " | worst level ms mean / slowest (full mean) | runs with shape within 15%")
    for s in seeds:
        h, f = held[s], full.get(s, {})
        win = min(share(r, "on_counter") for r in h.values())
        land = min(share(r, "landed") for r in h.values())
        coins = sum(r["off_counter"] for r in h.values() if r["pieces"] and r["level"] <= 25)
        notes = sum(r["off_counter"] for r in h.values() if r["level"] > 25)
        fcoins = sum(r["off_counter"] for r in f.values() if r["level"] <= 25)
        fnotes = sum(r["off_counter"] for r in f.values() if r["level"] > 25)
        mean = max(r["cpu_mean_frame_ms"] for r in h.values())
        slow = max(r["cpu_slowest_frame_ms"] for r in h.values())
        fmean = max((r["cpu_mean_frame_ms"] for r in f.values()), default=0)
        within = sum(1 for l, r in h.items() if l in f and
                     abs(ratio(r["pile_spread_m"], f[l]["pile_spread_m"]) - 1) <= GOALS["shape"] and
                     abs(ratio(r["pile_height_m"], f[l]["pile_height_m"]) - 1) <= GOALS["shape"])
        print(f"{s:4d} | {win:.3f} / {land:.3f} | {coins} + {notes} = {coins + notes}"
              f" ({fcoins} + {fnotes}) | {mean:.2f} / {slow:.2f} ({fmean:.2f}) | {within} of {len(h)}")
        if win < GOALS["share"] or land < GOALS["share"]:
            failed.append(f"seed {s}: a level keeps under 96 % on the counter")
        if coins + notes >= GOALS["off"]:
            failed.append(f"seed {s}: {coins + notes} pieces off the counter")
        if mean >= GOALS["mean_ms"] or slow >= GOALS["slowest_ms"]:
            failed.append(f"seed {s}: worst level {mean:.2f} / {slow:.2f} ms")
        worst = max(h.values(), key=lambda r: r["cpu_mean_frame_ms"])
        if worst["level"] in f and worst["cpu_mean_frame_ms"] > GOALS["cost"] * f[worst["level"]]["cpu_mean_frame_ms"]:
            failed.append(f"seed {s}: the worst level, {worst['level']}, costs over a quarter of the full simulation")
    if full:
        print("\nper level, over the seeds: spread / full, height / full, cost / full"
              " (runs of the level with both within 15 %)")
        rows = []
        for level in sorted(held[seeds[0]]):
            pairs = [(held[s][level], full[s][level]) for s in full if level in full[s]]
            if not pairs:
                continue
            sp = sum(h["pile_spread_m"] for h, _ in pairs) / sum(f["pile_spread_m"] for _, f in pairs)
            ht = sum(h["pile_height_m"] for h, _ in pairs) / sum(f["pile_height_m"] for _, f in pairs)
            cost = sum(h["cpu_mean_frame_ms"] for h, _ in pairs) / sum(
                f["cpu_mean_frame_ms"] for _, f in pairs)
            runs = sum(1 for h, f in pairs if
                       abs(ratio(h["pile_spread_m"], f["pile_spread_m"]) - 1) <= GOALS["shape"] and
                       abs(ratio(h["pile_height_m"], f["pile_height_m"]) - 1) <= GOALS["shape"])
            ok = abs(sp - 1) <= GOALS["shape"] and abs(ht - 1) <= GOALS["shape"]
            rows.append(f"{level:3d} {sp:5.2f} {ht:5.2f} {cost:5.2f} ({runs}/{len(pairs)}){'' if ok else ' *'}")
            if not ok:
                failed.append(f"level {level}: spread {sp:.2f}, height {ht:.2f} of the full simulation")
        for i in range(0, len(rows), 4):
            print("   ".join(rows[i:i + 4]))
    bench = f"{out}/bench.json"
    if os.path.exists(bench):
        print("\nbench_frame: mean / slowest ms, cost / full, share on the top at the win (kept) / once clear,"
              " off (full), spread / full, height / full")
        for b in json.load(open(bench))["benchmarks"]:
            c = lambda k: b.get(k, float("nan"))
            print(f"{b['name']}: {c('mean_frame_ms'):.2f} / {c('slowest_frame_ms'):.2f},"
                  f" {c('cost_vs_full'):.3f}, {c('on_counter_fraction'):.3f} ({c('kept_fraction'):.3f}) / {c('landed_fraction'):.3f},"
                  f" {c('off_counter'):.0f} ({c('full_off_counter'):.0f}),"
                  f" {c('spread_vs_full'):.2f}, {c('height_vs_full'):.2f}")
            if b["name"].startswith("Stress"):
                continue
            heavy = b["name"].startswith("Heaviest")
            if c("cost_vs_full") > GOALS["cost"]:
                failed.append(f"{b['name']}: {c('cost_vs_full'):.3f} of the full simulation's cost")
            # At the win the last bursts are still falling: what counts then is
            # what was kept (not fallen off), as for the levels' off-counter sums.
            if min(c("kept_fraction"), c("landed_fraction")) < GOALS["share"]:
                failed.append(f"{b['name']}: under 96 % on the counter")
            if max(abs(c("spread_vs_full") - 1), abs(c("height_vs_full") - 1)) > GOALS["shape"]:
                failed.append(f"{b['name']}: the pile's shape is off the full simulation's")
            if heavy and (c("mean_frame_ms") >= GOALS["heavy_mean_ms"] or
                          c("slowest_frame_ms") >= GOALS["heavy_slowest_ms"]):
                failed.append(f"{b['name']}: {c('mean_frame_ms'):.2f} / {c('slowest_frame_ms'):.2f} ms")
    print()
    for f in failed:
        print("missed:", f)
    print("all goals met" if not failed else f"{len(failed)} goals missed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
