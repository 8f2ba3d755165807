"""Text in the art becomes outlines that look as the desktop's renderer draws the text."""
import io
import os
import subprocess
import sys
import unittest

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import svg_text_to_paths as t  # noqa: E402
from svg_minify import minify  # noqa: E402

FIXTURE = ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120" viewBox="0 0 200 120">'
           '<rect width="200" height="120" fill="#141b2d"/>'
           '<text x="100" y="40" font-family="DejaVu Sans" font-weight="bold" font-size="30" '
           'text-anchor="middle" letter-spacing="3" fill="#ffb02e" stroke="#7a4a00" stroke-width="1.5">AVATAR</text>'
           '<text x="190" y="75" font-family="DejaVu Sans" font-weight="bold" font-size="18" text-anchor="end" '
           'xml:space="preserve" transform="translate(1 2)"><tspan fill="#ffffff">Tap</tspan>'
           '<tspan fill="#7dffcf"> to  fire!</tspan></text>'
           '<text x="8" y="108" font-family="DejaVu Sans Mono" font-weight="bold" font-size="16" fill="#fff">'
           '  Wo,  ok  </text></svg>')


def render(svg):
    png = subprocess.run(["rsvg-convert"], input=svg.encode(), capture_output=True, check=True).stdout
    return np.asarray(Image.open(io.BytesIO(png)).convert("RGBA"), dtype=np.float64) / 255


class TextToPaths(unittest.TestCase):
    def test_outlines_draw_like_the_text(self):
        converted = minify(t.convert_svg(FIXTURE))
        self.assertNotIn("<text", converted)
        self.assertNotIn("<tspan", converted)
        a, b = render(FIXTURE), render(converted)
        rmse = 100 * np.sqrt(((a - b) ** 2).mean())
        self.assertLess(rmse, 1.0)
        # and not trivially: without its text the picture differs clearly
        blank = render(FIXTURE.split("<text")[0] + "</svg>")
        self.assertGreater(100 * np.sqrt(((a - blank) ** 2).mean()), 10 * rmse)

    def test_layout_kerns_pairs_and_spaces_letters_between_glyphs(self):
        font = t.load_font("DejaVu Sans", "bold")
        a, v = font.glyph_name("A"), font.glyph_name("V")
        kern = font.kerning(a, v)
        self.assertLess(kern, 0)
        names, xs, width = t.layout(font, "AV", 20, 2)
        scale = 20 / font.upem
        self.assertAlmostEqual(xs[1], font.advance(a) + kern + 2 / scale)
        self.assertAlmostEqual(width, (font.advance(a) + kern + font.advance(v)) * scale + 2)

    def test_paint_stays_and_layout_attributes_go(self):
        root = t.ET.fromstring(t.convert_svg(FIXTURE))
        paths = [e for e in root.iter() if e.tag.endswith("}path")]
        self.assertEqual(len(paths), 4)
        self.assertEqual(paths[0].get("stroke-width"), "1.5")
        self.assertEqual([p.get("fill") for p in paths[1:3]], ["#ffffff", "#7dffcf"])
        group = [e for e in root.iter() if e.tag.endswith("}g")][0]
        self.assertEqual(group.get("transform"), "translate(1 2)")
        for e in paths + [group]:
            self.assertFalse(set(e.attrib) & t.LAYOUT_ATTRS)

    def test_spaces_follow_the_xml_space_rules(self):
        cases = [  # (xml:space preserve?, pieces as text, tspan, tail...), characters laid out
            (False, ["  Wo,\n  ok  "], "Wo, ok"),
            (False, ["a ", " b", "  c "], "a b c"),
            (True, ["  a\n b  "], "  a  b  "),
        ]
        for preserve, pieces, want in cases:
            space = ' xml:space="preserve"' if preserve else ""
            body = pieces[0] + "".join(f"<tspan>{p}</tspan>" for p in pieces[1:])
            text = t.ET.fromstring(f'<text xmlns="{t.SVG_NS}"{space}>{body}</text>')
            with self.subTest(pieces=pieces):
                self.assertEqual("".join(s for s, _ in t.text_runs(text, preserve)), want)

    def test_what_it_cannot_lay_out_stops_the_build(self):
        for attrs in ('dx="3"', 'rotate="10"', 'font-style="italic"', 'text-anchor="inherit"'):
            svg = f'<svg xmlns="http://www.w3.org/2000/svg"><text font-size="10" {attrs}>x</text></svg>'
            with self.subTest(attrs=attrs), self.assertRaises(ValueError):
                t.convert_svg(svg)
        with self.assertRaises(ValueError):
            t.convert_svg('<svg xmlns="http://www.w3.org/2000/svg"><text font-size="10" '
                          'font-family="Comic Sans">x</text></svg>')

    def test_numbers_are_short_and_need_no_more_separators_than_necessary(self):
        cases = [((0.5, 2), ".5"), ((-0.5, 2), "-.5"), ((-0.004, 2), "0"), ((12.3456, 2), "12.35"),
                 ((3.0, 2), "3"), ((2.5, 0), "2")]
        for (v, digits), want in cases:
            self.assertEqual(t.fmt(v, digits), want)
        self.assertEqual(t.join_numbers(["1", ".5", ".5", "-2", "3"]), "1 .5.5-2 3")


class Minify(unittest.TestCase):
    def test_drops_comments_and_gaps_and_long_decimals_only(self):
        svg = ('<?xml version="1.0"?>\n<!-- room -->\n<svg xmlns="http://www.w3.org/2000/svg">\n  '
               '<rect x="6.6000000000000005" y="1.25" width="-0.00001"/>\n  <desc>keep  1.23456</desc>\n</svg>\n')
        self.assertEqual(minify(svg), '<svg xmlns="http://www.w3.org/2000/svg"><rect x="6.6" y="1.25" width="0"/>'
                                      '<desc>keep  1.23456</desc></svg>')


if __name__ == "__main__":
    unittest.main()
