#!/usr/bin/env python3
"""Plays seeded headless autoplay runs side by side and prints how the battles went.

    tools/sweep.py [--binary build/cubefront] [--seeds 24] [--levels 12] [--jobs 8]
                   [--compare OTHER_BINARY] [--per-map]

Every seed plays --levels decided levels in a throwaway data directory with a trace; the figures
are read from the traces: how many levels were decided in their first round, the median number of
rounds, how many levels from the third on reached a booster turn, the oldest shot and the most
shots in flight of each level, the user's wins and how the levels ended. With --compare the same
seeds are played by a second binary and both columns are printed.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor


def play(binary, seed, levels, workdir):
    data = os.path.join(workdir, f"data{seed}")
    trace = os.path.join(workdir, f"trace{seed}.jsonl")
    shutil.rmtree(data, ignore_errors=True)  # every run starts as a new player
    cmd = [binary, "--headless", "--autoplay", "--seed", str(seed), "--levels", str(levels),
           "--trace", trace, "--data-dir", data, "--frames", str(levels * 60 * 400)]
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=1800, check=False)
    return read_levels(trace)


def read_levels(path):
    """One record a decided level, from the level's set-up to its end."""
    levels, current = [], None
    if not os.path.exists(path):
        return levels
    with open(path) as f:
        for line in f:
            e = json.loads(line)
            name = e["event"]
            if name == "level_setup":
                current = {"level": e.get("level", 0), "kind": e.get("kind", ""), "map": e.get("map", ""),
                           "booster_turn": False, "start": None, "kills": []}
            elif current is None:
                continue
            elif name == "board_built" and not current["map"]:
                current["map"] = e.get("map", "")
            elif name == "level_start":
                current["start"] = e["t"]
            elif name == "phase" and e.get("booster"):
                current["booster_turn"] = True
            elif name == "kill":
                current["kills"].append(e)
            elif name == "level_end":
                current.update(result=e.get("result"), reason=e.get("reason"), turns=e.get("turns"),
                               peak=e.get("peak_shots"), oldest=e.get("oldest_shot"),
                               seconds=e["t"] - (current["start"] if current["start"] is not None else e["t"]))
                levels.append(current)
                current = None
    return levels


def share(part, whole):
    return f"{part}/{whole} ({100.0 * part / whole:.0f} %)" if whole else "-"


def figures(levels):
    out = {}
    battles = [l for l in levels if l["kind"] != "challenge"]
    turns = [l["turns"] for l in battles if l["turns"] is not None]
    out["levels decided"] = str(len(levels))
    out["decided in the first round"] = share(sum(1 for t in turns if t <= 1), len(turns)) if turns else "n/a"
    out["median rounds"] = f"{statistics.median(turns):g}" if turns else "n/a"
    # Bonus levels are a picture to paint and usually done in one volley; the battles proper:
    plain = [l["turns"] for l in battles if l["kind"] != "bonus" and l["turns"] is not None]
    if plain:
        out["  ordinary levels: first round"] = share(sum(1 for t in plain if t <= 1), len(plain))
        out["  ordinary levels: median rounds"] = f"{statistics.median(plain):g}"
    later = [l for l in battles if l["level"] >= 2]
    out["from level 3: reach a booster turn"] = share(sum(1 for l in later if l["booster_turn"]), len(later))
    oldest = [l["oldest"] for l in battles if l["oldest"] is not None]
    out["oldest shot, worst level (s)"] = f"{max(oldest):.1f}" if oldest else "n/a"
    out["levels with a shot over 20 s"] = share(sum(1 for o in oldest if o >= 20.0), len(oldest)) if oldest else "n/a"
    peak = [l["peak"] for l in battles if l["peak"] is not None]
    out["peak shots, worst level"] = str(max(peak)) if peak else "n/a"
    out["peak shots, median level"] = f"{statistics.median(peak):g}" if peak else "n/a"
    out["levels with 1000+ shots"] = share(sum(1 for p in peak if p >= 1000), len(peak)) if peak else "n/a"
    ordinary = [l for l in battles if l["kind"] != "bonus"]
    out["user wins, ordinary levels"] = share(sum(1 for l in ordinary if l["result"] == "win"), len(ordinary))
    out["user wins, all levels"] = share(sum(1 for l in levels if l["result"] == "win"), len(levels))
    out["decided by the time-out"] = share(sum(1 for l in levels if l["reason"] == "timeout"), len(levels))
    shots = [k for l in levels for k in l["kills"] if k.get("by", "shot") == "shot" and "bounces" in k]
    if shots:
        out["killing shots that never bounced"] = share(sum(1 for k in shots if k["bounces"] == 0), len(shots))
        out["killing shot age, median (s)"] = f"{statistics.median(k['age'] for k in shots):.1f}"
    kills = [k for l in levels for k in l["kills"]]
    out["kills: shot / blast / laser"] = " / ".join(
        str(sum(1 for k in kills if k.get("by", "shot") == by)) for by in ("shot", "blast", "laser"))
    secs = [l["seconds"] for l in battles]
    out["median battle (s)"] = f"{statistics.median(secs):.1f}" if secs else "n/a"
    reasons = {}
    for l in levels:
        key = f"{l['result']} ({l['reason']})"
        reasons[key] = reasons.get(key, 0) + 1
    for key in sorted(reasons):
        out["ends: " + key] = str(reasons[key])
    return out


def per_map(levels):
    maps = {}
    for l in levels:
        m = maps.setdefault(l["map"] or "?", {"n": 0, "first": 0, "turns": [], "wins": 0, "timeout": 0, "peak": 0,
                                              "oldest": 0.0})
        m["n"] += 1
        m["first"] += 1 if (l["turns"] or 0) <= 1 else 0
        m["turns"].append(l["turns"] or 0)
        m["wins"] += 1 if l["result"] == "win" else 0
        m["timeout"] += 1 if l["reason"] == "timeout" else 0
        m["peak"] = max(m["peak"], l["peak"] or 0)
        m["oldest"] = max(m["oldest"], l["oldest"] or 0.0)
    return maps


def sweep(binary, seeds, levels, jobs, keep=None):
    with tempfile.TemporaryDirectory(prefix="cubefront-sweep-") as scratch:
        workdir = keep or scratch
        if keep:
            os.makedirs(keep, exist_ok=True)
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            runs = list(pool.map(lambda s: play(binary, s, levels, workdir), range(1, seeds + 1)))
    return [l for run in runs for l in run]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default="build/cubefront")
    ap.add_argument("--compare", help="a second binary, played on the same seeds")
    ap.add_argument("--seeds", type=int, default=24)
    ap.add_argument("--levels", type=int, default=12)
    ap.add_argument("--jobs", type=int, default=max(1, min(8, (os.cpu_count() or 2) // 2)))
    ap.add_argument("--per-map", action="store_true", help="also print a line a map")
    ap.add_argument("--keep", help="keep the traces of the (first) binary in this folder")
    args = ap.parse_args()

    binaries = [args.binary] + ([args.compare] if args.compare else [])
    for b in binaries:
        if not os.access(b, os.X_OK):
            sys.exit(f"sweep: {b} is not an executable; build first (scripts/build)")
    results = [sweep(b, args.seeds, args.levels, args.jobs, args.keep if i == 0 else None)
               for i, b in enumerate(binaries)]
    columns = [figures(r) for r in results]
    keys = []
    for c in columns:
        keys += [k for k in c if k not in keys]
    width = max(len(k) for k in keys) + 2
    print(f"{args.seeds} seeds x {args.levels} levels of --headless --autoplay")
    print("".ljust(width) + "".join(os.path.basename(b).ljust(26) for b in binaries))
    for k in keys:
        print(k.ljust(width) + "".join(c.get(k, "-").ljust(26) for c in columns))
    if args.per_map:
        for b, r in zip(binaries, results):
            print(f"\n{b}: map, levels, first-round ends, median rounds, wins, time-outs, peak shots, oldest shot")
            for name, m in sorted(per_map(r).items()):
                print(f"  {name:<14}{m['n']:>4}{m['first']:>5}{statistics.median(m['turns']):>6g}{m['wins']:>5}"
                      f"{m['timeout']:>5}{m['peak']:>7}{m['oldest']:>7.1f}")


if __name__ == "__main__":
    main()
