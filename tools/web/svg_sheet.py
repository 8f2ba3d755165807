"""Puts several sprite pictures into one SVG, one under the other, each exactly as its own file
draws it at the size given: a browser reads one document instead of several (each SVG picture
it reads is a document of its own, which costs its main thread far more than the drawing in it)
and the page draws each picture from its place in the sheet (sprites.js).

Each picture becomes a nested <svg> of its own size, its view box stretched over it as a
picture drawn at another size than its own is stretched, its names (ids) made its own. A gap
is left between the pictures, so that no browser's smoothing at a picture's edge reaches into
the next.

Usage: as a module: sheet([(svg_text, width, height), ...]) -> (svg_text, [(x, y), ...])
"""
import re

# Play units between two pictures.
GAP = 8

_ROOT = re.compile(r"<svg\b([^>]*)>", re.S)
_ATTRIBUTE = re.compile(r'\s([\w:.-]+)="([^"]*)"')
_DROPPED = {"xmlns", "xmlns:xlink", "x", "y", "width", "height", "preserveAspectRatio", "version"}


def _number(text):
    return float(re.match(r"\s*([-+]?[\d.]+(?:[eE][-+]?\d+)?)", text).group(1))


def _own_names(svg, prefix):
    """The picture's ids and every reference to them, each with the prefix."""
    svg = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', svg)
    svg = re.sub(r"url\(\s*#([^)\s]+)\s*\)", lambda m: f"url(#{prefix}{m.group(1)})", svg)
    return re.sub(r'(\bhref=")#([^"]+)"', lambda m: f'{m.group(1)}#{prefix}{m.group(2)}"', svg)


def _placed(svg, prefix, x, y, width, height):
    svg = _own_names(svg, prefix)
    root = _ROOT.search(svg)
    if not root:
        raise ValueError("not an SVG picture")
    attributes = dict(_ATTRIBUTE.findall(root.group(1)))
    if "viewBox" not in attributes:
        # A file without a view box is drawn stretched from its own size.
        own_w, own_h = _number(attributes.get("width", str(width))), _number(attributes.get("height", str(height)))
        attributes["viewBox"] = f"0 0 {own_w:g} {own_h:g}"
    kept = "".join(f' {k}="{v}"' for k, v in attributes.items() if k not in _DROPPED)
    start = f'<svg x="{x:g}" y="{y:g}" width="{width:g}" height="{height:g}" preserveAspectRatio="none"{kept}>'
    return start + svg[root.end():]  # nothing before the root (a declaration) inside the sheet


def sheet(pictures):
    """pictures: [(svg_text, width, height)] in play units. Returns the sheet's text and where
    each picture's corner lies in it."""
    parts, places, y = [], [], 0.0
    for k, (svg, width, height) in enumerate(pictures):
        parts.append(_placed(svg, f"p{k}-", 0, y, width, height))
        places.append((0, int(y) if y.is_integer() else round(y, 3)))
        y += height + GAP
    sheet_w = max((w for _, w, _ in pictures), default=1)
    sheet_h = max(1.0, y - GAP)
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{sheet_w:g}" height="{sheet_h:g}" viewBox="0 0 {sheet_w:g} {sheet_h:g}">')
    return head + "".join(parts) + "</svg>", places
