#!/usr/bin/env bash
# The desktop game's start-up and memory beside its floor (bench/desktop/floor_window.cpp, the
# least a program can do in a window the game's size), on a virtual X display (Xvfb), in two
# set-ups: the default renderer, and SDL's software renderer (SDL_RENDER_DRIVER=software).
#   bench/desktop/session.sh BUILD_DIR
# Start-up: from starting the program to its first pixels that are not black on the screen,
# STARTS times each (default 11), the game's and the floor's starts taking turns.
# Memory: the peak resident memory and that after each of MINUTES of play (default "1 3"):
# the whole hunt played over and over, every frame drawn and shown (30 frames stand for a
# second of play, drawn as fast as they come), RUNS times each (default 3), in turns.
set -euo pipefail
build=${1:?usage: session.sh BUILD_DIR}
starts=${STARTS:-11}
minutes=${MINUTES:-1 3}
runs=${RUNS:-3}
script=tests/replays/whole_hunt.sim
source scripts/deps.sh
work=$(mktemp -d)
gh_xvfb_pid=""
trap '[ -z "$gh_xvfb_pid" ] || kill "$gh_xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
# -br: a black screen, so the first pixels shown are the program's own.
gh_xvfb -br -screen 0 1280x1024x24
export SDL_AUDIODRIVER=dummy

at=()
labels=(peak)
for m in $minutes; do
  at+=($((m * 1800)))
  labels+=("after $m min")
done
frames=${at[-1]}

for setup in default software; do
  if [ "$setup" = software ]; then
    export SDL_RENDER_DRIVER=software
    name="without GL (software renderer)"
  else
    unset SDL_RENDER_DRIVER
    name="default renderer"
  fi
  : >"$work/start-game" >"$work/start-floor"
  for i in $(seq "$starts"); do
    rm -f "$work/records.ini"
    "$build/ghosthunt-first-pixels" "$build/ghosthunt" --seed 1 --records "$work/records.ini" \
      >>"$work/start-game" 2>>"$work/stderr"
    "$build/ghosthunt-first-pixels" "$build/ghosthunt-floor-window" show \
      >>"$work/start-floor" 2>>"$work/stderr"
  done
  python3 bench/figures.py ratio "start-up to first pixels, $name" ms 1.3 \
    "$work/start-game" "$work/start-floor"
  : >"$work/mem-game" >"$work/mem-floor"
  for i in $(seq "$runs"); do
    "$build/ghosthunt-session-figures" session "$script" "$frames" "${at[@]}" >>"$work/mem-game"
    "$build/ghosthunt-floor-window" frames "$frames" "${at[@]}" >>"$work/mem-floor"
  done
  python3 bench/figures.py memory "resident memory, $name" 20 "$work/mem-game" \
    "$work/mem-floor" "${labels[@]}"
done
