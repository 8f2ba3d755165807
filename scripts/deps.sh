# Installs, once, the Debian packages a script needs. Sourced by ./run, ./test and the scripts.

# How many jobs a build, a test run or a pool of runs starts at once: $GH_JOBS when it is a
# positive number (on a shared machine, say GH_JOBS=8), otherwise one a processor.
gh_jobs() {
  if [[ ${GH_JOBS:-} =~ ^[1-9][0-9]*$ ]]; then echo "$GH_JOBS"; else nproc; fi
}

# The game's own build, all ./run needs to start the desktop game:
gh_packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev
  libsdl2-dev libsdl2-ttf-dev libpng-dev libsdl2-image-dev
  fonts-dejavu-core librsvg2-bin libgl1-mesa-dri libegl-mesa0)
# What a script wants beyond it, named in gh_want before sourcing: "web" (the web build:
# emscripten and the site's asset tools), "checks" (benchmarks, formatting, static analysis,
# the web site in headless Chromium, WebKitGTK under Xvfb and Firefox ESR, and the desktop game
# in a virtual display), "fuzz" (clang and its libFuzzer, for the fuzz targets), or packages by
# name (bench/pacing.sh: a virtual display).
for gh_wanted in ${gh_want[@]+"${gh_want[@]}"}; do
  case "$gh_wanted" in
    web) gh_packages+=(emscripten nodejs lame pngquant optipng python3-fonttools python3-brotli
      python3-numpy python3-pil) ;;
    checks) gh_packages+=(libbenchmark-dev clang-format clang-tidy chromium xvfb xauth xdotool
      webkit2gtk-driver firefox-esr) ;;
    fuzz) gh_packages+=(clang libclang-rt-14-dev) ;;
    *) gh_packages+=("$gh_wanted") ;;
  esac
done
gh_missing=()
for p in "${gh_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || gh_missing+=("$p")
done
if ((${#gh_missing[@]})); then
  echo "installing: ${gh_missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${gh_missing[@]}"
fi

# Installs a folder's Node packages from its lockfile, only when the lockfile changed since the
# last install (the browser tests and the page audit each keep their own).
gh_npm_ci() {
  local dir=$1
  if ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.installed-lock.json" 2>/dev/null; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    cp "$dir/package-lock.json" "$dir/node_modules/.installed-lock.json"
  fi
}

# Starts a virtual X display of its own for a script (Xvfb SCREEN_ARGS...): Xvfb takes a free
# display number itself (-displayfd), so runs at once never collide. Exports DISPLAY and leaves
# the server's process id in gh_xvfb_pid, for the caller to stop; fails when no display came
# up within 10 seconds.
gh_xvfb() {
  local answer display
  answer=$(mktemp)
  Xvfb -displayfd 3 "$@" -nolisten tcp 3>"$answer" 2>/dev/null &
  gh_xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$answer" ] && break; sleep 0.1; done
  display=$(head -1 "$answer")
  rm -f "$answer"
  [ -n "$display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$display"
}
