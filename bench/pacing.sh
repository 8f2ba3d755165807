#!/usr/bin/env bash
# Frame pacing of the windowed game beside its floor: the game (firing the blaster, its busiest
# frames) and a minimal loop presenting 30 times a second run side by side under one virtual
# display (Xvfb) for SECONDS; prints the spread of the intervals between their presents and
# the presents that came late. Usage: bench/pacing.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
gh_want=(xvfb xdotool)
source scripts/deps.sh
seconds=${1:-60}
build=${2:-build/release}
if [ ! -x "$build/ghosthunt" ] || [ ! -x "$build/ghosthunt-floor-window" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$(gh_jobs)" --target ghosthunt ghosthunt-floor-window >/dev/null
fi
work=$(mktemp -d)
gh_xvfb_pid=""
game=""
floor=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$floor" ] && kill "$floor" 2>/dev/null || true
  [ -n "$gh_xvfb_pid" ] && kill "$gh_xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  [ -n "${GH_KEEP_LOG:-}" ] && cp "$work/frames.log" "$GH_KEEP_LOG"
  rm -rf "$work"
}
trap cleanup EXIT
gh_xvfb -screen 0 1920x1024x24
export SDL_AUDIODRIVER=dummy
# The floor first: a window that opens later takes the focus, and the game pauses without it.
# Its presents are counted over the same seconds as the game's firing (the last SECONDS).
lead=5
"$build/ghosthunt-floor-window" paced "$((seconds + lead))" "$work/floor.log" &
floor=$!
sleep 1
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
wait "$floor" || true
floor=""
xdotool mouseup 1
kill "$game"
wait "$game" 2>/dev/null || true
game=""
# Only the firing seconds count: the game's last SECONDS, and the floor's over the same time.
awk -v span="$((seconds * 1000))" '!/^#/ { t[NR] = $5; line[NR] = $0; last = $5 }
  END { for (i = 1; i <= NR; ++i) if (i in t && t[i] >= last - span) print line[i] }' \
  "$work/frames.log" >"$work/firing.log"
awk -v from="$((lead * 1000))" '$1 >= from' "$work/floor.log" >"$work/floor-firing.log"
python3 bench/figures.py pacing "pacing, present intervals, ${seconds} s" 1.1 \
  "$work/firing.log" "$work/floor-firing.log"
