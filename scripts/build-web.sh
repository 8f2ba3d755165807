#!/usr/bin/env bash
# Builds the static web site into build/web/site: the game's wasm and its loader (the `web`
# preset), the page and its scripts, the assets (tools/web/build_assets.py), and a service
# worker that caches every file of this build under the build's content hash. Safe to run
# again. Serve the folder from any static host (HTTPS, or localhost).
set -euo pipefail
cd "$(dirname "$0")/.."
gh_want=(web)
source scripts/deps.sh
jobs=${GH_JOBS:-6}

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
/usr/bin/python3 tools/web/build_assets.py --out "$site" --gensound build/release/gensound \
  --sim build/release/ghosthunt-sim

# The web app manifest takes its icons from the assets; the page asks for the fonts with the
# page itself (the title's first frame waits on them); the service worker takes its file list
# and version from what is now in the folder.
python3 - "$site" "$page/sw.js" <<'PY'
import hashlib, json, os, sys
site, sw_template = sys.argv[1], sys.argv[2]
assets = json.load(open(os.path.join(site, "assets.json")))
manifest_path = os.path.join(site, "manifest.webmanifest")
manifest = json.load(open(manifest_path))
manifest["icons"] = assets.get("icons", [])
with open(manifest_path, "w") as f:
    json.dump(manifest, f, indent=2)
    f.write("\n")
index_path = os.path.join(site, "index.html")
index = open(index_path).read()
preloads = "".join(
    f'<link rel="preload" href="{f["file"]}" as="font" type="font/woff2" crossorigin>\n'
    for f in {f["file"]: f for f in assets.get("fonts", {}).values()}.values())
index = index.replace('<link rel="stylesheet"', preloads + '<link rel="stylesheet"', 1)
with open(index_path, "w") as f:
    f.write(index)
files = []
for root, _, names in os.walk(site):
    for name in names:
        rel = os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/")
        if rel != "sw.js":
            files.append(rel)
files.sort()
digest = hashlib.sha256()
for rel in files:
    digest.update(rel.encode() + b"\0")
    with open(os.path.join(site, rel), "rb") as f:
        digest.update(hashlib.sha256(f.read()).digest())
version = digest.hexdigest()[:16]
text = open(sw_template).read()
text = text.replace("@GH_SITE_HASH@", version).replace("@GH_SITE_FILES@", json.dumps(["./"] + files, indent=0))
with open(os.path.join(site, "sw.js"), "w") as f:
    f.write(text)
print(f"web site: {site} ({len(files) + 1} files, version {version})")
PY
