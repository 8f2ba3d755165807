"""Writes WOFF2 subsets of the manifest's fonts: printable ASCII (U+0020-007E) is all the
game's texts use. Hinting is dropped: phone browsers draw text unhinted at these sizes, and it
is more than half of each file (4.9 KB against 11.8 KB for DejaVu Sans Bold).

Usage: build_fonts.py OUT_DIR   (writes OUT_DIR/fonts/*.woff2)
"""
import os
import sys

import logging

from fontTools import subset

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
UNICODES = range(0x20, 0x7F)


def subset_font(src, dst, hinting=False):
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)  # "FFTM dropped" is expected
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = hinting
    options.desubroutinize = True
    options.layout_features = ["kern"]  # pair kerning only: no ligatures for the game's texts
    font = subset.load_font(src, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=UNICODES)
    subsetter.subset(font)
    subset.save_font(font, dst, options)


def build(out_dir, fonts):
    """Writes one subset per distinct font file; returns the assets.json 'fonts' entries."""
    os.makedirs(os.path.join(out_dir, "fonts"), exist_ok=True)
    entries, done = {}, set()
    for name, f in fonts.items():
        rel = "fonts/" + os.path.splitext(f["file"])[0] + ".woff2"
        if rel not in done:
            subset_font(os.path.join(FONT_DIR, f["file"]), os.path.join(out_dir, rel))
            done.add(rel)
        # One family a file: the page loads each file once, as one face.
        family = "gh-" + os.path.splitext(os.path.basename(f["file"]))[0]
        entries[name] = {"file": rel, "family": family, "size": f["size"]}
    return entries


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build(sys.argv[1], manifest.read()["fonts"])
