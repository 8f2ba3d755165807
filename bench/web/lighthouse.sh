#!/usr/bin/env bash
# Lighthouse's mobile scores for the built site (bench/web/lighthouse.mjs), with Lighthouse from
# bench/web's lockfile driving Debian's Chromium. Builds the site if it is missing. A report:
# it fails only if the audit cannot run.  Usage: bench/web/lighthouse.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
gh_want=(checks nodejs)
source scripts/deps.sh

audit=bench/web
# npm ci only when the lockfile changed since the last install.
if ! cmp -s "$audit/package-lock.json" "$audit/node_modules/.installed-lock.json" 2>/dev/null; then
  (cd "$audit" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$audit/package-lock.json" "$audit/node_modules/.installed-lock.json"
fi
if [ ! -f build/web/site/index.html ]; then scripts/build-web.sh; fi
node "$audit/lighthouse.mjs" "${1:-3}"
