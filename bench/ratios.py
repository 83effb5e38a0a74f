"""Prints a table of a benchmark against its baseline, case for case (medians where the
runs were repeated), with the ratio; without a baseline, the benchmark's times alone. With
an item count (e.g. 100 files per iteration) the times are shown per item."""
import json
import sys


def main(path, measured, baseline=None, items="1"):
    items = int(items)
    runs = json.load(open(path))["benchmarks"]
    times = {}
    labels = {}
    for run in runs:
        if run.get("aggregate_name", "median") != "median":
            continue
        name, _, args = run["run_name"].partition("/")
        args = "/".join(
            a for a in args.split("/") if not a.startswith(("min_time", "repeats", "real_time"))
        )
        times[(name, args)] = run["real_time"] / items
        labels[(name, args)] = run.get("label", "")
    unit = runs[0]["time_unit"] if runs else "ms"
    if items != 1:
        unit += "/item"
    if not baseline:
        print(f"{'case':<32}{measured:>18}")
        for (name, args), t in times.items():
            if name == measured:
                case = f"{labels[(name, args)]} {args}".strip()
                print(f"{case:<32}{t:>14.3f} {unit}")
        return
    print(f"{'case':<24}{measured:>22}{baseline:>22}{'ratio':>8}")
    for (name, args), t in times.items():
        if name != measured or (baseline, args) not in times:
            continue
        b = times[(baseline, args)]
        print(f"{args or '-':<24}{t:>14.3f} {unit:<7}{b:>14.3f} {unit:<7}{t / b:>8.2f}")


if __name__ == "__main__":
    main(*sys.argv[1:5])
