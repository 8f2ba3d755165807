#!/usr/bin/env bash
# The browser tests: the web site played in headless Chromium as a phone would play it, checked
# against the native simulator and the desktop's offscreen screenshots, and the suite's core
# checks in WebKitGTK (WebKitWebDriver under Xvfb) and Firefox ESR (WebDriver BiDi) too. Builds
# what they need (the site, the release build) and installs their Node packages from the lockfile.
set -euo pipefail
cd "$(dirname "$0")/.."
gh_want=(web checks)
source scripts/deps.sh

web=tests/web
gh_npm_ci "$web"

# The desktop build draws the screenshots the page is compared with; the simulator replays
# what the page played.
cmake --preset release >/dev/null
cmake --build --preset release -j"$(gh_jobs)" >/dev/null

# The site, when it is missing or older than anything it is made from.
stamp=build/web/site/sw.js
if [ ! -f "$stamp" ] || [ -n "$(find src assets tools/web cmake CMakeLists.txt CMakePresets.json \
    scripts/build-web.sh -newer "$stamp" -print -quit 2>/dev/null)" ]; then
  scripts/build-web.sh
fi

echo "== web (Chromium; the core in WebKitGTK and Firefox ESR) =="
# Three test files at once at the most (each drives its own browsers), fewer when gh_jobs says so.
files_at_once=$(gh_jobs)
((files_at_once <= 3)) || files_at_once=3
cd "$web"
# The dots, then each engine's run time and every check an engine skipped, with its reason.
node --test --test-reporter=dot --test-reporter-destination=stdout \
  --test-reporter=./lib/engines_reporter.mjs --test-reporter-destination=stdout \
  --test-concurrency="$files_at_once" ./*.test.mjs
