"""Blurred glows baked into pictures (svg_bake_blurs): the SVG draws as it did, without a filter
left for the browser, and what cannot be baked exactly keeps its filter."""
import io
import os
import subprocess
import sys
import unittest

import numpy
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import build_sprites  # noqa: E402
from svg_bake_blurs import bake_svg  # noqa: E402

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
# The title's pictures with glows (a big logo, its ghost's glow inside a moved and scaled group,
# and the buttons' lit states), and how many filters each keeps.
TITLE = {"logo.svg": 0, "btplay.svg": 0, "btsound_1.svg": 0, "btvibra_1.svg": 0}


def draw(svg_text, zoom):
    """librsvg's drawing, premultiplied RGB and alpha, 0..255 floats."""
    png = subprocess.run(["rsvg-convert", "-z", str(zoom)], input=svg_text.encode(), check=True,
                         capture_output=True).stdout
    a = numpy.asarray(Image.open(io.BytesIO(png)).convert("RGBA")).astype(float)
    return numpy.concatenate([a[..., :3] * a[..., 3:] / 255, a[..., 3:]], axis=2)


def difference(before, after, zoom):
    a, b = draw(before, zoom), draw(after, zoom)
    d = numpy.abs(a - b)
    return d.mean() / 255, numpy.percentile(d, 99.9)


def svg(body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="64" viewBox="0 0 120 64">'
            f'<defs>{defs}</defs>{body}</svg>')


BLUR = '<filter id="g" x="-60%" y="-60%" width="220%" height="220%"><feGaussianBlur stdDeviation="2.5"/></filter>'


class BakedBlurs(unittest.TestCase):
    def test_the_titles_pictures_draw_as_before_with_their_glows_baked(self):
        for name, kept in TITLE.items():
            with open(os.path.join(SPRITES, name), encoding="utf-8") as f:
                source = f.read()
            before, after = build_sprites.web_svg(source), build_sprites.web_svg(source, bake=True)
            self.assertGreater(before.count(' filter="'), kept, name)
            self.assertEqual(after.count(' filter="'), kept, name)
            for zoom in (1, 2):  # the plainest and the sharpest the game draws its art at
                mean, p999 = difference(before, after, zoom)
                self.assertLess(mean, 0.003, f"{name} at {zoom}x: mean difference {mean:.4f}")
                self.assertLess(p999, 20, f"{name} at {zoom}x: 99.9th percentile {p999:.1f} of 255")

    def test_cases(self):
        # (what, body, defs, baked: whether the filter is gone)
        cases = [
            ("a glow under the root", '<rect x="40" y="20" width="30" height="20" fill="#ffb02e" opacity="0.9" filter="url(#g)"/>', BLUR, True),
            ("a glow in a faded group", '<g opacity="0.7"><circle cx="60" cy="32" r="12" fill="#5aa8ff" filter="url(#g)"/></g>', BLUR, True),
            # Its filter's region (60 % round a thin stroke's box) cuts the glow off, as drawn.
            ("a glow its region cuts", '<path d="M21,24 L18,27.5 L21,31 L18,34.5 L21,38" fill="none" stroke="#ffb02e" stroke-width="3.5" filter="url(#g)"/>', BLUR, True),
            ("a glow beyond the picture's edge", '<rect x="110" y="-20" width="30" height="30" fill="#fff" filter="url(#g)"/>', BLUR, True),
            ("a glow painted by its group's own gradient",
             '<g opacity="0.8"><defs><linearGradient id="own"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient></defs>'
             '<rect x="30" y="15" width="60" height="30" fill="url(#own)" filter="url(#g)"/></g>', BLUR, True),
            ("a glow others may point at", '<rect id="lit" x="40" y="20" width="30" height="20" fill="#fff" filter="url(#g)"/>', BLUR, False),
            ("a glow in a scaled group", '<g transform="scale(2)"><rect x="10" y="10" width="10" height="8" fill="#fff" filter="url(#g)"/></g>', BLUR, True),
            ("a glow in groups moved and scaled in turn",
             '<g transform="translate(60 30) scale(1.25)"><g opacity="0.8" transform="translate(-10,-6) scale(0.8 1.5)">'
             '<circle cx="4" cy="3" r="6" fill="#7dffcf" opacity="0.6" filter="url(#g)"/></g></g>', BLUR, True),
            ("a glow its moved group's region cuts", '<g transform="translate(20 10) scale(1.5)">'
             '<path d="M21,14 L18,17.5 L21,21" fill="none" stroke="#ffb02e" stroke-width="3.5" filter="url(#g)"/></g>', BLUR, True),
            ("a glow in a turned group", '<g transform="rotate(20 60 32)"><rect x="40" y="20" width="30" height="20" fill="#fff" filter="url(#g)"/></g>', BLUR, False),
            ("a glow in a mirrored group", '<g transform="translate(120 0) scale(-1 1)"><rect x="40" y="20" width="30" height="20" fill="#fff" filter="url(#g)"/></g>', BLUR, False),
            ("a glow moving itself in a moved group", '<g transform="translate(5 5)"><rect x="40" y="20" width="30" height="20" fill="#fff" transform="translate(5 5)" filter="url(#g)"/></g>', BLUR, False),
            ("a blur and an offset", '<rect x="40" y="20" width="30" height="20" fill="#fff" filter="url(#s)"/>',
             '<filter id="s"><feGaussianBlur stdDeviation="2"/><feOffset dx="2" dy="2"/></filter>', False),
            ("a blur of another input", '<rect x="40" y="20" width="30" height="20" fill="#fff" filter="url(#a)"/>',
             '<filter id="a"><feGaussianBlur in="SourceAlpha" stdDeviation="2"/></filter>', False),
        ]
        for what, body, defs, baked in cases:
            with self.subTest(what):
                before = svg(body, defs)
                after = bake_svg(before)
                self.assertEqual(' filter="' not in after, baked)
                mean, p999 = difference(before, after, 2)
                self.assertLess(mean, 0.002, f"mean difference {mean:.4f}")
                self.assertLess(p999, 24, f"99.9th percentile {p999:.1f} of 255")

    def test_a_glow_outside_the_picture_goes(self):
        after = bake_svg(svg('<rect x="300" y="300" width="10" height="10" fill="#fff" filter="url(#g)"/>', BLUR))
        self.assertNotIn(' filter="', after)
        self.assertNotIn("<image", after.replace("ns0:", ""))

    def test_an_svg_without_filters_is_left_as_it_is(self):
        text = svg('<rect x="1" y="1" width="10" height="10" fill="#fff"/>', BLUR)
        self.assertEqual(bake_svg(text), text)


if __name__ == "__main__":
    unittest.main()
