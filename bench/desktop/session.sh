#!/usr/bin/env bash
# The desktop game's start-up to its first frame and its memory over a five-minute session,
# in a real window on a virtual X display (Xvfb), with the build's ghosthunt-session-figures.
#   bench/desktop/session.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: session.sh BUILD_DIR}
figures=$build/ghosthunt-session-figures
script=tests/replays/whole_hunt.sim
log=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$log" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$log"' EXIT
trap 'exit 1' INT TERM
for _ in $(seq 50); do [ -s "$log" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$log")" SDL_AUDIODRIVER=dummy

# Start-up: eleven starts, each from the shell's clock just before the program is started.
times=()
renderer=""
for _ in $(seq 11); do
  read -r ms renderer < <("$figures" first-frame "$(date +%s%N)")
  times+=("$ms")
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 6p)
echo "start-up to first frame, under Xvfb ($renderer renderer): median $median ms of 11" \
  "($sorted)   goal <= 150 ms"

# Memory: five minutes of play (9000 frames, every one drawn and shown, unpaced).
read -r peak fifth last driver < <("$figures" session "$script" 9000)
echo "peak RSS of a 5-minute session (9000 frames of whole hunts): $peak MB;" \
  "resident after 1 minute $fifth MB, after 5 minutes $last MB   goal <= 100 MB, flat"
echo "  of the resident memory, $driver MB is the graphics driver's own (Mesa's software GL" \
  "where there is no GPU), not the game's: the game's own is $(awk "BEGIN{print $last - $driver}") MB"
