#!/usr/bin/env python3
"""Times whole runs of the simulator over several scripts, the scripts taking turns, so every
script's runs see the machine as it is. For bench/run.

Usage: python3 tools/run_times.py ROUNDS OUT_DIR SIM SCRIPT...
Runs `SIM --script SCRIPT` for each SCRIPT in turn, ROUNDS times over; writes each run's wall
time in milliseconds, one a line, to OUT_DIR/run-NAME.txt (NAME: the script's file name
without its extension). A run that fails stops it with the run's status.
"""
import os
import subprocess
import sys
import time


def name_of(script):
    return os.path.splitext(os.path.basename(script))[0]


def time_runs(rounds, sim, scripts):
    """{name: [ms, ...]}, the scripts' runs interleaved."""
    runs = {name_of(s): [] for s in scripts}
    if len(runs) != len(scripts):
        raise ValueError("two scripts have the same name")
    for _ in range(rounds):
        for script in scripts:
            start = time.perf_counter()
            subprocess.run([sim, "--script", script], check=True, stdout=subprocess.DEVNULL)
            runs[name_of(script)].append((time.perf_counter() - start) * 1000)
    return runs


def main(argv):
    if len(argv) < 4 or not argv[0].isdigit() or int(argv[0]) < 1:
        sys.exit(__doc__.split("\n\n")[1].splitlines()[0])
    rounds, out_dir, sim, scripts = int(argv[0]), argv[1], argv[2], argv[3:]
    try:
        runs = time_runs(rounds, sim, scripts)
    except subprocess.CalledProcessError as e:
        sys.exit(f"{' '.join(e.cmd)} exited with {e.returncode}")
    for name, ms in runs.items():
        with open(os.path.join(out_dir, f"run-{name}.txt"), "w") as f:
            f.write("".join(f"{v}\n" for v in ms))


if __name__ == "__main__":
    main(sys.argv[1:])
