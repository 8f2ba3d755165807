"""What a first visit to the web site downloads: every file under SITE_DIR (the service worker
caches them all), compressed one by one as a server would send them, summed by part, beside
the goal of at most 500 KB gzipped (1 KB = 1000 bytes here).

  sprites  *.svg                      sounds  *.mp3 *.ogg *.opus *.m4a *.wav
  icons    *.png *.ico *.webp         fonts   *.woff2 *.woff *.ttf *.otf
  code     *.wasm and the JS beside a .wasm of the same name (its loader)
  page     everything else: html, css, the other JS, the service worker, manifests, assets.json

Usage: python3 bench/web/payload.py SITE_DIR   (brotli figures need Debian's python3-brotli,
       i.e. /usr/bin/python3)
"""
import os
import subprocess
import sys

try:
    import brotli
except ImportError:
    brotli = None

GOAL_KB = 500
PARTS = ["sprites", "sounds", "icons", "fonts", "code", "page"]
BY_EXT = {".svg": "sprites", ".mp3": "sounds", ".ogg": "sounds", ".opus": "sounds", ".m4a": "sounds",
          ".wav": "sounds", ".png": "icons", ".ico": "icons", ".webp": "icons", ".woff2": "fonts",
          ".woff": "fonts", ".ttf": "fonts", ".otf": "fonts", ".wasm": "code"}


def part_of(path, wasm_stems):
    stem, ext = os.path.splitext(path)
    if ext == ".js" and stem in wasm_stems:
        return "code"
    return BY_EXT.get(ext.lower(), "page")


def gzip9(data):
    return len(subprocess.run(["gzip", "-9", "-n", "-c"], input=data, capture_output=True, check=True).stdout)


def measure(site):
    files = sorted(os.path.join(d, f) for d, _, fs in os.walk(site) for f in fs)
    wasm_stems = {os.path.splitext(f)[0] for f in files if f.endswith(".wasm")}
    sums = {p: [0, 0, 0, 0] for p in PARTS}  # files, raw, gzip, brotli
    for path in files:
        with open(path, "rb") as f:
            data = f.read()
        s = sums[part_of(path, wasm_stems)]
        s[0] += 1
        s[1] += len(data)
        s[2] += gzip9(data)
        s[3] += len(brotli.compress(data, quality=11)) if brotli else 0
    return sums


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit(__doc__)
    sums = measure(sys.argv[1])
    kb = lambda n: f"{n / 1000:8.1f}"  # noqa: E731
    print(f"payload of {sys.argv[1]}  (KB = 1000 bytes)")
    print(f"{'part':8} {'files':>5} {'raw KB':>8} {'gzip -9':>8} {'brotli':>8}")
    for p in PARTS:
        n, raw, gz, br = sums[p]
        if not n:
            print(f"{p:8} {'absent':>5}")
            continue
        print(f"{p:8} {n:5d} {kb(raw)} {kb(gz)} {kb(br) if brotli else '     n/a'}")
    total = [sum(s[i] for s in sums.values()) for i in range(4)]
    verdict = "met" if total[2] <= GOAL_KB * 1000 else "NOT met"
    print(f"{'total':8} {total[0]:5d} {kb(total[1])} {kb(total[2])} {kb(total[3]) if brotli else '     n/a'}"
          f"   goal: at most {GOAL_KB} KB gzip -9: {verdict}")
    missing = [p for p in PARTS if not sums[p][0]]
    if missing:
        print(f"(no {', '.join(missing)} files here: the total covers only the parts present)")


if __name__ == "__main__":
    main()
