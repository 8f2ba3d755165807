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
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps.sh installs it)"; exit 1; }
done
dir=$(mktemp -d)
pid=""
xvfb=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$dir/display")" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11

printf '[save1]\ntotalghosts=2\n' >"$dir/recordes.ini"
"$game" --seed 7 --debug-keys --records "$dir/recordes.ini" --record "$dir/session.sim" \
  --sound-log "$dir/session.sounds" >"$dir/out" 2>"$dir/err" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ghost Hunt$' | head -1)
[ -n "$window" ] || fail "no window: $(cat "$dir/err")"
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
kill -TERM "$pid"
wait "$pid"
status=$?
pid=""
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
