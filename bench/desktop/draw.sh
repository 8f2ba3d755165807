#!/usr/bin/env bash
# The desktop renderer's drawing and present a frame over the whole played hunt, at 1x and 2x,
# on SDL's software renderer and on OpenGL (Mesa's llvmpipe where there is no GPU), in a window
# under a virtual display (Xvfb), beside its floors drawn in the same window just after each
# frame: clear + present, and clear + as many blits of one picture as the frame draws entries.
#   bench/desktop/draw.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: draw.sh BUILD_DIR}
source scripts/deps.sh
work=$(mktemp -d)
gh_xvfb_pid=""
trap '[ -z "$gh_xvfb_pid" ] || kill "$gh_xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
gh_xvfb -screen 0 1920x1700x24
export SDL_AUDIODRIVER=dummy
for renderer in software opengl; do
  goal=2
  [ "$renderer" = opengl ] && goal=1.5
  for scale in 1 2; do
    out=$work/$renderer-$scale
    "$build/ghosthunt-frame-figures" tests/replays/whole_hunt.sim "$renderer" "$scale" "$out"
    python3 bench/figures.py ratio "drawing+present, $renderer, ${scale}x (vs clear)" ms "$goal" \
      "$out/game.txt" "$out/clear.txt"
    python3 bench/figures.py ratio "drawing+present, $renderer, ${scale}x (vs blits)" ms "$goal" \
      "$out/game.txt" "$out/blits.txt"
  done
done
