"""Prints a table of a benchmark against its baseline, case for case (medians where the
runs were repeated), with the ratio; without a baseline, the benchmark's times alone."""
import json
import sys


def main(path, measured, baseline=None):
    runs = json.load(open(path))["benchmarks"]
    times = {}
    labels = {}
    for run in runs:
        if run.get("aggregate_name", "median") != "median":
            continue
        name, _, args = run["run_name"].partition("/")
        args = "/".join(a for a in args.split("/") if not a.startswith(("min_time", "repeats")))
        times[(name, args)] = run["real_time"]
        labels[(name, args)] = run.get("label", "")
    unit = runs[0]["time_unit"] if runs else "ms"
    if baseline is None:
        print(f"{'case':<32}{measured:>18}")
        for (name, args), t in times.items():
            if name == measured:
                case = f"{labels[(name, args)]} {args}".strip()
                print(f"{case:<32}{t:>15.3f} {unit}")
        return
    print(f"{'case':<24}{measured:>18}{baseline:>18}{'ratio':>8}")
    for (name, args), t in times.items():
        if name != measured or (baseline, args) not in times:
            continue
        b = times[(baseline, args)]
        print(f"{args:<24}{t:>15.3f} {unit}{b:>15.3f} {unit}{t / b:>8.2f}")


if __name__ == "__main__":
    main(*sys.argv[1:4])
