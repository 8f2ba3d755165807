import math, os, random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")

NIGHT = ["#0b0f1a", "#141b2d", "#1f2a44", "#2e3d5c"]
GLOW = {"light": "#b8fff0", "glow": "#7dffcf", "body": "#3fd6a8", "shade": "#1b7f66"}
VIOLET = {"light": "#e4dcff", "glow": "#a996ff", "body": "#7c68f2", "shade": "#3a2a94"}
GREY = {"light": "#d3d8de", "glow": "#9aa3ad", "body": "#9aa3ad", "shade": "#5d6670"}
METAL = ["#3a3f47", "#5a616b", "#8b939e", "#c9ced6"]
AMBER, AMBER_L, RED = "#ffb02e", "#ffd37a", "#ff3b3b"
FONT = "DejaVu Sans"


def f(v):
    """Short number formatting keeps the SVG text readable."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{d}{body}\n</svg>\n')


def write(name, content, variant=None):
    """A variant (a front end's own picture of the same name) goes in its own folder."""
    out = os.path.join(OUT, variant) if variant else OUT
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name + ".svg"), "w") as fh:
        fh.write(content)


def blur(fid, sd, extra=60):
    return (f'<filter id="{fid}" x="-{extra}%" y="-{extra}%" width="{100+2*extra}%" '
            f'height="{100+2*extra}%"><feGaussianBlur stdDeviation="{sd}"/></filter>')


def radial(gid, stops, cx="50%", cy="50%", r="50%", fx=None, fy=None, units=None):
    fxy = ""
    if fx is not None:
        fxy = f' fx="{fx}" fy="{fy}"'
    u = f' gradientUnits="{units}"' if units else ""
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{fxy}{u}>{s}</radialGradient>'


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    u = f' gradientUnits="{units}"' if units else ""
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{u}>{s}'
            f'</linearGradient>')


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def star4(cx, cy, r, w, color, op=1.0):
    """A four-pointed twinkle."""
    p = [(cx, cy - r), (cx + w, cy - w), (cx + r, cy), (cx + w, cy + w), (cx, cy + r),
         (cx - w, cy + w), (cx - r, cy), (cx - w, cy - w)]
    return f'<polygon points="{pts(p)}" fill="{color}" opacity="{f(op)}"/>'


def zigzag(x1, y1, x2, y2, n, amp, rng):
    """A jagged electric line between two points."""
    out = [(x1, y1)]
    dx, dy = x2 - x1, y2 - y1
    ln = math.hypot(dx, dy) or 1
    nx, ny = -dy / ln, dx / ln
    for i in range(1, n):
        t = i / n
        o = rng.uniform(-amp, amp)
        out.append((x1 + dx * t + nx * o, y1 + dy * t + ny * o))
    out.append((x2, y2))
    return out


def bolt(points, color, width, glow_filter=None, core="#ffffff"):
    p = pts(points)
    s = ""
    if glow_filter:
        s += (f'<polyline points="{p}" fill="none" stroke="{color}" stroke-width="{width*3}" '
              f'stroke-linejoin="round" stroke-linecap="round" filter="url(#{glow_filter})" '
              f'opacity="0.9"/>')
    s += (f'<polyline points="{p}" fill="none" stroke="{color}" stroke-width="{width}" '
          f'stroke-linejoin="round" stroke-linecap="round"/>')
    if core:
        s += (f'<polyline points="{p}" fill="none" stroke="{core}" stroke-width="{f(width*0.4)}" '
              f'stroke-linejoin="round" stroke-linecap="round"/>')
    return s


def metal_defs(gid, top=None, bottom=None):
    return linear(gid, [(0, top or METAL[2], 1), (0.5, METAL[1], 1), (1, bottom or METAL[0], 1)])
