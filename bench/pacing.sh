#!/usr/bin/env bash
# Frame pacing of the windowed game beside its floor: the game (firing the blaster, its busiest
# frames) and a minimal loop presenting 30 times a second run side by side under one virtual
# display (Xvfb) for SECONDS; prints the spread of the intervals between their presents (each
# timed when it returned, on CLOCK_MONOTONIC), the late and short ones, and the processor time
# each spent a frame (a loop that polls rather than sleeps shows there).
# Usage: bench/pacing.sh [SECONDS] [BUILD_DIR]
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
  [ -n "${GH_KEEP_LOG:-}" ] && cp "$work/frames.log" "$GH_KEEP_LOG" &&
    cp "$work/floor.log" "$GH_KEEP_LOG.floor"
  rm -rf "$work"
}
trap cleanup EXIT
gh_xvfb -screen 0 1920x1024x24
export SDL_AUDIODRIVER=dummy
# The floor on the renderer the game takes here: without a GPU (no render node) SDL's software
# renderer presenting plain X11 images, which the floor takes when asked for it by name.
floor_driver=()
compgen -G "/dev/dri/renderD*" >/dev/null || floor_driver=(env SDL_RENDER_DRIVER=software)
# The floor first: a window that opens later takes the focus, and the game pauses without it.
# Its presents are counted over the same seconds as the game's firing (the last SECONDS).
lead=5
"${floor_driver[@]}" "$build/ghosthunt-floor-window" paced "$((seconds + lead))" "$work/floor.log" &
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
# Both windows open centred, the game's over the floor's: a window out of sight costs the
# display server nothing to present, so the floor's is moved beside the game's.
floor_window=$(xdotool search --name "^Floor$" 2>/dev/null | head -1) || true
[ -n "$floor_window" ] || { echo "the floor opened no window"; exit 1; }
xdotool windowmove "$floor_window" 0 0
sleep 1
xdotool mousemove --window "$window" 240 540 click 1  # Play
sleep 1
xdotool key --window "$window" 1                      # straight to the blaster
sleep 1
xdotool mousemove --window "$window" 240 300 mousedown 1  # fire
# Processor time (user and system, ms) so far, from /proc/PID/stat's 14th and 15th fields.
cpu_ms() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); print ($12 + $13) * 1000 / hz }' "/proc/$1/stat"
}
# Over the firing seconds both programs surely run through (the floor stops on its own).
cpu_span=$((seconds > 4 ? seconds - 2 : seconds / 2))
game_cpu0=$(cpu_ms "$game") floor_cpu0=$(cpu_ms "$floor")
sleep "$cpu_span"
game_cpu1=$(cpu_ms "$game") floor_cpu1=$(cpu_ms "$floor")
sleep "$((seconds - cpu_span))"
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
awk -v g0="$game_cpu0" -v g1="$game_cpu1" -v f0="$floor_cpu0" -v f1="$floor_cpu1" \
  -v s="$cpu_span" 'BEGIN { printf "%-44s game %6.2f ms  floor %6.2f ms  (over %d s)\n",
    "pacing, processor time a frame", (g1 - g0) / (s * 30), (f1 - f0) / (s * 30), s }'
