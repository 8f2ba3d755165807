#!/usr/bin/env bash
# scripts/check-temp-dirs.sh over a small repository per case: what it must refuse (a folder
# of one's own under the system's temporary folder, a fixed /tmp name, tracked or new) and what
# it must let be (the support library, mktemp, paths that only end in "tmp").
# Usage: check_temp_dirs_test.sh CHECK_SCRIPT
set -euo pipefail
check=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
n=0
# expect FILE TEXT [tracked|new]
expect() {
  local want=$1 file=$2 text=$3 how=${4:-tracked}
  n=$((n + 1))
  local repo=$scratch/repo$n
  mkdir -p "$repo/$(dirname "$file")"
  git -C "$repo" init -q
  printf '%s\n' "$text" >"$repo/$file"
  [ "$how" = new ] || git -C "$repo" add "$file"
  local got=refused
  "$check" "$repo" >"$scratch/out$n" 2>&1 && got=passed
  if [ "$got" != "$want" ]; then
    echo "FAIL: $file ($how) containing: $text -> $got, wanted $want"
    cat "$scratch/out$n"
    failures=$((failures + 1))
  fi
}
expect refused tests/a_test.cpp 'auto d = std::filesystem::temp_directory_path() / "x";'
expect refused tests/a_test.cpp 'const char* base = "/tmp";'
expect refused tests/b_test.cpp 'std::ofstream("/tmp/ghosthunt-records.ini");' new
expect refused scripts/x.sh 'out=${1:-/tmp/ghosthunt_art}'
expect refused scripts/y.sh 'mkdir -p /tmp/fixed'
expect refused tools/z.py "open('/tmp/list.txt', 'w')"
expect passed tests/support/scratch_dir.h 'auto base = std::filesystem::temp_directory_path();'
expect passed scripts/x.sh 'scratch=$(mktemp -d)'
expect passed scripts/x.sh 'out=$TMPDIR/tmpfile build/tmp/a "$dir"/tmpx ${dir}/tmp'
expect passed docs/notes.md 'tests never make a fixed /tmp name'
expect passed tests/c_test.cpp 'const auto d = testing_support::ScratchDir(); // was /tmpfs-free'
echo "$n cases, $failures failed"
exit $((failures > 0))
