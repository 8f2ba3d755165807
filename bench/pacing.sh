#!/usr/bin/env bash
# Frame pacing of the windowed game: plays it under a virtual display (Xvfb) for some seconds
# with --frame-log, firing the blaster for the busiest frames, and prints the spread of the
# intervals between frames beside the goals. Usage: bench/pacing.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
gh_want=(xvfb xdotool)
source scripts/deps.sh
seconds=${1:-20}
build=${2:-build/release}
if [ ! -x "$build/ghosthunt" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j6 --target ghosthunt >/dev/null
fi
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  [ -n "${GH_KEEP_LOG:-}" ] && cp "$work/frames.log" "$GH_KEEP_LOG"
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy
"$build/ghosthunt" --seed 1 --records "$work/records.ini" --debug-keys \
  --frame-log "$work/frames.log" 2>"$work/stderr" &
game=$!
window=""
for _ in $(seq 50); do
  window=$(xdotool search --name "Ghost Hunt" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the game opened no window:"; cat "$work/stderr"; exit 1; }
sleep 1
xdotool mousemove --window "$window" 240 540 click 1  # Play
sleep 1
xdotool key --window "$window" 1                      # straight to the blaster
sleep 1
xdotool mousemove --window "$window" 240 300 mousedown 1  # fire
sleep "$seconds"
xdotool mouseup 1
kill "$game"
wait "$game" 2>/dev/null || true
game=""
python3 - "$work/frames.log" "$seconds" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1]) if not l.startswith("#")]
start = [float(r[1]) for r in rows]
steps = [int(r[2]) for r in rows]
work = [float(r[3]) for r in rows]
period = 1000 / 30
gaps = [b - a for a, b in zip(start, start[1:])]
off = sum(1 for g in gaps if abs(g - period) > 1)
dropped = sum(s - 1 for s in steps)
print(f"frame pacing, windowed under Xvfb ({len(rows)} frames shown, {sum(steps)} stepped):")
print(f"  interval mean              {statistics.mean(gaps):7.3f} ms   (goal {period:.3f})")
print(f"  interval sd                {statistics.pstdev(gaps):7.3f} ms   (goal <= 0.3)")
print(f"  intervals off by > 1 ms    {100 * off / len(gaps):7.1f} %    (goal 0)")
print(f"  frames dropped             {dropped:7d}      (goal 0)")
print(f"  work a frame, median / max {statistics.median(work):.2f} / {max(work):.2f} ms")
PY
