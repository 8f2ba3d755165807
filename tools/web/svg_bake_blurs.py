"""Bakes an SVG's blurred glows into small pictures inside it: each element drawn through a filter
that is one Gaussian blur becomes an <image> of what librsvg draws for it (blur and opacity
included), so a browser draws the sprite without running the filter, which costs it far more
than the rest of the picture (a blur is worked out pixel by pixel, at the device's scale, each
time the SVG is drawn).

A blurred picture holds no fine detail, so it is kept at a few pixels per blur radius, which is
far fewer than the screen's: drawn larger, smoothly, it looks as the filter's own output. The
picture covers the sprite's whole view box where the glow shows and nothing beyond it (the
sprite is clipped there anyway).

Only what it can bake exactly is baked: an element whose filter is a lone feGaussianBlur of
its own drawing, with one radius, directly under the root or under groups that pass it no
paint and at most move and scale it (the baked picture then sits in the root's units, under
the groups' moves undone); anything else keeps its filter.

Usage: svg_bake_blurs.py IN.svg OUT.svg
"""
import base64
import io
import math
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

from PIL import Image

SVG_NS = "http://www.w3.org/2000/svg"
XLINK_NS = "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG_NS)
ET.register_namespace("xlink", XLINK_NS)

# Pixels per blur radius (standard deviation) the baked picture keeps: the blur leaves nothing
# finer than this (its detail at half this rate is far below a step of colour). Drawn at the
# game's sharpest, the title's baked pictures differ from librsvg's drawing of the filters by a
# tenth of a percent of their colour on average.
PIXELS_PER_RADIUS = 2.5
# Never sharper than the sharpest the game draws its art (view.js: two pixels a play unit).
MAX_PIXELS_PER_UNIT = 2.0
# The filter's region is found to a quarter of a unit's pixel: edges are measured to a fraction
# of one from their smoothing.
REGION_PIXELS_PER_UNIT = 4
# A region edge this close outside the glow's picture (units) cuts nothing that shows.
CUT_TOLERANCE = 0.05
# A group with no more than these draws what is under it in the root's own units and paint (its
# opacity applies to the group as a whole, the baked picture included).
GROUP_ATTRS_KEPT_EXACT = {"id", "opacity"}
# ... and these too, where a group only moves and scales what is under it.
GROUP_ATTRS_MOVED = GROUP_ATTRS_KEPT_EXACT | {"transform"}
_URL = re.compile(r"^\s*url\(\s*#([^)\s]+)\s*\)\s*$")
_STEP = re.compile(r"\s*(translate|scale)\s*\(([^)]*)\)\s*,?")
IDENTITY = (1.0, 0.0, 1.0, 0.0)  # (sx, tx, sy, ty): x' = sx x + tx, y' = sy y + ty


def moves(transform):
    """A transform of translate() and scale() steps as (sx, tx, sy, ty), or None for any other
    (a turn or a slant would tilt the filter's region)."""
    sx, tx, sy, ty = IDENTITY
    rest = transform.strip()
    while rest:
        m = _STEP.match(rest)
        if not m:
            return None
        try:
            args = [float(v) for v in m.group(2).replace(",", " ").split()]
        except ValueError:
            return None
        if m.group(1) == "translate" and len(args) in (1, 2):
            dx, dy = args[0], args[1] if len(args) == 2 else 0.0
            tx, ty = tx + sx * dx, ty + sy * dy
        elif m.group(1) == "scale" and len(args) in (1, 2):
            kx, ky = args[0], args[1] if len(args) == 2 else args[0]
            if kx <= 0 or ky <= 0:
                return None
            sx, sy = sx * kx, sy * ky
        else:
            return None
        rest = rest[m.end():]
    return sx, tx, sy, ty


def then(outer, inner):
    """inner's move within outer's."""
    osx, otx, osy, oty = outer
    isx, itx, isy, ity = inner
    return osx * isx, otx + osx * itx, osy * isy, oty + osy * ity


def number_text(v):
    return f"{v:.6f}".rstrip("0").rstrip(".")


def matrix_text(move):
    sx, tx, sy, ty = move
    return f"matrix({number_text(sx)} 0 0 {number_text(sy)} {number_text(tx)} {number_text(ty)})"


def undone(move):
    sx, tx, sy, ty = move
    return 1 / sx, -tx / sx, 1 / sy, -ty / sy


def tag(name):
    return f"{{{SVG_NS}}}{name}"


def lone_blurs(root):
    """filter id -> its blur radius, for the filters that are one feGaussianBlur of the element's
    own drawing with one radius for both directions."""
    out = {}
    for f in root.iter(tag("filter")):
        prims = list(f)
        if len(prims) != 1 or prims[0].tag != tag("feGaussianBlur"):
            continue
        blur = prims[0]
        if blur.get("in", "SourceGraphic") != "SourceGraphic" or set(blur.keys()) - {"stdDeviation", "in"}:
            continue
        if set(f.keys()) - {"id", "x", "y", "width", "height"}:
            continue  # other units or colour spaces: left to the browser
        radius = blur.get("stdDeviation", "").split()
        if len(radius) == 1 and f.get("id"):
            try:
                out[f.get("id")] = float(radius[0])
            except ValueError:
                pass
    return out


def view_box(root):
    vb = root.get("viewBox")
    if vb:
        x, y, w, h = (float(v) for v in vb.replace(",", " ").split())
        return x, y, w, h
    return 0.0, 0.0, float(root.get("width")), float(root.get("height"))


def render_alone(root, element, scale, filter_id=None, new_filter=None, move=IDENTITY):
    """The element alone (moved as its groups move it), with every definition of the picture
    (the filter filter_id replaced by new_filter when given), drawn by librsvg at about `scale`
    pixels a unit over the whole view box: (RGBA picture, x pixels per unit, y pixels per unit)."""
    x, y, w, h = view_box(root)
    pw, ph = max(1, math.ceil(w * scale)), max(1, math.ceil(h * scale))
    alone = ET.Element(tag("svg"), {**root.attrib, "preserveAspectRatio": "none"})
    defs = ET.SubElement(alone, tag("defs"))
    for found in root.iter(tag("defs")):  # a group's own definitions too
        for d in found:
            defs.append(new_filter if new_filter is not None and d.get("id") == filter_id else d)
    if move == IDENTITY:
        alone.append(element)
    else:
        ET.SubElement(alone, tag("g"), {"transform": matrix_text(move)}).append(element)
    png = subprocess.run(["rsvg-convert", "-w", str(pw), "-h", str(ph)],
                         input=ET.tostring(alone), check=True, capture_output=True).stdout
    img = Image.open(io.BytesIO(png)).convert("RGBA")
    return img, img.width / w, img.height / h


def edges(coverage):
    """Where a run of coverage (0..1 a pixel, a solid block with soft ends) starts and ends, in
    pixels, to a fraction of one: None where it is empty."""
    on = [i for i, c in enumerate(coverage) if c > 0]
    if not on:
        return None
    a, b = on[0], on[-1]
    return a + 1 - coverage[a], b + coverage[b]


def filter_region(root, element, filter_id, move=IDENTITY):
    """The rectangle the element's filter draws within, clipped to the view box, in the root's
    units (the filter's own x/y/width/height, worked out by librsvg): flooded and measured."""
    original = next(f for f in root.iter(tag("filter")) if f.get("id") == filter_id)
    flood = ET.Element(tag("filter"), original.attrib)
    ET.SubElement(flood, tag("feFlood"), {"flood-color": "#fff", "flood-opacity": "1"})
    img, kx, ky = render_alone(root, element, REGION_PIXELS_PER_UNIT, filter_id, flood, move)
    alpha = img.getchannel("A")
    box = alpha.getbbox()
    if box is None:
        return None
    mid_y, mid_x = (box[1] + box[3]) // 2, (box[0] + box[2]) // 2
    row = [alpha.getpixel((i, mid_y)) / 255 for i in range(img.width)]
    col = [alpha.getpixel((mid_x, i)) / 255 for i in range(img.height)]
    (x0, x1), (y0, y1) = edges(row), edges(col)
    vx, vy, _, _ = view_box(root)
    return vx + x0 / kx, vy + y0 / ky, vx + x1 / kx, vy + y1 / ky


def baked_image(root, element, filter_id, radius, clip_id, move=IDENTITY):
    """The <image> that draws what the element (moved as its groups move it) draws, in the
    root's units (and the <clipPath> it needs where the filter's region cuts its glow off), or
    None where it draws nothing."""
    region = filter_region(root, element, filter_id, move)
    if region is None:
        return None, None
    # The blur drawn with nothing cut off (the view box and a margin, in the element's own
    # units); the region is then clipped at its exact edges.
    vx, vy, vw, vh = view_box(root)
    bx, kx0, by, ky0 = undone(move)
    pad = 4 * radius
    unbounded = ET.Element(tag("filter"), {
        "id": filter_id, "filterUnits": "userSpaceOnUse",
        "x": str(bx * vx + kx0 - pad), "y": str(by * vy + ky0 - pad),
        "width": str(bx * vw + 2 * pad), "height": str(by * vh + 2 * pad)})
    unbounded.extend(list(next(f for f in root.iter(tag("filter")) if f.get("id") == filter_id)))
    # The blur's radius in the root's units, where the picture is kept.
    scale = min(MAX_PIXELS_PER_UNIT, PIXELS_PER_RADIUS / (radius * min(move[0], move[2])))
    img, kx, ky = render_alone(root, element, scale, filter_id, unbounded, move)
    box = img.getchannel("A").getbbox()
    if box is None:
        return None, None
    x0, y0, x1, y1 = vx + box[0] / kx, vy + box[1] / ky, vx + box[2] / kx, vy + box[3] / ky
    if region[0] >= x1 or region[2] <= x0 or region[1] >= y1 or region[3] <= y0:
        return None, None
    img = img.crop(box)
    out = io.BytesIO()
    img.save(out, "PNG", optimize=True)
    r = lambda v: f"{v:.3f}".rstrip("0").rstrip(".")  # noqa: E731
    image = ET.Element(tag("image"), {
        "x": r(x0), "y": r(y0), "width": r(img.width / kx), "height": r(img.height / ky),
        "preserveAspectRatio": "none",
        f"{{{XLINK_NS}}}href": "data:image/png;base64," + base64.b64encode(out.getvalue()).decode(),
    })
    clip = None
    # Where the region's edge crosses the picture, the glow is cut off there, as the filter did.
    if region[0] > x0 + CUT_TOLERANCE or region[1] > y0 + CUT_TOLERANCE or \
            region[2] < x1 - CUT_TOLERANCE or region[3] < y1 - CUT_TOLERANCE:
        clip = ET.Element(tag("clipPath"), {"id": clip_id})
        ET.SubElement(clip, tag("rect"), {"x": r(region[0]), "y": r(region[1]),
                                          "width": r(region[2] - region[0]), "height": r(region[3] - region[1])})
        image.set("clip-path", f"url(#{clip_id})")
    return image, clip


def bake_tree(root):
    """Replaces every bakeable blurred element under root in place; returns how many were."""
    blurs = lone_blurs(root)
    ids = {e.get("id") for e in root.iter() if e.get("id")}
    clips = []
    count = 0

    def walk(parent, move):
        nonlocal count
        for idx, child in enumerate(list(parent)):
            m = _URL.match(child.get("filter", ""))
            # (An element with an id may be drawn again elsewhere by reference: left as it is.)
            # (Nor one that moves itself inside a moved group: its blur's region is not worked out.)
            if m and m.group(1) in blurs and blurs[m.group(1)] > 0 and not child.get("id") \
                    and not (move != IDENTITY and child.get("transform")):
                clip_id = next(f"baked{n}" for n in range(len(ids) + len(clips) + 1) if f"baked{n}" not in ids)
                ids.add(clip_id)
                image, clip = baked_image(root, child, m.group(1), blurs[m.group(1)], clip_id, move)
                # Nothing that shows: an empty group keeps the places of the rest.
                if image is None:
                    image = ET.Element(tag("g"))
                elif move != IDENTITY:
                    # Drawn in the root's units: the groups' moves undone round it.
                    placed = ET.Element(tag("g"), {"transform": matrix_text(undone(move))})
                    placed.append(image)
                    image = placed
                image.tail = child.tail
                parent[idx] = image
                if clip is not None:
                    clips.append(clip)
                count += 1
            elif child.tag == tag("g") and set(child.keys()) <= GROUP_ATTRS_MOVED:
                inner = moves(child.get("transform", ""))
                if inner is not None:
                    walk(child, then(move, inner))

    walk(root, IDENTITY)
    if clips:
        defs = root.find(tag("defs"))
        if defs is None:
            defs = ET.Element(tag("defs"))
            root.insert(0, defs)
        defs.extend(clips)
    return count


def bake_svg(svg_text):
    root = ET.fromstring(svg_text)
    if not bake_tree(root):
        return svg_text
    return ET.tostring(root, encoding="unicode")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        out = bake_svg(f.read())
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(out)


if __name__ == "__main__":
    main()
