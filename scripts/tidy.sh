#!/usr/bin/env bash
# clang-tidy over the deterministic core (engine, platform, game), using the release build's
# compile commands. Prints the findings; exits non-zero when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/release/compile_commands.json ] || cmake --preset release >/dev/null
out=$(git ls-files 'src/engine/*.cpp' 'src/platform/*.cpp' 'src/game/*.cpp' |
  xargs -P "$(nproc)" -n 4 clang-tidy -p build/release --quiet 2>/dev/null |
  grep -E "warning:|error:" | sort -u || true)
if [ -n "$out" ]; then
  echo "$out"
  exit 1
fi
echo "clang-tidy: no findings in the core"
