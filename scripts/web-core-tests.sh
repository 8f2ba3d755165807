#!/usr/bin/env bash
# Builds the web preset and checks that the web build's core plays the same game as the
# native one, under Node: `ctest --preset web` (cmake/web-tests.cmake) runs the core's unit and
# scenario tests built for wasm, every tests/replays/*.sim played by the wasm simulator through
# the same check as the native build's, and the core's maths and number text digested to the
# same figures as the native build's.
# Usage: scripts/web-core-tests.sh [NATIVE_BUILD_DIR]   (default build/release, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
gh_want=(web)
source scripts/deps.sh
native=$(realpath "${1:-build/release}")
jobs=$(gh_jobs)
cmake --preset web -DGH_NATIVE_BUILD="$native" >/dev/null
cmake --build --preset web -j"$jobs"
cmake --build --preset web -j"$jobs" --target ghosthunt-web-tests
ctest --preset web -j"$jobs"
sim=build/web/ghosthunt-sim.js
echo "web simulator: $(stat -c %s "$sim") bytes ($sim, wasm inside)"
