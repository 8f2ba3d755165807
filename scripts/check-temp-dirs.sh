#!/usr/bin/env bash
# Fails when a file makes a temporary folder or file of its own: std::filesystem's
# temp_directory_path() or a fixed name under /tmp. Two test runs at once on one machine would
# share it and trip over each other. Tests take a fresh folder from tests/support/scratch_dir.h;
# scripts use mktemp -d.
# Usage: scripts/check-temp-dirs.sh [REPO_DIR]   (default: this repository)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
# The tracked files and the new ones not yet added, apart from the support library, this check
# and its test and the notes (which name what it refuses), and the package lockfile.
pattern='temp_directory_path|(^|[^[:alnum:]_./$}])/tmp([/"'"'"'[:space:]:]|$)'
if found=$(git grep -n -I -E --untracked "$pattern" -- . ':!tests/support/' \
  ':!scripts/check-temp-dirs.sh' ':!tests/tools/check_temp_dirs_test.sh' ':!**/package-lock.json' \
  ':!*.md'); then
  echo "a temporary folder made outside tests/support (use testing_support::ScratchDir, or mktemp -d in scripts):"
  sed 's/^/  /' <<<"$found"
  exit 1
fi
echo "temporary folders: all from tests/support or mktemp"
