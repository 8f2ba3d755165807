#!/usr/bin/env bash
# Builds the web preset and checks that the web build's core plays the same game as the
# native one, under Node: the core's unit and scenario tests built for wasm must pass; every
# tests/replays/*.sim played by the wasm simulator must answer exactly its .expected file (the
# same files the native build checks); the core's maths and number text must digest to the
# same figures as the native build's.
# Usage: scripts/web-core-tests.sh [NATIVE_BUILD_DIR]   (default build/release, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
gh_want=(web)
source scripts/deps.sh
native=${1:-build/release}
cmake --preset web >/dev/null
cmake --build --preset web -j"$(gh_jobs)"
cmake --build --preset web -j"$(gh_jobs)" --target ghosthunt-web-tests
sim=build/web/ghosthunt-sim.js
out=$(mktemp)
trap 'rm -f "$out" "$out.native"' EXIT
status=0
if node build/web/ghosthunt-web-tests.js >"$out" 2>&1; then
  echo "web unit tests: $(grep -E '^\[  PASSED  \]' "$out")"
else
  grep -E '^\[  FAILED  \]|Failure' "$out" >&2 || tail -20 "$out" >&2
  echo "web unit tests failed" >&2
  status=1
fi
for script in tests/replays/*.sim; do
  expected=${script%.sim}.expected
  seed=$(sed -n '1s/^# seed \([0-9]*\)$/\1/p' "$script")
  if [ -z "$seed" ]; then
    echo "$script: the first line must be '# seed N'" >&2
    status=1
    continue
  fi
  if node "$sim" --seed "$seed" --script "$script" >"$out" && cmp -s "$out" "$expected"; then
    echo "web replay $(basename "$script" .sim): same answers as $expected"
  else
    echo "web replay $(basename "$script" .sim): answers differ from $expected" >&2
    cmp "$out" "$expected" >&2 || true
    status=1
  fi
done
node build/web/maths_digest.js >"$out"
"$native/test-tools/maths_digest" >"$out.native"
if cmp -s "$out" "$out.native"; then
  echo "web maths digest: same as the native build's ($(wc -l <"$out") lines)"
else
  echo "web maths digest differs from the native build's:" >&2
  diff "$out" "$out.native" >&2 || true
  status=1
fi
echo "web simulator: $(stat -c %s "$sim") bytes ($sim, wasm inside)"
exit $status
