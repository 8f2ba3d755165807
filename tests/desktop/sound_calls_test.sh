#!/usr/bin/env bash
# A desktop session and its replay make the same sound calls: the game is played in a real
# window on a virtual X display (Xvfb) with SDL's dummy speaker, which plays in real time,
# through the search into the blaster (the debug key 1) and a few bursts of fire, recorded with
# --record and its sound calls logged with --sound-log; the simulator then replays the
# recording, and its sound calls, frame for frame, must be the session's.
#   tests/desktop/sound_calls_test.sh GHOSTHUNT GHOSTHUNT_SIM
set -uo pipefail
game=${1:?usage: sound_calls_test.sh GHOSTHUNT GHOSTHUNT_SIM}
sim=${2:?usage: sound_calls_test.sh GHOSTHUNT GHOSTHUNT_SIM}
fail() {
  echo "FAIL: $*"
  exit 1
}
source "$(dirname "$0")/window_test_lib.sh"
open_display

printf '[save1]\ntotalghosts=2\n' >"$dir/recordes.ini"
start --seed 7 --debug-keys --records "$dir/recordes.ini" --record "$dir/session.sim" \
  --sound-log "$dir/session.sounds"
xdotool windowsize --sync "$window" 480 800
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 1
# The window is the play area (480 x 800): Play, then straight to the blaster.
xdotool mousemove --window "$window" 240 540 click 1
sleep 1.5
xdotool key 1
sleep 3  # the ghost comes in; the blaster cannot fire until it has
xdotool mousemove --window "$window" 240 250
# Bursts long and short: the ignition (a second long) dying into the steady hum, and cut short.
for hold in 2.5 0.4 1.2 0.1 3; do
  xdotool mousedown 1
  sleep "$hold"
  xdotool mouseup 1
  sleep 0.6
done
quit
status=$?
[ "$status" = 0 ] || fail "the game exited with status $status: $(cat "$dir/err")"

for sound in snd_nblasterstart snd_nutronacomintro snd_nblasterrun; do
  grep -q " play $sound " "$dir/session.sounds" || fail "the session never played $sound: $(cat "$dir/session.sounds")"
done

# The replay's sound calls in the session log's own form.
{ cat "$dir/session.sim"; echo "dump events"; } >"$dir/replay.sim"
"$sim" --script "$dir/replay.sim" >"$dir/replay.json" 2>"$dir/replay.err" || fail "the replay failed: $(cat "$dir/replay.err")"
[ "$(wc -l <"$dir/replay.json")" = 1 ] || fail "the replay answered more than its dump: $(head -3 "$dir/replay.json")"
grep -q '"dropped"' "$dir/replay.json" && fail "the replay's events overflowed its log"
grep -oE '\{"op":"sound(_stop)?"[^}]*\}' "$dir/replay.json" |
  sed -E -e 's/^\{"op":"sound","sound":"([^"]*)","loop":true,"frame":([0-9]+)\}$/\2 play \1 loop/' \
    -e 's/^\{"op":"sound","sound":"([^"]*)","loop":false,"frame":([0-9]+)\}$/\2 play \1 once/' \
    -e 's/^\{"op":"sound_stop","sound":"([^"]*)","frame":([0-9]+)\}$/\2 stop \1/' >"$dir/replay.sounds"

if ! diff "$dir/session.sounds" "$dir/replay.sounds" >"$dir/diff"; then
  echo "FAIL: the replay's sound calls differ from the session's (< session, > replay):"
  head -40 "$dir/diff"
  exit 1
fi
echo "sound calls: the session and its replay made the same $(wc -l <"$dir/session.sounds") calls"
