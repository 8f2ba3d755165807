"""Turns every <text> of an SVG into <path> outlines, so a browser draws the art's lettering
without having the font installed (phones have no DejaVu).

Handles what the art generator writes: one x and y per <text>, text-anchor start/middle/end,
letter-spacing, font-family/weight/size on the <text>, <tspan>s that only change paint, and
xml:space. Glyphs come from the font's cmap with its pair kerning (GPOS 'kern', as the
desktop's renderer applies it) and no ligatures. Anything else a <text> might ask for (dx,
rotate, textLength, per-glyph x lists, styled tspans...) stops the build rather than being
drawn wrongly.

Usage: svg_text_to_paths.py IN.svg OUT.svg
"""
import re
import sys
import threading
import xml.etree.ElementTree as ET

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

SVG_NS = "http://www.w3.org/2000/svg"
XML_SPACE = "{http://www.w3.org/XML/1998/namespace}space"
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_FILES = {
    ("dejavu sans", "normal"): "DejaVuSans.ttf",
    ("dejavu sans", "bold"): "DejaVuSans-Bold.ttf",
    ("dejavu sans mono", "normal"): "DejaVuSansMono.ttf",
    ("dejavu sans mono", "bold"): "DejaVuSansMono-Bold.ttf",
}
# Attributes that only say how to lay the text out; the outlines replace them.
LAYOUT_ATTRS = {"x", "y", "font-family", "font-weight", "font-size", "text-anchor", "letter-spacing",
                XML_SPACE}
# Text features this converter does not lay out: refusing them keeps the art honest.
UNSUPPORTED_ATTRS = {"dx", "dy", "rotate", "textLength", "lengthAdjust", "font-style", "font-variant",
                     "font-stretch", "font", "word-spacing", "baseline-shift", "dominant-baseline",
                     "alignment-baseline", "writing-mode", "direction", "unicode-bidi", "style", "class",
                     "font-kerning", "text-decoration"}

ET.register_namespace("", SVG_NS)
ET.register_namespace("xlink", "http://www.w3.org/1999/xlink")


def fmt(v, digits):
    """The shortest text of v rounded to `digits` decimals ("0.50" -> ".5", "-0" -> "0")."""
    s = f"{round(v, digits):.{digits}f}".rstrip("0").rstrip(".") if digits else str(round(v))
    if s in ("-0", ""):
        s = "0"
    if s.startswith("0."):
        s = s[1:]
    elif s.startswith("-0."):
        s = "-" + s[2:]
    return s


def join_numbers(nums):
    """Numbers as path data with no separator where none is needed."""
    out = ""
    for n in nums:
        if out and not n.startswith("-") and not (n.startswith(".") and "." in last):
            out += " "
        out += n
        last = n
    return out


class Font:
    def __init__(self, path):
        self.tt = TTFont(path)
        self.upem = self.tt["head"].unitsPerEm
        self.cmap = self.tt.getBestCmap()
        self.hmtx = self.tt["hmtx"]
        self.glyphs = self.tt.getGlyphSet()
        self.kern_lookups = self._kern_lookups()

    def _kern_lookups(self):
        """The pair-positioning subtables of the 'kern' feature for Latin text, in lookup order."""
        if "GPOS" not in self.tt:
            return []
        gpos = self.tt["GPOS"].table
        script = next((s.Script for s in gpos.ScriptList.ScriptRecord if s.ScriptTag == "latn"),
                      next((s.Script for s in gpos.ScriptList.ScriptRecord if s.ScriptTag == "DFLT"), None))
        if script is None or script.DefaultLangSys is None:
            return []
        lookups = set()
        for fi in script.DefaultLangSys.FeatureIndex:
            rec = gpos.FeatureList.FeatureRecord[fi]
            if rec.FeatureTag == "kern":
                lookups.update(rec.Feature.LookupListIndex)
        result = []
        for li in sorted(lookups):
            lookup = gpos.LookupList.Lookup[li]
            subtables = lookup.SubTable
            if lookup.LookupType == 9:
                subtables = [s.ExtSubTable for s in subtables]
            result.append([s for s in subtables if s.LookupType == 2])
        return result

    def kerning(self, left, right):
        """The advance adjustment (font units) between two glyphs; each lookup's first match counts."""
        total = 0
        for subtables in self.kern_lookups:
            for st in subtables:
                cov = st.Coverage.glyphs
                if left not in cov:
                    continue
                value = None
                if st.Format == 1:
                    pset = st.PairSet[cov.index(left)]
                    rec = next((r for r in pset.PairValueRecord if r.SecondGlyph == right), None)
                    if rec is None:
                        continue
                    value = rec.Value1
                else:
                    c1 = st.ClassDef1.classDefs.get(left, 0)
                    c2 = st.ClassDef2.classDefs.get(right, 0)
                    value = st.Class1Record[c1].Class2Record[c2].Value1
                total += (getattr(value, "XAdvance", 0) or 0) if value is not None else 0
                break
        return total

    def glyph_name(self, ch):
        name = self.cmap.get(ord(ch))
        if name is None:
            raise ValueError(f"character {ch!r} is not in the font")
        return name

    def advance(self, name):
        return self.hmtx[name][0]


# One set of open fonts per thread: fontTools reads a glyph's outline the first time it is
# drawn, and two threads drawing from one font at once can find it half read.
_fonts = threading.local()


def load_font(family, weight):
    family = family.split(",")[0].strip().strip("'\"").lower()
    weight = "bold" if weight in ("bold", "bolder", "600", "700", "800", "900") else "normal"
    key = (family, weight)
    if key not in FONT_FILES:
        raise ValueError(f"no font file known for family {family!r} weight {weight}")
    fonts = _fonts.__dict__.setdefault("open", {})
    if key not in fonts:
        fonts[key] = Font(f"{FONT_DIR}/{FONT_FILES[key]}")
    return fonts[key]


class RelativePathPen(BasePen):
    """Draws glyphs as relative path data; every point is rounded in absolute terms first, so
    the relative steps carry no drift."""

    def __init__(self, glyphset, transform, digits):
        super().__init__(glyphset)
        self.transform = transform  # (x0, y0, scale): font units -> user units, y flipped
        self.digits = digits
        self.parts = []
        self.cur = (0.0, 0.0)  # rounded current point
        self.start = (0.0, 0.0)
        self.last_cmd = None

    def _pt(self, p):
        x0, y0, s = self.transform
        return (round(x0 + p[0] * s, self.digits), round(y0 - p[1] * s, self.digits))

    def _emit(self, cmd, pts):
        nums = []
        for p in pts:
            nums += [fmt(p[0] - self.cur[0], self.digits), fmt(p[1] - self.cur[1], self.digits)]
        text = join_numbers(nums)
        if cmd == self.last_cmd and cmd != "m":
            self.parts.append(text if text.startswith("-") else " " + text)
        else:
            self.parts.append(cmd + text)
        self.last_cmd = cmd
        self.cur = pts[-1]

    def _moveTo(self, p):
        p = self._pt(p)
        self._emit("m", [p])
        self.start = p
        self.last_cmd = "l"  # numbers after an m continue as l

    def _lineTo(self, p):
        p = self._pt(p)
        if p == self.cur:
            return
        if p[1] == self.cur[1]:
            self.parts.append("h" + fmt(p[0] - self.cur[0], self.digits))
            self.last_cmd, self.cur = "h", p
        elif p[0] == self.cur[0]:
            self.parts.append("v" + fmt(p[1] - self.cur[1], self.digits))
            self.last_cmd, self.cur = "v", p
        else:
            self._emit("l", [p])

    def _qCurveToOne(self, p1, p2):
        self._emit("q", [self._pt(p1), self._pt(p2)])

    def _curveToOne(self, p1, p2, p3):
        self._emit("c", [self._pt(p1), self._pt(p2), self._pt(p3)])

    def _closePath(self):
        self.parts.append("z")
        self.last_cmd = "z"
        self.cur = self.start

    _endPath = _closePath

    def data(self):
        return "".join(self.parts)


def parse_length(v, what):
    m = re.fullmatch(r"\s*(-?[0-9.]+)(px)?\s*", v or "")
    if not m:
        raise ValueError(f"unsupported {what} {v!r}")
    return float(m.group(1))


def collapse(s, preserve):
    """SVG's xml:space rules for one piece of text."""
    s = s.replace("\n", "" if not preserve else " ").replace("\t", " ").replace("\r", "")
    return s if preserve else re.sub(" +", " ", s)


def text_runs(text, preserve):
    """The text's characters in order, as (string, tspan or None) runs."""
    runs = []
    if text.text:
        runs.append([collapse(text.text, preserve), None])
    for child in text:
        if child.tag != f"{{{SVG_NS}}}tspan":
            raise ValueError(f"unsupported element inside <text>: {child.tag}")
        if len(child):
            raise ValueError("nested <tspan> is not supported")
        bad = (set(child.attrib) & (UNSUPPORTED_ATTRS | LAYOUT_ATTRS)) - {XML_SPACE}
        if bad:
            raise ValueError(f"unsupported <tspan> attributes: {sorted(bad)}")
        runs.append([collapse(child.text or "", preserve), child])
        if child.tail:
            runs.append([collapse(child.tail, preserve), None])
    if not preserve:  # leading and trailing spaces of the whole text go
        while runs and not runs[0][0].strip():
            runs.pop(0)
        while runs and not runs[-1][0].strip():
            runs.pop()
        if runs:
            runs[0][0] = runs[0][0].lstrip()
            runs[-1][0] = runs[-1][0].rstrip()
        for before, after in zip(runs, runs[1:]):  # spaces collapse across tspans too
            if before[0].endswith(" ") and after[0].startswith(" "):
                after[0] = after[0][1:]
    return [(s, t) for s, t in runs if s]


def layout(font, chars, size, spacing):
    """Pen x (font units) of each glyph and the line's width in user units. Letter spacing goes
    between glyphs, not after the last one, as the desktop's renderer lays it out."""
    scale = size / font.upem
    names = [font.glyph_name(c) for c in chars]
    xs, pen = [], 0.0
    for i, name in enumerate(names):
        xs.append(pen)
        pen += font.advance(name)
        if i + 1 < len(names):
            pen += font.kerning(name, names[i + 1]) + spacing / scale
    return names, xs, pen * scale


def convert_text(text, digits):
    """The element(s) replacing one <text>: a <path>, or a <g> of paths when tspans paint parts."""
    bad = set(text.attrib) & UNSUPPORTED_ATTRS
    if bad:
        raise ValueError(f"unsupported <text> attributes: {sorted(bad)}")
    a = text.attrib
    x, y = parse_length(a.get("x", "0"), "x"), parse_length(a.get("y", "0"), "y")
    size = parse_length(a.get("font-size"), "font-size")
    spacing = parse_length(a.get("letter-spacing", "0"), "letter-spacing")
    font = load_font(a.get("font-family", "DejaVu Sans"), a.get("font-weight", "normal"))
    preserve = a.get(XML_SPACE) == "preserve"
    runs = text_runs(text, preserve)
    chars = "".join(s for s, _ in runs)
    names, xs, width = layout(font, chars, size, spacing)
    anchor = a.get("text-anchor", "start")
    if anchor not in ("start", "middle", "end"):
        raise ValueError(f"unsupported text-anchor {anchor!r}")
    x0 = x - {"start": 0.0, "middle": width / 2, "end": width}[anchor]
    scale = size / font.upem

    def outline(first, last):
        pen = RelativePathPen(font.glyphs, (x0, y, scale), digits)
        for i in range(first, last):
            pen.transform = (x0 + xs[i] * scale, y, scale)
            font.glyphs[names[i]].draw(pen)
        return pen.data()

    kept = {k: v for k, v in a.items() if k not in LAYOUT_ATTRS}
    if all(t is None for _, t in runs):
        return ET.Element(f"{{{SVG_NS}}}path", {**kept, "d": outline(0, len(chars))})
    group = ET.Element(f"{{{SVG_NS}}}g", kept)
    i = 0
    for s, span in runs:
        d = outline(i, i + len(s))
        i += len(s)
        if d:
            attrs = {k: v for k, v in (span.attrib if span is not None else {}).items() if k != XML_SPACE}
            ET.SubElement(group, f"{{{SVG_NS}}}path", {**attrs, "d": d})
    return group


def convert_tree(root, digits=2):
    """Replaces every <text> under root in place; returns how many were converted."""
    count = 0
    for parent in list(root.iter()):
        for idx, child in enumerate(list(parent)):
            if child.tag == f"{{{SVG_NS}}}text":
                repl = convert_text(child, digits)
                repl.tail = child.tail
                parent[idx] = repl
                count += 1
    return count


def convert_svg(svg_text, digits=2):
    root = ET.fromstring(svg_text)
    convert_tree(root, digits)
    return ET.tostring(root, encoding="unicode")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        out = convert_svg(f.read())
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(out)


if __name__ == "__main__":
    main()
