#!/usr/bin/env bash
# The desktop game started as a player starts it: what it refuses before writing anything,
# a recording that cannot be written, and a window grown past what it presents at, in a real
# window on a virtual X display (Xvfb).
#   tests/desktop/command_line_test.sh GHOSTHUNT
set -uo pipefail
game=${1:?usage: command_line_test.sh GHOSTHUNT}
source "$(dirname "$0")/window_test_lib.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
records='[save1]
besttimeini=900
rbtmil=3
rbtsec=4
rbtmin=0
totalghosts=7'

# --- refused before anything is written (exit 2, as a bad option) ----------------------------
# name | arguments (FILE stands for the records file, DIR for the folder) | what it says
while IFS='|' read -r name args says; do
  rm -rf "$dir/case" && mkdir "$dir/case"
  printf '%s\n' "$records" >"$dir/case/recordes.ini"
  printf '%s\n' "$records" >"$dir/case/s.sim.records.ini"  # a recording's own copy
  ln -s recordes.ini "$dir/case/link.ini"
  before=$(ls -l --time-style=+%s.%N "$dir/case" | sort)
  read -ra argv <<<"${args//DIR/$dir/case}"
  SDL_AUDIODRIVER=dummy "$game" "${argv[@]}" >"$dir/out" 2>"$dir/err"
  status=$?
  [ "$status" = 2 ] || fail "$name: exit $status, not 2"
  grep -q -- "$says" "$dir/err" || fail "$name: says '$(cat "$dir/err")', not '$says'"
  [ "$(ls -l --time-style=+%s.%N "$dir/case" | sort)" = "$before" ] || fail "$name: the folder changed"
  for kept in recordes.ini s.sim.records.ini; do
    [ "$(cat "$dir/case/$kept")" = "$records" ] || fail "$name: $kept changed"
  done
done <<'EOF'
recording on the records|--record DIR/recordes.ini --records DIR/recordes.ini|is the records file
recording on a link to them|--record DIR/link.ini --records DIR/recordes.ini|is the records file
copy named as the records|--record DIR/s.sim --records DIR/s.sim.records.ini|which is the records file itself
a picture under a pixel|--script DIR/recordes.ini --screenshot DIR/shot.png --scale 0.001|a pixel wide
EOF

# --- in a window ----------------------------------------------------------------------------
open_display

printf '%s\n' "$records" >"$dir/recordes.ini"
if start --record /dev/full --records "$dir/recordes.ini"; then
  quit
  status=$?
  [ "$status" = 1 ] || fail "a recording on a full disk: exit $status, not 1"
  grep -q "the recording /dev/full could not be written" "$dir/err" ||
    fail "a recording on a full disk: says '$(cat "$dir/err")'"
  [ "$(cat "$dir/recordes.ini")" = "$records" ] || fail "a recording on a full disk: the records changed"
fi

# A window manager may grant any size: at 65535 pixels a side a present would crash the
# software GL. The game goes on (and quits cleanly) until the window is back within its size.
if start --records "$dir/recordes.ini"; then
  xdotool windowsize "$window" 65535 65535
  for _ in $(seq 50); do
    xdotool getwindowgeometry "$window" | grep -q 'Geometry: 65535x65535' && break
    sleep 0.1
  done
  xdotool getwindowgeometry "$window" | grep -q 'Geometry: 65535x65535' || fail "the window did not grow"
  sleep 2  # some sixty passes of the game's loop at that size
  kill -0 "$pid" 2>/dev/null || fail "the game died in a window of 65535 x 65535: $(cat "$dir/err")"
  xdotool windowsize "$window" 480 800
  sleep 0.5
  quit
  status=$?
  [ "$status" = 0 ] || fail "after a huge window: exit $status, not 0: $(cat "$dir/err")"
fi

[ "$failures" = 0 ] && echo "command line: all cases pass"
exit $((failures > 0))
