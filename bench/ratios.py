"""Prints a table of a benchmark against its baseline, run for run, with the ratio."""
import json
import sys


def main(path, measured, baseline):
    runs = json.load(open(path))["benchmarks"]
    times = {}
    for run in runs:
        name, _, args = run["name"].partition("/")
        times[(name, args)] = run["real_time"]
    unit = runs[0]["time_unit"] if runs else "ms"
    print(f"{'case':<24}{measured:>18}{baseline:>18}{'ratio':>8}")
    for (name, args), t in times.items():
        if name != measured or (baseline, args) not in times:
            continue
        b = times[(baseline, args)]
        print(f"{args:<24}{t:>15.3f} {unit}{b:>15.3f} {unit}{t / b:>8.2f}")


if __name__ == "__main__":
    main(*sys.argv[1:4])
