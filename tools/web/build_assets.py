"""Makes the web site's assets from the game's sources, and assets.json, the one file the page
reads to know them:
  sprites/*.svg  every sprite frame of the manifest, text as outlines, minified (the title's
                 with their blurs baked in, the frames its first frame draws in one sheet)
  fonts/*.woff2  printable-ASCII subsets of the manifest's fonts
  sounds/*.mp3   every sound, synthesised by gensound (loops as three cycles)
  icons/*.png    the home-screen icons
and in assets.json, besides every file's particulars, the sprite frames the title's first frame
draws ("firstFrame", [name, frame] pairs), which the page loads before any other, and that
frame's draw list for a player without records ("firstFrameDraw", as the simulator dumps it),
which the page draws before the game's code is in.

Usage: /usr/bin/python3 tools/web/build_assets.py --out DIR --gensound PATH_TO_gensound [--sim PATH_TO_ghosthunt-sim]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_fonts  # noqa: E402
import build_sprites  # noqa: E402
import encode_sounds  # noqa: E402
import make_icons  # noqa: E402
import manifest  # noqa: E402


def first_frame(sim):
    """The game's first frame for a player without records, as the simulator plays it: its draw
    list, and the sprite frames it draws as [name, frame] pairs in order."""
    out = subprocess.run([sim, "--seed", "1"], input="frames 1\ndump draw\nquit\n", text=True,
                         check=True, capture_output=True).stdout
    draw = [op for line in out.splitlines() for op in json.loads(line).get("draw", [])]
    frames = []
    for op in draw:
        if op.get("op") == "sprite" and [op["sprite"], op["frame"]] not in frames:
            frames.append([op["sprite"], op["frame"]])
    return draw, frames


def build(out_dir, gensound, sim=None):
    m = manifest.read()
    os.makedirs(out_dir, exist_ok=True)
    first_draw, first = first_frame(sim) if sim else (None, None)
    unknown = [n for n, _ in first or [] if n not in m["sprites"]]
    if unknown:
        raise ValueError(f"the first frame draws sprites the manifest lacks: {unknown}")
    with tempfile.TemporaryDirectory() as wav_dir, concurrent.futures.ThreadPoolExecutor(3) as pool:
        subprocess.run([gensound, wav_dir], check=True, stdout=subprocess.DEVNULL)
        sounds = pool.submit(encode_sounds.build, wav_dir, out_dir, m["sounds"])
        icons = pool.submit(make_icons.build, out_dir)
        assets = {
            # The title's own pictures come without filters for the browser to run.
            "sprites": build_sprites.build(out_dir, m["sprites"], baked={n for n, _ in first or []},
                                           together=first or ()),
            "fonts": build_fonts.build(out_dir, m["fonts"]),
            "sounds": sounds.result(),
            "icons": icons.result(),
        }
    if first is not None:
        assets["firstFrame"] = first
        # Drawn by the page from here while the game's code is still on its way (first.js).
        assets["firstFrameDraw"] = first_draw
    with open(os.path.join(out_dir, "assets.json"), "w", encoding="utf-8") as f:
        json.dump(assets, f, separators=(",", ":"))
        f.write("\n")
    return assets


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True, help="the site's assets folder")
    ap.add_argument("--gensound", required=True, help="the sound synthesiser (build/release/gensound)")
    ap.add_argument("--sim", help="the simulator (build/release/ghosthunt-sim), to list the first frame's sprites")
    args = ap.parse_args()
    build(args.out, args.gensound, args.sim)


if __name__ == "__main__":
    main()
