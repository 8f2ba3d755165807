#!/usr/bin/env python3
"""Prints one figure of bench/run beside its floor: min / median / p99 of each, the ratio of
the medians, the goal, and "miss" where the ratio misses it, with the machine's load average.

  figures.py ratio TITLE UNIT GOAL GAME_FILE FLOOR_FILE [GAME_COLUMN]
      files of one sample a line (or a frame log, GAME_COLUMN naming its column); GOAL is
      the largest ratio of the medians that meets it
  figures.py memory TITLE GOAL_MB GAME_FILE FLOOR_FILE LABELS...
      lines of "PEAK AT1 AT2 ... [DRIVER]" (MB), one a run; the game's own share is the game's
      median less the floor's, for each of LABELS (peak, after 1 minute...)
  figures.py pacing TITLE GOAL GAME_LOG FLOOR_LOG
      the game's --frame-log and the floor's list of present times (ms): the spread (sd) of
      the intervals between presents, the late ones and the short ones
"""
import statistics
import sys

PERIOD = 1000 / 30
# An interval between two presents more than a quarter of a frame longer than a frame is late
# (the frame before it was held on the screen too long, or one was never shown); one more than
# a quarter of a frame shorter is short (a frame hurried past: a catch-up burst).
LATE_MS = PERIOD / 4


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def spread(values):
    v = sorted(values)
    if not v:
        return 0, 0, 0
    p99 = v[min(len(v) - 1, int(round(0.99 * (len(v) - 1))))]
    return v[0], statistics.median(v), p99


def numbers(path, column=None):
    out = []
    for line in open(path):
        if line.startswith("#") or not line.strip():
            continue
        words = line.split()
        out.append(float(words[column] if column is not None else words[0]))
    return out


def show(title, unit, game, floor, ratio, goal_text, missed, extra=""):
    g = " / ".join(f"{x:.2f}" for x in game)
    f = " / ".join(f"{x:.2f}" for x in floor)
    mark = ("miss" if missed else "ok") if goal_text else ""
    print(f"{title:<44} game {g:>22} {unit:<3} floor {f:>22} {unit:<3} "
          f"ratio {ratio:5.2f}x  {'goal ' + goal_text if goal_text else '':<14} {mark:<4}  load {load()}{extra}")


def ratio(title, unit, goal, game_file, floor_file, column=None):
    game = spread(numbers(game_file, int(column) if column else None))
    floor = spread(numbers(floor_file))
    r = game[1] / floor[1] if floor[1] else float("inf")
    show(title, unit, game, floor, r, f"<= {float(goal):g}x", r > float(goal))


def memory(title, goal_mb, game_file, floor_file, *labels):
    game = [[float(x) for x in l.split()] for l in open(game_file) if l.strip()]
    floor = [[float(x) for x in l.split()] for l in open(floor_file) if l.strip()]
    for k, label in enumerate(labels):
        g = spread([run[k] for run in game])
        f = spread([run[k] for run in floor])
        own = g[1] - f[1]
        extra = ""
        if len(game[0]) > len(labels):  # the game's runs name the graphics driver's share
            extra = f"  (of the game's, the graphics driver's own: {statistics.median(run[-1] for run in game):.1f} MB)"
        print(f"{title + ', ' + label:<44} game {' / '.join(f'{x:.1f}' for x in g):>22} MB  "
              f"floor {' / '.join(f'{x:.1f}' for x in f):>22} MB  "
              f"ratio {g[1] / f[1]:5.2f}x  own {own:5.1f} MB (goal <= {float(goal_mb):g}) "
              f"{'miss' if own > float(goal_mb) else 'ok':<4}  load {load()}{extra}")


def intervals(times):
    return [b - a for a, b in zip(times, times[1:])]


def late(gaps):
    return sum(1 for g in gaps if g > PERIOD + LATE_MS)


def short(gaps):
    return sum(1 for g in gaps if g < PERIOD - LATE_MS)


def pacing(title, goal, game_log, floor_log):
    game_times = numbers(game_log, 4)
    floor_times = numbers(floor_log)
    gi, fi = intervals(game_times), intervals(floor_times)
    gsd, fsd = statistics.pstdev(gi), statistics.pstdev(fi)
    r = gsd / fsd if fsd else float("inf")
    gl, fl = late(gi), late(fi)
    print(f"{title:<44} game sd {gsd:6.3f} ms, {gl} late, {short(gi)} short of {len(gi)}   "
          f"floor sd {fsd:6.3f} ms, {fl} late, {short(fi)} short of {len(fi)}   ratio {r:5.2f}x  "
          f"goal <= {float(goal):g}x, 0 late {'miss' if r > float(goal) or gl else 'ok':<4}  "
          f"load {load()}")
    show(title + ": interval", "ms", spread(gi), spread(fi),
         statistics.median(gi) / statistics.median(fi), "", False)


if __name__ == "__main__":
    kind, args = sys.argv[1], sys.argv[2:]
    {"ratio": ratio, "memory": memory, "pacing": pacing}[kind](*args)
