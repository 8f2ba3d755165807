#!/usr/bin/env bash
# Lighthouse's mobile scores for the built site (bench/web/lighthouse.mjs), with Lighthouse from
# bench/web's lockfile driving Debian's Chromium. Builds the site if it is missing. A report:
# it fails only if the audit cannot run.  Usage: bench/web/lighthouse.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
gh_want=(checks nodejs)
source scripts/deps.sh

audit=bench/web
gh_npm_ci "$audit"
# The audit serves the site with the browser tests' helpers (tests/web/lib), which load their
# own packages.
gh_npm_ci tests/web
if [ ! -f build/web/site/index.html ]; then scripts/build-web.sh; fi
node "$audit/lighthouse.mjs" "${1:-3}"
