"""Makes the site's home-screen icons from the game's own art: the ghost (ghost_0.svg) glowing
in a night room of the game's palette, square and opaque (iOS fills transparency with black).
The maskable icon keeps the ghost inside the central circle of 80 % that every mask shape
leaves visible. Rendered by librsvg, palette-quantised by pngquant without dithering (the smooth
glow then packs to half the bytes, with no visible banding), squeezed by optipng.

Usage: make_icons.py OUT_DIR   (writes OUT_DIR/icons/*.png)
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402

GHOST = os.path.join(manifest.ROOT, "assets", "sprites", "ghost_0.svg")
VIEW = 512  # the icon's own units, whatever its pixel size
# (file, pixel size, the ghost's height as a share of the icon, purpose)
ICONS = [
    ("icons/icon-192.png", 192, 0.78, "any"),
    ("icons/icon-512.png", 512, 0.78, "any"),
    ("icons/icon-maskable-512.png", 512, 0.56, "maskable"),
    ("icons/apple-touch-icon.png", 180, 0.74, None),
]


def ghost_parts():
    """(width, height, inner markup) of the ghost's SVG."""
    with open(GHOST, encoding="utf-8") as f:
        svg = f.read()
    m = re.search(r'<svg[^>]*viewBox="0 0 ([\d.]+) ([\d.]+)"[^>]*>(.*)</svg>', svg, re.S)
    return float(m.group(1)), float(m.group(2)), m.group(3)


def icon_svg(share):
    w, h, inner = ghost_parts()
    gh = VIEW * share
    gw = gh * w / h
    x, y = (VIEW - gw) / 2, (VIEW - gh) / 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{VIEW}" height="{VIEW}" viewBox="0 0 {VIEW} {VIEW}">'
            '<defs><radialGradient id="icon-room" cx="50%" cy="45%" r="70%">'
            '<stop offset="0" stop-color="#2e3d5c"/><stop offset="0.45" stop-color="#1f2a44"/>'
            '<stop offset="0.8" stop-color="#141b2d"/><stop offset="1" stop-color="#0b0f1a"/></radialGradient>'
            '<radialGradient id="icon-glow" cx="50%" cy="50%" r="50%">'
            '<stop offset="0" stop-color="#7dffcf" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#3fd6a8" stop-opacity="0"/></radialGradient></defs>'
            f'<rect width="{VIEW}" height="{VIEW}" fill="url(#icon-room)"/>'
            f'<circle cx="{VIEW / 2}" cy="{VIEW / 2}" r="{gh * 0.75:.1f}" fill="url(#icon-glow)"/>'
            f'<svg x="{x:.2f}" y="{y:.2f}" width="{gw:.2f}" height="{gh:.2f}" viewBox="0 0 {w:g} {h:g}">'
            f'{inner}</svg></svg>')


def render(svg, size, path):
    png = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size)], input=svg.encode(),
                         capture_output=True, check=True).stdout
    quantised = subprocess.run(["pngquant", "--nofs", "--quality=70-95", "--speed=1", "-"], input=png,
                               capture_output=True)
    with open(path, "wb") as f:
        # pngquant exits 99 when it cannot reach the quality: keep the full-colour picture then
        f.write(quantised.stdout if quantised.returncode == 0 else png)
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", path], check=True)


def build(out_dir):
    """Writes the icons; returns the assets.json 'icons' list (apple-touch-icon is the page's)."""
    os.makedirs(os.path.join(out_dir, "icons"), exist_ok=True)
    entries = []
    for rel, size, share, purpose in ICONS:
        render(icon_svg(share), size, os.path.join(out_dir, rel))
        entry = {"src": rel, "sizes": f"{size}x{size}", "type": "image/png"}
        if purpose:
            entry["purpose"] = purpose
        entries.append(entry)
    return entries


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build(sys.argv[1])
