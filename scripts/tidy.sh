#!/usr/bin/env bash
# clang-tidy over the deterministic core (engine, platform, game), using the release build's
# compile commands. Prints the findings; exits non-zero when there are any, or when
# clang-tidy could not check a file.
set -euo pipefail
cd "$(dirname "$0")/.."
gh_want=(checks)
source scripts/deps.sh
# The core's sources as the build lists them (build/release/core-sources.txt).
[ -f build/release/compile_commands.json ] && [ -f build/release/core-sources.txt ] ||
  cmake --preset release >/dev/null
mapfile -t files <build/release/core-sources.txt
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
