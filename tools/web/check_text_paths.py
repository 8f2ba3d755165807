"""Shows that the web sprites look like the desktop's: renders each sprite SVG that has text
both as the desktop does (librsvg with the DejaVu fonts installed) and as the site ships it
(text turned into outlines, minified), and compares the two pictures.

Prints per picture the RMSE and the mean absolute difference over RGBA, in percent of full
scale, and the worst; exits 1 if the worst RMSE is above the limit. With --browser CHROMIUM it
also draws the shipped SVG in headless Chromium (as the page will) against librsvg's drawing of
the source; the two renderers differ a little everywhere (blur filters most), so that figure is
for reading, with the browser's drawing of the source SVG beside it for scale.

Usage: /usr/bin/python3 tools/web/check_text_paths.py [--limit PERCENT] [--zoom Z]
           [--browser /usr/bin/chromium] [SVG ...]
"""
import argparse
import glob
import io
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from build_sprites import web_svg  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def render(svg_text, zoom):
    png = subprocess.run(["rsvg-convert", "-z", str(zoom)], input=svg_text.encode(), capture_output=True,
                         check=True).stdout
    return np.asarray(Image.open(io.BytesIO(png)).convert("RGBA"), dtype=np.float64)


def render_in_browser(browser, svg_text, zoom):
    size = render(svg_text, 1).shape
    with tempfile.TemporaryDirectory() as tmp:
        svg, png = os.path.join(tmp, "sprite.svg"), os.path.join(tmp, "shot.png")
        with open(svg, "w", encoding="utf-8") as f:
            f.write(svg_text)
        subprocess.run([browser, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                        f"--force-device-scale-factor={zoom}", f"--window-size={size[1]},{size[0]}",
                        "--default-background-color=00000000", f"--screenshot={png}", "file://" + svg],
                       capture_output=True, check=True, timeout=120)
        return np.asarray(Image.open(png).convert("RGBA"), dtype=np.float64)


def difference(a, b):
    if a.shape != b.shape:
        return float("inf"), float("inf")
    d = (a - b) / 255.0
    return 100 * float(np.sqrt((d ** 2).mean())), 100 * float(np.abs(d).mean())


def compare(path, zoom, browser=None):
    """(RMSE, mean abs) of the shipped SVG against the source, both drawn by librsvg; with a
    browser, also (RMSE of the browser's drawing of the shipped SVG, of the source SVG) against
    librsvg's drawing of the source."""
    with open(path, encoding="utf-8") as f:
        original = f.read()
    desktop, shipped = render(original, zoom), web_svg(original)
    result = difference(desktop, render(shipped, zoom))
    if browser:
        result += (difference(desktop, render_in_browser(browser, shipped, zoom))[0],
                   difference(desktop, render_in_browser(browser, original, zoom))[0])
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--limit", type=float, default=1.0, help="worst RMSE allowed, percent")
    ap.add_argument("--zoom", type=float, default=2)
    ap.add_argument("--browser", help="a Chromium to draw the shipped SVGs with too")
    ap.add_argument("svgs", nargs="*")
    args = ap.parse_args()
    svgs = args.svgs or sorted(p for p in glob.glob(os.path.join(ROOT, "assets/sprites/*.svg"))
                               if "<text" in open(p, encoding="utf-8").read())
    worst = (0.0, 0.0, None)
    for path in svgs:
        rmse, mad, *web = compare(path, args.zoom, args.browser)
        line = f"{os.path.basename(path):24} RMSE {rmse:6.3f} %   mean abs {mad:6.3f} %"
        if web:
            line += f"   in the browser: RMSE {web[0]:6.3f} % (the source SVG there: {web[1]:6.3f} %)"
        print(line)
        if rmse >= worst[0]:
            worst = (rmse, mad, os.path.basename(path))
    print(f"worst: {worst[2]} RMSE {worst[0]:.3f} % (limit {args.limit} %), mean abs {worst[1]:.3f} %")
    sys.exit(0 if worst[0] <= args.limit else 1)


if __name__ == "__main__":
    main()
