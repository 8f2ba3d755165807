"""Finishes a laid-out web site folder so that its files hold together as one build:
  manifest.webmanifest  takes its icons from assets.json
  index.html            carries the title's part of assets.json (the first frame draws from it
                        before assets.json is in) and asks for the title's pictures, the fonts
                        and every module the scripts import with the page itself (the title's
                        first frame waits on them)
  ghosthunt.js          carries the SHA-256 digests of the wasm and of assets.json it was built
                        with, so the page never runs this loader with another build's wasm
  sw.js                 the service worker, from its template: this build's version (a hash of
                        every file) and every file with its digest, sounds marked optional

Safe to run again on a finished folder (the tests finish a copy with a second build's code).

Usage: python3 tools/web/finish_site.py SITE_DIR SW_TEMPLATE
"""
import base64
import hashlib
import json
import os
import re
import sys

LOADER = "ghosthunt.js"
# Files the game plays without: one missing on the server does not keep the offline copy from
# installing.
OPTIONAL_DIRS = ("sounds/",)
DIGESTS_MARK = "// The build this loader belongs with"


def sri(data):
    return "sha256-" + base64.b64encode(hashlib.sha256(data).digest()).decode()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_text(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def finish_manifest(site, assets):
    path = os.path.join(site, "manifest.webmanifest")
    manifest = json.loads(read(path))
    manifest["icons"] = assets.get("icons", [])
    write_text(path, json.dumps(manifest, indent=2) + "\n")


# The modules the page's scripts import, found in their import lines (every one of them a
# relative path, as the site's scripts are written).
IMPORT_LINE = re.compile(r"^import [^;]*? from '\./([^']+)';", re.M)
ENTRY_SCRIPT = re.compile(r'<script type="module"[^>]* src="([^"]+)"></script>\n')
# Marks the lines finish_index writes after the page's own scripts (so that it can run again).
AHEAD_MARK = "<!-- asked for with the page (finish_site.py): -->\n"


def imported_modules(site, entries):
    """Every module the entry scripts import, directly or not, nearest first; not the entries."""
    seen, order, queue = set(entries), [], list(entries)
    while queue:
        with open(os.path.join(site, queue.pop(0)), encoding="utf-8") as f:
            for name in IMPORT_LINE.findall(f.read()):
                if name not in seen:
                    seen.add(name)
                    order.append(name)
                    queue.append(name)
    return order


# The page's copy of what the title's first frame needs from assets.json (first.js), and its end.
FIRST_FRAME_OPEN = '<script type="application/json" id="first-frame">'
FIRST_FRAME_CLOSE = "</script>\n"


def first_frame_data(assets):
    """The title's first frame's part of assets.json, as the page carries it: the frames it draws,
    its draw list, the fonts and those frames' sprites; nothing markup could read in it."""
    first = assets.get("firstFrame") or []
    sprites = assets.get("sprites", {})
    data = {"firstFrame": first, "firstFrameDraw": assets.get("firstFrameDraw"), "fonts": assets.get("fonts", {}),
            "sprites": {name: sprites[name] for name in dict.fromkeys(n for n, _ in first) if name in sprites}}
    text = json.dumps(data, separators=(",", ":"))
    return text.replace("<", "\\u003c").replace(">", "\\u003e").replace("&", "\\u0026")


def finish_index(site, assets):
    path = os.path.join(site, "index.html")
    index = read(path).decode()
    index = re.sub(re.escape(FIRST_FRAME_OPEN) + r".*?" + re.escape(FIRST_FRAME_CLOSE), "", index, flags=re.S)
    if assets.get("firstFrameDraw") is not None:
        # In the page's head, ahead of its scripts: there before they run.
        index = index.replace('<link rel="stylesheet"',
                              FIRST_FRAME_OPEN + first_frame_data(assets) + FIRST_FRAME_CLOSE + '<link rel="stylesheet"', 1)
    index = re.sub(r'<link rel="preload" href="[^"]*" as="(font|image)"[^>]*>\n', "", index)
    index = re.sub(re.escape(AHEAD_MARK) + r"(<(script|link) [^\n]*\n)*", "", index)
    # The title's pictures first: their file (one sheet) is read on the page's main thread as it
    # arrives, and then its own pictures inside it come in one after another, while the page
    # would otherwise only wait for its scripts; the first frame waits on them.
    sprites = assets.get("sprites", {})
    preloads = "".join(f'<link rel="preload" href="{p}" as="image">\n' for p in dict.fromkeys(
        sprites[name]["files"][frame] for name, frame in assets.get("firstFrame", []) if name in sprites))
    preloads += "".join(
        f'<link rel="preload" href="{f["file"]}" as="font" type="font/woff2" crossorigin>\n'
        for f in {f["file"]: f for f in assets.get("fonts", {}).values()}.values())
    index = index.replace('<link rel="stylesheet"', preloads + '<link rel="stylesheet"', 1)
    # Every module the scripts import, as a script of the page's own: all are asked for at once,
    # not level by level as the browser finds each module's imports (the modules only define
    # things, so running one early changes nothing). Script tags, not preloads: WebKit reuses a
    # preloaded script without asking the server again on a reload.
    scripts = list(ENTRY_SCRIPT.finditer(index))
    ahead = "".join(f'<script type="module" async src="{m}"></script>\n'
                    for m in imported_modules(site, [s.group(1) for s in scripts]))
    end = scripts[-1].end()
    index = index[:end] + AHEAD_MARK + ahead + index[end:]
    write_text(path, index)


def finish_loader(site, assets):
    path = os.path.join(site, LOADER)
    text = read(path).decode()
    text = text.split("\n" + DIGESTS_MARK, 1)[0].rstrip("\n") + "\n"
    text += (f"{DIGESTS_MARK} (SHA-256, as fetch()'s integrity option takes them):\n"
             f'export const wasmIntegrity = "{sri(read(os.path.join(site, "ghosthunt.wasm")))}";\n'
             f'export const assetsIntegrity = "{sri(read(os.path.join(site, "assets.json")))}";\n'
             # The page's copy of the title's part of assets.json (finish_index).
             f'export const firstFrameIntegrity = "{sri(first_frame_data(assets).encode())}";\n')
    write_text(path, text)


def site_files(site):
    files = []
    for root, _, names in os.walk(site):
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/")
            # The worker itself, and index.html, which the worker keeps as the page "./".
            if rel not in ("sw.js", "index.html"):
                files.append(rel)
    return sorted(files)


def finish_worker(site, template):
    files = site_files(site)
    digest = hashlib.sha256()
    # The page itself: some hosts rewrite HTML (injected snippets), so its digest is not insisted on.
    entries = [{"url": "./", "sha256": sri(read(os.path.join(site, "index.html"))), "loose": True}]
    digest.update(b"./\0" + hashlib.sha256(read(os.path.join(site, "index.html"))).digest())
    for rel in files:
        data = read(os.path.join(site, rel))
        digest.update(rel.encode() + b"\0" + hashlib.sha256(data).digest())
        entry = {"url": rel, "sha256": sri(data)}
        if rel.startswith(OPTIONAL_DIRS):
            entry["optional"] = True
        entries.append(entry)
    # The worker's own code is part of the version: a new worker never writes into the cache the
    # running one serves from.
    template_text = read(template)
    digest.update(b"sw.js\0" + hashlib.sha256(template_text).digest())
    version = digest.hexdigest()[:16]
    listing = "[\n" + ",\n".join(json.dumps(e, separators=(",", ":")) for e in entries) + "\n]"
    text = template_text.decode()
    text = text.replace("@GH_SITE_HASH@", version).replace("@GH_SITE_FILES@", listing)
    write_text(os.path.join(site, "sw.js"), text)
    return version, len(entries)


def finish(site, template):
    assets = json.loads(read(os.path.join(site, "assets.json")))
    finish_manifest(site, assets)
    finish_index(site, assets)
    finish_loader(site, assets)
    return finish_worker(site, template)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    site, template = sys.argv[1], sys.argv[2]
    version, count = finish(site, template)
    print(f"web site: {site} ({count} files, version {version})")


if __name__ == "__main__":
    main()
