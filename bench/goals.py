"""Prints the drawing goals from one run of editing_bench: each ratio of medians with its
limit, per render mode (0 wireframe, 1 lit wireframe, 2 flat-shaded, 3 textured)."""
import json
import sys

MODES = {0: "wireframe", 1: "lit wireframe", 2: "flat-shaded", 3: "textured"}


def medians(path):
    times = {}
    for run in json.load(open(path))["benchmarks"]:
        if run.get("aggregate_name", "median") != "median":
            continue
        name, _, args = run["run_name"].partition("/")
        mode = int(args.split("/")[0].split(":")[1])
        times[(name, mode)] = run["real_time"]
    return times


def main(path):
    t = medians(path)
    rows = []
    for m in MODES:
        rows.append(("cached frame / immediate flat-shaded frame", m,
                     ("BM_Frame", m), ("BM_ImmediateFrame", 2), 0.5))
    for m in MODES:
        rows.append(("cached frame / immediate frame of the same mode", m,
                     ("BM_Frame", m), ("BM_ImmediateFrame", m), 0.5))
    for m in (0, 1):
        rows.append(("cached wireframe frame / cached flat-shaded frame", m,
                     ("BM_Frame", m), ("BM_Frame", 2), 1.0))
    for m in MODES:
        rows.append(("hover pick / cached frame", m, ("BM_HoverPick", m), ("BM_Frame", m), 0.1))
    for m in MODES:
        rows.append(("drag step / cached frame", m, ("BM_DragStep", m), ("BM_Frame", m), 1.1))
    print(f"{'goal':<52}{'mode':<15}{'ms':>9}{'base ms':>9}{'ratio':>7}{'limit':>7}  met")
    for goal, m, a, b, limit in rows:
        if a not in t or b not in t:
            continue
        ratio = t[a] / t[b]
        met = "yes" if ratio <= limit else "NO"
        print(f"{goal:<52}{MODES[m]:<15}{t[a]:>9.2f}{t[b]:>9.2f}{ratio:>7.2f}{limit:>7.1f}  {met}")
    print()
    print(f"{'immediate frame (before the cache)':<52}", end="")
    print("  ".join(f"{MODES[m]} {t[('BM_ImmediateFrame', m)]:.2f} ms" for m in MODES
                    if ("BM_ImmediateFrame", m) in t))


if __name__ == "__main__":
    main(sys.argv[1])
