#!/usr/bin/env bash
# Screens of the whole replayed hunt drawn by two builds (every tenth frame), compared: the
# renderer of BUILD_B shows the same picture as BUILD_A's, or this fails. Drawn by SDL's software
# renderer into a picture; with RENDERER (software, opengl...) in a window under a virtual
# display (Xvfb) of its own, as the game draws.
#   bench/desktop/compare_screens.sh BUILD_A BUILD_B [RENDERER]
set -euo pipefail
a=${1:?usage: compare_screens.sh BUILD_A BUILD_B [RENDERER]}
b=${2:?usage: compare_screens.sh BUILD_A BUILD_B [RENDERER]}
renderer=${3:-}
out=$(mktemp -d)
gh_xvfb_pid=""
trap '[ -z "$gh_xvfb_pid" ] || kill "$gh_xvfb_pid" 2>/dev/null || true; rm -rf "$out"' EXIT
if [ -n "$renderer" ]; then
  source scripts/deps.sh
  gh_xvfb -screen 0 1280x1024x24
  export SDL_AUDIODRIVER=dummy
fi
"$a/ghosthunt-hunt-screens" shoot tests/replays/whole_hunt.sim "$out/a" 10 ${renderer:+"$renderer"} >/dev/null
"$b/ghosthunt-hunt-screens" shoot tests/replays/whole_hunt.sim "$out/b" 10 ${renderer:+"$renderer"} >/dev/null
"$b/ghosthunt-hunt-screens" compare "$out/a" "$out/b"
