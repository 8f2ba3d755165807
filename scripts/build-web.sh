#!/usr/bin/env bash
# Builds the static web site into build/web/site: the game's wasm and its loader (the `web`
# preset), the page and its scripts, the assets (tools/web/build_assets.py), and a service
# worker that caches every file of this build under the build's content hash. Safe to run
# again. Serve the folder from any static host (HTTPS, or localhost).
set -euo pipefail
cd "$(dirname "$0")/.."
gh_want=(web)
source scripts/deps.sh
jobs=$(gh_jobs)

# The sound synthesiser is a native tool of the release build; so is the simulator, which tells
# the assets which pictures the title's first frame draws.
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs" --target gensound ghosthunt-sim
cmake --preset web >/dev/null
cmake --build build/web -j"$jobs" --target ghosthunt-web

site=build/web/site
page=src/app/web/site
rm -rf "$site"
mkdir -p "$site"
cp build/web/web-code/ghosthunt.js build/web/web-code/ghosthunt.wasm "$site"/
for f in "$page"/*; do
  [ "$(basename "$f")" = sw.js ] || cp "$f" "$site"/
done
GH_JOBS=$jobs /usr/bin/python3 tools/web/build_assets.py --out "$site" --gensound build/release/gensound \
  --sim build/release/ghosthunt-sim

# The manifest's icons, the font preloads, the loader's digests of its wasm and data, and the
# service worker's file list and version, from what is now in the folder.
python3 tools/web/finish_site.py "$site" "$page/sw.js"
