#!/usr/bin/env bash
# Runs one fuzz target over its committed corpus and then a fixed number of fresh inputs
# (the same ones every time), without adding anything to the corpus.
# Usage: run_corpus.sh TARGET CORPUS RUNS
set -euo pipefail
target=$1 corpus=$2 runs=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$target" -runs="$runs" -seed=1 -artifact_prefix="$(dirname "$target")/" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
  -print_final_stats=1 "$scratch" "$corpus" 2>"$scratch.log" || {
  cat "$scratch.log" >&2
  rm -f "$scratch.log"
  exit 1
}
grep -E "stat::number_of_executed_units|Done" "$scratch.log" || true
rm -f "$scratch.log"
