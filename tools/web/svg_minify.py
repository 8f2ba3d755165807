"""Makes an SVG's text smaller without changing what it draws: no comments, no XML
declaration, no whitespace between tags or before "/>", and numbers cut to three decimals (a thousandth of a
unit is far below a pixel at any scale the game draws a sprite).

Usage: svg_minify.py IN.svg OUT.svg
"""
import re
import sys

DIGITS = 3
_LONG_NUMBER = re.compile(r"-?\d*\.\d{%d,}(?:[eE][-+]?\d+)?" % (DIGITS + 1))


def short_number(m):
    v = round(float(m.group(0)), DIGITS)
    s = f"{v:.{DIGITS}f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def minify(svg):
    svg = re.sub(r"<\?xml.*?\?>", "", svg, flags=re.S)
    svg = re.sub(r"<!--.*?-->", "", svg, flags=re.S)
    svg = re.sub(r">\s+<", "><", svg.strip())
    svg = re.sub(r'"\s+/>', '"/>', svg)  # the gap some writers leave before "/>"
    # Only inside attribute values, so no text content is touched.
    svg = re.sub(r'="([^"]*)"', lambda m: '="' + _LONG_NUMBER.sub(short_number, m.group(1)) + '"', svg)
    return svg


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        out = minify(f.read())
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(out)


if __name__ == "__main__":
    main()
