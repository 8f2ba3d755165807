#!/usr/bin/env bash
# Screens of the whole replayed hunt drawn by two builds (every tenth frame), compared: the
# renderer of BUILD_B shows the same picture as BUILD_A's, or this fails.
#   bench/desktop/compare_screens.sh BUILD_A BUILD_B
set -euo pipefail
a=${1:?usage: compare_screens.sh BUILD_A BUILD_B}
b=${2:?usage: compare_screens.sh BUILD_A BUILD_B}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$a/ghosthunt-hunt-screens" shoot tests/replays/whole_hunt.sim "$out/a" 10 >/dev/null
"$b/ghosthunt-hunt-screens" shoot tests/replays/whole_hunt.sim "$out/b" 10 >/dev/null
"$b/ghosthunt-hunt-screens" compare "$out/a" "$out/b"
