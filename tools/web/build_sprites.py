"""Writes the site's sprite SVGs: every frame the manifest names, its text turned into
outlines and its markup minified.

Usage: build_sprites.py OUT_DIR   (writes OUT_DIR/sprites/*.svg)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402
from svg_minify import minify  # noqa: E402
from svg_text_to_paths import convert_svg  # noqa: E402

SPRITE_DIR = os.path.join(manifest.ROOT, "assets", "sprites")


def web_svg(svg_text):
    return minify(convert_svg(svg_text))


def frame_files(name, frames):
    """A sprite's picture files, relative to the assets folder."""
    if frames == 1:
        return [f"sprites/{name}.svg"]
    return [f"sprites/{name}_{i}.svg" for i in range(frames)]


def build(out_dir, sprites):
    """Writes every sprite's frames; returns the assets.json 'sprites' entries."""
    os.makedirs(os.path.join(out_dir, "sprites"), exist_ok=True)
    entries = {}
    for name, s in sprites.items():
        files = frame_files(name, s["frames"])
        for rel in files:
            src = os.path.join(SPRITE_DIR, os.path.basename(rel))
            if not os.path.exists(src):
                raise FileNotFoundError(f"sprite {name}: {src} is missing")
            with open(src, encoding="utf-8") as f:
                text = web_svg(f.read())
            with open(os.path.join(out_dir, rel), "w", encoding="utf-8") as f:
                f.write(text)
        entries[name] = {**s, "files": files}
    return entries


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build(sys.argv[1], manifest.read()["sprites"])
