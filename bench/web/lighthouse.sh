#!/usr/bin/env bash
# Lighthouse's scores for the web site (accessibility, best practices, SEO, performance) beside
# their goals, with every audit that did not pass; it asserts nothing. Builds the site when it is
# missing and installs Lighthouse from the committed lockfile.
#   bench/web/lighthouse.sh [SITE_DIR] [CATEGORY...]
set -euo pipefail
cd "$(dirname "$0")/../.."
gh_want=(web checks)
source scripts/deps.sh

dir=bench/web/lighthouse
if ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.installed-lock.json" 2>/dev/null; then
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$dir/package-lock.json" "$dir/node_modules/.installed-lock.json"
fi
if [ $# -eq 0 ] && [ ! -f build/web/site/index.html ]; then scripts/build-web.sh; fi
node "$dir/audit.mjs" "$@"
