"""Prints microseconds per object of the scene file benchmarks (99 objects a scene),
medians where the runs were repeated."""
import json
import sys


def main(path, objects=99):
    runs = json.load(open(path))["benchmarks"]
    per_object = {}
    print(f"{'case':<22}{'textured':>10}{'us per scene':>14}{'us per object':>15}")
    for run in runs:
        repeated = run.get("repetitions", 1) > 1
        if repeated and run.get("run_type") != "aggregate":
            continue
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        name, _, arg = run["run_name"].partition("/")
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[run["time_unit"]]
        t = run["real_time"] * scale
        textured = "yes" if arg.split("/")[0] == "1" else "no"
        print(f"{name:<22}{textured:>10}{t:>14.1f}{t / objects:>15.2f}")
        per_object[name, textured] = t / objects
    # Opening a textured scene: the textured cost beyond the untextured one, per object
    # (it includes reading the one texture file, where the run reads it at all).
    for name in ("BM_ReadStream", "BM_LoadFile"):
        if (name, "yes") in per_object and (name, "no") in per_object:
            extra = per_object[name, "yes"] - per_object[name, "no"]
            ok = "yes" if extra <= 2 else "no"
            print(f"{name}: textured costs {extra:.2f} us an object more (goal <= 2): {ok}")


if __name__ == "__main__":
    main(sys.argv[1])
