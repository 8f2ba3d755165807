# What the desktop's tests in a real window share (sourced, with `game` set and `fail` defined
# by the test): a scratch folder `dir`, a virtual X display of their own (Xvfb) with SDL's dummy
# speaker, and the game started there; whatever they started stops when the test exits.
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

# Starts the virtual display (on a free number Xvfb picks) and points SDL at it.
open_display() {
  local log=$dir/xvfb.display
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$log" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$log" ] && break; sleep 0.1; done
  [ -s "$log" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -1 "$log")" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
}

# Starts the game with the given options and waits for its window (SDL then turns SIGTERM into
# the player's quit).
start() {
  "$game" "$@" >"$dir/out" 2>"$dir/err" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ghost Hunt$' | head -1)
  [ -n "$window" ] || { fail "no window for $*: $(cat "$dir/err")"; return 1; }
}
# Quits the game as a window manager's close would and gives its exit status.
quit() {
  kill -TERM "$pid"
  wait "$pid"
  local status=$?
  pid=""
  return $status
}
