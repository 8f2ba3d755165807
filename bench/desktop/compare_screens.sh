#!/usr/bin/env bash
# Screens of the whole replayed hunt drawn by two builds (every tenth frame), compared: the
# renderer of BUILD_B shows the same picture as BUILD_A's, or this fails. RENDERER (software
# unless named: opengl...) draws in a window under a virtual display (Xvfb) of its own.
#   bench/desktop/compare_screens.sh BUILD_A BUILD_B [RENDERER]
set -euo pipefail
a=${1:?usage: compare_screens.sh BUILD_A BUILD_B [RENDERER]}
b=${2:?usage: compare_screens.sh BUILD_A BUILD_B [RENDERER]}
renderer=${3:-software}
out=$(mktemp -d)
gh_xvfb_pid=""
trap '[ -z "$gh_xvfb_pid" ] || kill "$gh_xvfb_pid" 2>/dev/null || true; rm -rf "$out"' EXIT
if [ "$renderer" != software ]; then
  source scripts/deps.sh
  gh_xvfb -screen 0 1280x1024x24
  export SDL_AUDIODRIVER=dummy
fi
"$a/ghosthunt-hunt-screens" shoot tests/replays/whole_hunt.sim "$out/a" 10 "$renderer" >/dev/null
"$b/ghosthunt-hunt-screens" shoot tests/replays/whole_hunt.sim "$out/b" 10 "$renderer" >/dev/null
"$b/ghosthunt-hunt-screens" compare "$out/a" "$out/b"
