#!/usr/bin/env python3
"""Sums up the soak's random-play runs from their logs (scripts/soak): the frames played, the
worst figures any seed reached and how many seeds reached every phase.

Each run's log holds one line "monkey key=value ..." (tests/soak/soak.cpp) when it passed.

usage: tools/soak_summary.py LOG_DIR WALL_SECONDS
"""
import glob
import os
import re
import sys

FRAMES_AN_HOUR = 108000  # 30 frames a second


def read_runs(log_dir):
    """The figures of every random-play run that finished, one dict each, in file order."""
    runs = []
    for path in sorted(glob.glob(os.path.join(log_dir, "monkey-*.log"))):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        m = re.search(r"^monkey (.*)$", text, re.M)
        if m:
            runs.append(dict(re.findall(r"(\w+)=(\S+)", m.group(1))))
    return runs


def summary(runs, seconds):
    """The summary's lines."""
    lines = []
    if runs:
        frames = sum(int(r["frames"]) for r in runs)
        hunt_frames = sum(int(r["hunt_frames"]) for r in runs)
        worst = max(runs, key=lambda r: int(r["max_entities"]))
        every_phase = 0
        for r in runs:
            reached, of = r["phases_reached"].split("/")
            every_phase += reached == of
        lines.append(
            f"monkey: {len(runs)} seeds passed, {frames} frames = "
            f"{frames / FRAMES_AN_HOUR:.1f} game-hours "
            f"({hunt_frames / FRAMES_AN_HOUR:.1f} of them in hunts), "
            f"{sum(int(r['results']) for r in runs)} results screens, "
            f"{sum(int(r['launches']) for r in runs)} launches")
        lines.append(
            f"worst: {worst['max_entities']} entities (seed {worst['seed']}); "
            f"medidorpke {max(float(r['max_medidorpke']) for r in runs)}, "
            f"heat {max(float(r['max_heat']) for r in runs)}, "
            f"gtled {max(float(r['max_gtled']) for r in runs)}, "
            f"gtled2 {max(float(r['max_gtled2']) for r in runs)}; "
            f"every phase reached by {every_phase} of {len(runs)} seeds")
    lines.append(f"wall time {seconds} s")
    return lines


def main(argv):
    if len(argv) != 3 or not argv[2].isdigit():
        print("usage: tools/soak_summary.py LOG_DIR WALL_SECONDS", file=sys.stderr)
        return 2
    for line in summary(read_runs(argv[1]), int(argv[2])):
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
