"""Writes the site's sprite SVGs: every frame the manifest names, its text turned into
outlines and its markup minified, and for the pictures the title's first frame shows, their
blurred glows baked into small pictures (svg_bake_blurs: the browser's filters would hold the
first frame back) and the frames it draws put together in one sheet (svg_sheet: one document
for the browser to read, not one a picture); and where each frame's visible part lies, so the
page need not look for it pixel by pixel before it can show a picture.

Usage: build_sprites.py OUT_DIR   (writes OUT_DIR/sprites/*.svg)
"""
import concurrent.futures
import io
import math
import os
import subprocess
import sys

import numpy
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402
from jobs import jobs  # noqa: E402
from svg_bake_blurs import bake_svg  # noqa: E402
from svg_minify import minify  # noqa: E402
from svg_sheet import sheet  # noqa: E402
from svg_text_to_paths import convert_svg  # noqa: E402

SPRITE_DIR = os.path.join(manifest.ROOT, "assets", "sprites")
# The title's first frame's pictures, together (see build).
TITLE_SHEET = "sprites/title.svg"


def web_svg(svg_text, bake=False):
    svg = convert_svg(svg_text)
    return minify(bake_svg(svg) if bake else svg)


# The frames are drawn this many pixels a play unit to find their boxes: fine enough that a box
# rounded outwards to whole pixels at this scale holds everything a browser draws at its own.
BOX_ZOOM = 4
# Added round each box, in play units: browsers smooth edges a little differently from librsvg.
BOX_MARGIN = 1


def visible_box(svg_path, width, height):
    """[x, y, w, h, opaque] in play units: the box holding every pixel of the frame that shows
    when drawn at the manifest's size (BOX_MARGIN wider, within the picture), and 1 if every
    pixel of the picture is fully opaque; None if nothing shows."""
    pw, ph = math.ceil(width * BOX_ZOOM), math.ceil(height * BOX_ZOOM)
    png = subprocess.run(["rsvg-convert", "-w", str(pw), "-h", str(ph), svg_path],
                         check=True, capture_output=True).stdout
    img = Image.open(io.BytesIO(png)).convert("RGBA")
    if img.size != (pw, ph):
        img = img.resize((pw, ph))
    alpha = numpy.asarray(img)[:, :, 3]
    rows, cols = numpy.nonzero(alpha.any(axis=1))[0], numpy.nonzero(alpha.any(axis=0))[0]
    if rows.size == 0:
        return None
    kx, ky = width / pw, height / ph
    x0 = max(0.0, cols[0] * kx - BOX_MARGIN)
    y0 = max(0.0, rows[0] * ky - BOX_MARGIN)
    x1 = min(float(width), (cols[-1] + 1) * kx + BOX_MARGIN)
    y1 = min(float(height), (rows[-1] + 1) * ky + BOX_MARGIN)
    opaque = 1 if bool((alpha == 255).all()) else 0
    r = lambda v: round(v, 3)  # noqa: E731
    return [r(x0), r(y0), r(x1 - x0), r(y1 - y0), opaque]


def write_svg(text, out, bake):
    with open(out, "w", encoding="utf-8") as f:
        f.write(web_svg(text, bake))


def frame_files(name, frames):
    """A sprite's picture files, relative to the assets folder."""
    if frames == 1:
        return [f"sprites/{name}.svg"]
    return [f"sprites/{name}_{i}.svg" for i in range(frames)]


def build(out_dir, sprites, baked=(), together=()):
    """Writes every sprite's frames, those of the sprites named in `baked` with their blurs
    baked, and the [name, frame] pairs in `together` into one sheet (TITLE_SHEET) instead of
    files of their own; returns the assets.json 'sprites' entries, each frame's visible box among
    them ('boxes', one a frame: see visible_box), and for a sprite with frames in the sheet,
    where each frame's picture lies in its file ('at', one a frame: [x, y] in play units, or
    null where the frame has its file to itself)."""
    os.makedirs(os.path.join(out_dir, "sprites"), exist_ok=True)
    entries = {}
    with concurrent.futures.ThreadPoolExecutor(jobs()) as pool:
        pending = {}
        pending_svgs = []
        for name, s in sprites.items():
            files = frame_files(name, s["frames"])
            for rel in files:
                src = os.path.join(SPRITE_DIR, os.path.basename(rel))
                if not os.path.exists(src):
                    raise FileNotFoundError(f"sprite {name}: {src} is missing")
                with open(src, encoding="utf-8") as f:
                    text = f.read()
                pending_svgs.append(pool.submit(write_svg, text, os.path.join(out_dir, rel), name in baked))
            entries[name] = {**s, "files": files}
        for done in pending_svgs:
            done.result()
        # The boxes of the very pictures the page draws.
        for name, s in sprites.items():
            pending[name] = [pool.submit(visible_box, os.path.join(out_dir, rel), s["width"], s["height"])
                             for rel in entries[name]["files"]]
        for name, boxes in pending.items():
            entries[name]["boxes"] = [b.result() for b in boxes]
    if together:
        write_sheet(out_dir, entries, together)
    return entries


def write_sheet(out_dir, entries, pairs):
    """Moves the frames named into TITLE_SHEET, each as its own file draws it."""
    pictures = []
    for name, frame in pairs:
        s = entries[name]
        with open(os.path.join(out_dir, s["files"][frame]), encoding="utf-8") as f:
            pictures.append((f.read(), s["width"], s["height"]))
    text, places = sheet(pictures)
    with open(os.path.join(out_dir, TITLE_SHEET), "w", encoding="utf-8") as f:
        f.write(text)
    for (name, frame), (x, y) in zip(pairs, places):
        s = entries[name]
        os.remove(os.path.join(out_dir, s["files"][frame]))
        s["files"][frame] = TITLE_SHEET
        s.setdefault("at", [None] * len(s["files"]))[frame] = [x, y]


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build(sys.argv[1], manifest.read()["sprites"])
