#!/usr/bin/env bash
# Fails when the core, the front-end layer or the simulator calls a platform transcendental
# function: those round differently from one C library to the next, and a replay must play
# identically on every build. The core's own are in src/engine/maths.h. Usage: scripts/check-core-maths.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
# The core's libraries and the simulator's, as the build lists them.
[ -f "$build/core-libraries.txt" ] || { echo "check-core-maths: $build is not configured" >&2; exit 1; }
mapfile -t libs <"$build/core-libraries.txt"
for lib in "${libs[@]}"; do
  [ -f "$lib" ] || { echo "check-core-maths: $lib not built" >&2; exit 1; }
done
names='sin|cos|tan|sincos|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|expm1|exp10|log|log2|log10|log1p|logb|pow|hypot|cbrt|erf|erfc|tgamma|lgamma'
found=$(nm -u "${libs[@]}" 2>/dev/null | awk '{print $NF}' | grep -xE "($names)[fl]?(_finite)?" | sort -u || true)
if [ -n "$found" ]; then
  echo "the core calls platform maths (use engine/maths.h instead): $found"
  exit 1
fi
echo "check-core-maths: no platform transcendental functions in the core, the front-end layer or the simulator"
