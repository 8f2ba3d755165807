#!/usr/bin/env bash
# clang-tidy over the deterministic core (engine, platform, game), using the release build's
# compile commands. Prints the findings; exits non-zero when there are any, or when
# clang-tidy could not check a file.
set -euo pipefail
cd "$(dirname "$0")/.."
gh_want=(checks)
source scripts/deps.sh
[ -f build/release/compile_commands.json ] || cmake --preset release >/dev/null
mapfile -t files < <(git ls-files 'src/engine/*.cpp' 'src/platform/*.cpp' 'src/game/*.cpp' \
  2>/dev/null || find src/engine src/platform src/game -name '*.cpp')
if ((${#files[@]} == 0)); then
  echo "clang-tidy: no core files found" >&2
  exit 1
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${files[@]}" |
  xargs -P "$(gh_jobs)" -n 4 clang-tidy -p build/release --quiet >"$log" 2>/dev/null || status=$?
out=$(grep -E "warning:|error:" "$log" | sort -u || true)
if [ -n "$out" ]; then
  echo "$out"
  exit 1
fi
if ((status != 0)); then
  echo "clang-tidy: could not check every file (exit status $status)" >&2
  exit 1
fi
echo "clang-tidy: no findings in ${#files[@]} core files"
