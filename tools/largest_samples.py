#!/usr/bin/env python3
"""Prints the largest sample of each of several files of one sample a line, on one line: the
worst frame beside bench/run's medians.

Usage: python3 tools/largest_samples.py WHAT UNIT NAME=FILE...
  e.g. largest_samples.py "worst frame" us hunt=hunt.txt empty=empty.txt
  prints   (worst frame: hunt 12.5 us, empty 1.0 us)
"""
import sys


def largest(path):
    with open(path) as f:
        values = [float(line) for line in f if line.strip()]
    if not values:
        raise ValueError(f"{path} holds no samples")
    return max(values)


def line(what, unit, named_files):
    parts = []
    for named in named_files:
        name, sep, path = named.partition("=")
        if not sep or not name:
            raise ValueError(f"{named}: want NAME=FILE")
        parts.append(f"{name} {largest(path):.1f} {unit}")
    return f"  ({what}: {', '.join(parts)})"


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__.split("\n\n")[1].splitlines()[0])
    try:
        print(line(sys.argv[1], sys.argv[2], sys.argv[3:]))
    except (OSError, ValueError) as e:
        sys.exit(str(e))
