"""The title's pictures in one sheet (svg_sheet): each draws from its place there exactly as its
own file draws, its names kept apart from the others'."""
import io
import os
import subprocess
import sys
import unittest

import numpy
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import build_sprites  # noqa: E402
import manifest  # noqa: E402
from svg_sheet import sheet  # noqa: E402

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
# Frames the title's first frame draws (the logo with its ghost's live glow, buttons lit and not).
TITLE = [("logo", "logo.svg"), ("btplay", "btplay.svg"), ("btsound", "btsound_1.svg"),
         ("btvibra", "btvibra_1.svg"), ("btreset", "btreset.svg")]


def draw(svg_text, width, height):
    """librsvg's drawing at exactly width x height pixels (stretched, as a browser stretches a
    picture drawn at another size), RGBA as integers."""
    png = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height)], input=svg_text.encode(),
                         check=True, capture_output=True).stdout
    return numpy.asarray(Image.open(io.BytesIO(png)).convert("RGBA")).astype(int)


def placed(sheet_text, size, place, picture_size, zoom):
    """The part of the sheet drawn at zoom where a picture lies."""
    whole = draw(sheet_text, round(size[0] * zoom), round(size[1] * zoom))
    x, y = round(place[0] * zoom), round(place[1] * zoom)
    return whole[y:y + round(picture_size[1] * zoom), x:x + round(picture_size[0] * zoom)]


def sheet_size(text):
    import re
    m = re.match(r'<svg [^>]*width="([\d.]+)" height="([\d.]+)"', text)
    return float(m.group(1)), float(m.group(2))


class Sheet(unittest.TestCase):
    def test_the_titles_pictures_draw_from_the_sheet_as_from_their_own_files(self):
        sprites = manifest.read()["sprites"]
        pictures = []
        for name, file in TITLE:
            with open(os.path.join(SPRITES, file), encoding="utf-8") as f:
                pictures.append((build_sprites.web_svg(f.read(), bake=True), sprites[name]["width"], sprites[name]["height"]))
        text, places = sheet(pictures)
        size = sheet_size(text)
        for (svg, w, h), place, (name, _) in zip(pictures, places, TITLE):
            for zoom in (1, 2):
                own = draw(svg, round(w * zoom), round(h * zoom))
                there = placed(text, size, place, (w, h), zoom)
                self.assertEqual(own.shape, there.shape, f"{name} at {zoom}x")
                self.assertLessEqual(numpy.abs(own - there).max(), 1, f"{name} at {zoom}x")

    def test_cases(self):
        red = '<linearGradient id="f"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#f00"/></linearGradient>'
        blue = '<linearGradient id="f"><stop offset="0" stop-color="#00f"/><stop offset="1" stop-color="#00f"/></linearGradient>'
        # (what, [(svg, width, height)]: the pictures, each also drawn on its own)
        cases = [
            ("two pictures, one name each for their own gradients",
             [(f'<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10"><defs>{red}</defs>'
               '<rect width="20" height="10" fill="url(#f)"/></svg>', 20, 10),
              (f'<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10"><defs>{blue}</defs>'
               '<rect width="20" height="10" fill="url( #f )"/></svg>', 20, 10)]),
            ("a shape used twice by its name",
             [('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="20" height="10" viewBox="0 0 20 10">'
               '<defs><circle id="c" cx="4" cy="5" r="3" fill="#0f0"/></defs><use xlink:href="#c"/><use href="#c" x="10"/></svg>', 20, 10),
              ('<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">'
               '<defs><circle id="c" cx="15" cy="5" r="4" fill="#ff0"/></defs><use href="#c"/></svg>', 20, 10)]),
            ("a file of another size than the picture's, with a declaration and no view box",
             [('<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">'
               '<circle cx="5" cy="5" r="4" fill="#fff"/></svg>', 30, 12)]),
            ("a picture larger than its file's view box says, its drawing beyond it cut off",
             [('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">'
               '<rect x="-8" y="-8" width="40" height="40" fill="#f0f"/></svg>', 16, 16),
              ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">'
               '<rect x="4" y="4" width="8" height="8" fill="#0ff"/></svg>', 16, 16)]),
        ]
        for what, pictures in cases:
            with self.subTest(what):
                text, places = sheet(pictures)
                size = sheet_size(text)
                for (svg, w, h), place in zip(pictures, places):
                    own = draw(svg, w * 2, h * 2)
                    there = placed(text, size, place, (w, h), 2)
                    self.assertLessEqual(numpy.abs(own - there).max(), 1)
                # Nothing between the pictures: a browser's smoothing at one's edge stays off the next.
                whole = draw(text, round(size[0] * 2), round(size[1] * 2))
                for (_, w, h), place in zip(pictures[:-1], places):
                    gap = whole[round((place[1] + h) * 2):round((place[1] + h) * 2) + 2, :]
                    self.assertEqual(int(gap[..., 3].max()), 0)


if __name__ == "__main__":
    unittest.main()
