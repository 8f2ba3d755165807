#!/usr/bin/env bash
# A short session played on the desktop build in a real window (run under xvfb-run): Play,
# the debug key that closes the trap, the results' prompt, and the back key on the title, which
# ends the game; the session is recorded with --record.
#   desktop_session.sh GHOSTHUNT RECORDS_FILE SCRIPT_FILE
set -euo pipefail
game=$1 records=$2 script=$3
SDL_AUDIODRIVER=dummy "$game" --debug-keys --records "$records" --record "$script" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ghost Hunt$' | head -1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# A point of the 480 x 800 play area in the window, through the letterbox.
at() {
  awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
    s = w / 480; if (h / 800 < s) s = h / 800
    printf "%d %d", (w - 480 * s) / 2 + x * s, (h - 800 * s) / 2 + y * s }'
}
click() {
  xdotool mousemove --window "$window" $(at "$1" "$2")
  sleep 0.2
  xdotool click --window "$window" 1
}
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" || true
click 240 540  # Play
sleep 1
xdotool key --window "$window" 3  # the trap closes
sleep 9        # its lights, the results' pause, the texts sliding in
click 240 400  # the prompt: back to the title
sleep 1
xdotool key --window "$window" Escape  # the back key on the title ends the game
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
wait "$pid"
