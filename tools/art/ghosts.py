from common import *

W, H = 110, 120


def body_path(cx=55, top=12, half=40, base=97, phase=0.0, amp=5.0, lean=0.0):
    """Dome head, slightly flared sides, and a scalloped tail edge."""
    cy = top + half
    d = f"M{f(cx-half)},{f(cy)} A{half},{half} 0 0 1 {f(cx+half)},{f(cy)} "
    d += f"C{f(cx+half+1)},{f(cy+22)} {f(cx+half+4+lean)},{f(base-14)} {f(cx+half+3+lean)},{f(base)} "
    n = 44
    x0, x1 = cx + half + 3 + lean, cx - half - 3 + lean
    for i in range(1, n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        # three lobes; the right-most lobe hangs a little lower for a tail flick
        y = base + amp * math.sin(phase + t * 3 * 2 * math.pi) + 4 * (1 - t) ** 2
        d += f"L{f(x)},{f(y)} "
    d += f"C{f(cx-half-4+lean)},{f(base-14)} {f(cx-half-1)},{f(cy+22)} {f(cx-half)},{f(cy)} Z"
    return d


def ghost_svg(pal, frame=0, face="happy", glow_op=0.6, sparkle=True, bold=False):
    """bold: a pale halo and a light outline, for a ghost that is shown small and faint (the
    beaten ghost near the top of the field, where the player must find it to drag it)."""
    bobs = [0, -2, -3, -1]
    phases = [0.0, 0.9, 1.8, 2.7]
    leans = [0, 1.5, 2.5, 1.0]
    bob, ph, lean = bobs[frame], phases[frame], leans[frame]
    defs = blur("gl", 5) + radial("bd", [(0, pal["light"], 1), (0.45, pal["glow"], 1),
                                          (0.8, pal["body"], 1), (1, pal["shade"], 1)],
                                  cx="40%", cy="28%", r="75%")
    defs += radial("in", [(0, "#ffffff", 0.55), (1, "#ffffff", 0)], cx="38%", cy="22%", r="30%")
    path = body_path(top=12 + bob, phase=ph, lean=lean)
    b = f'<path d="{path}" fill="{pal["glow"]}" opacity="{glow_op}" filter="url(#gl)"/>'
    if bold:
        defs += blur("halo", 4, 30)
        b = (f'<path d="{path}" fill="none" stroke="{pal["light"]}" stroke-width="9" '
             f'opacity="0.9" filter="url(#halo)"/>')
    # little arms: small nubs that sway with the tail
    ay = 68 + bob
    for sx, rot in ((-1, -25 - 8 * math.sin(ph)), (1, 25 + 8 * math.cos(ph))):
        ax = 55 + sx * 41
        b += (f'<ellipse cx="{f(ax)}" cy="{f(ay)}" rx="9" ry="6" fill="{pal["body"]}" '
              f'stroke="{pal["shade"]}" stroke-width="1.2" transform="rotate({f(rot)} {f(ax)} {f(ay)})"/>')
    if bold:
        b += f'<path d="{path}" fill="none" stroke="#f4f7fa" stroke-width="5" stroke-linejoin="round"/>'
    b += f'<path d="{path}" fill="url(#bd)" stroke="{pal["shade"]}" stroke-width="{2.5 if bold else 1.5}"/>'
    b += f'<path d="{path}" fill="url(#in)"/>'
    ey = 48 + bob
    ink = "#0b0f1a" if face != "beaten" else "#2a2f36"
    if face == "happy":
        for ex in (41, 69):
            b += f'<ellipse cx="{ex}" cy="{ey}" rx="7" ry="10" fill="{ink}"/>'
            b += f'<circle cx="{ex-2}" cy="{ey-4}" r="2.4" fill="#ffffff"/>'
        b += f'<ellipse cx="55" cy="{71+bob}" rx="5" ry="4" fill="{ink}" opacity="0.75"/>'
        b += (f'<ellipse cx="33" cy="{63+bob}" rx="5" ry="2.5" fill="{pal["shade"]}" opacity="0.35"/>'
              f'<ellipse cx="77" cy="{63+bob}" rx="5" ry="2.5" fill="{pal["shade"]}" opacity="0.35"/>')
    elif face == "angry":
        for i, ex in enumerate((41, 69)):
            s = 1 if i == 0 else -1  # brows slope down toward the nose
            clip = (f'<clipPath id="c{i}"><polygon points="{pts([(ex-12, ey-6-s*5), (ex+12, ey-6+s*5), (ex+12, ey+14), (ex-12, ey+14)])}"/></clipPath>')
            defs += clip
            b += f'<ellipse cx="{ex}" cy="{ey}" rx="7.5" ry="10" fill="{ink}" clip-path="url(#c{i})"/>'
            b += f'<circle cx="{ex+2*s*-1}" cy="{ey+1}" r="2" fill="#ffffff"/>'
            b += (f'<line x1="{ex-10}" y1="{f(ey-9-s*5)}" x2="{ex+10}" y2="{f(ey-9+s*5)}" '
                  f'stroke="{ink}" stroke-width="3.5" stroke-linecap="round"/>')
        b += (f'<path d="M45,{78+bob} Q55,{68+bob} 65,{78+bob} Z" fill="{ink}" stroke="{ink}" '
              f'stroke-width="2.5" stroke-linejoin="round"/>')
        b += f'<path d="M49,{75.5+bob} L61,{75.5+bob}" stroke="#ffffff" stroke-width="1.6" opacity="0.85"/>'
    else:  # beaten: eyes as crosses, wobbly mouth
        for ex in (41, 69):
            b += (f'<path d="M{ex-6},{ey-6} L{ex+6},{ey+6} M{ex+6},{ey-6} L{ex-6},{ey+6}" '
                  f'stroke="{ink}" stroke-width="{5 if bold else 3.6}" stroke-linecap="round"/>')
        b += (f'<path d="M43,{75+bob} Q47,{71+bob} 51,{75+bob} T59,{75+bob} T67,{75+bob}" fill="none" '
              f'stroke="{ink}" stroke-width="2.6" stroke-linecap="round"/>')
        b += f'<ellipse cx="60" cy="{79+bob}" rx="3.5" ry="3" fill="#e07a8a"/>'
    if sparkle and face != "beaten":
        b += star4(86, 22 + bob + (frame % 2) * 2, 5, 1.2, "#ffffff", 0.8 - 0.2 * (frame % 2))
    return svg(W, H, b, defs)


def hidden_svg(frame):
    rng = random.Random(40 + frame)
    defs = blur("s", 1.2) + radial("h", [(0, "#b8fff0", 0.07), (0.7, "#7dffcf", 0.03), (1, "#7dffcf", 0)])
    b = '<ellipse cx="55" cy="60" rx="46" ry="52" fill="url(#h)"/>'
    # a wobbling heat-haze outline, barely there
    d = ""
    for i in range(0, 37):
        a = i / 36 * 2 * math.pi
        r = 1 + 0.05 * math.sin(a * 5 + frame * 1.6)
        x, y = 55 + 40 * r * math.cos(a), 58 + 46 * r * math.sin(a)
        d += ("M" if i == 0 else "L") + f"{f(x)},{f(y)} "
    b += f'<path d="{d}Z" fill="none" stroke="#b8fff0" stroke-width="1.2" opacity="0.09" stroke-dasharray="6 9" stroke-dashoffset="{frame*4}"/>'
    for _ in range(6):
        a = rng.uniform(0, 2 * math.pi)
        rr = rng.uniform(8, 40)
        x, y = 55 + rr * math.cos(a), 60 + rr * 1.1 * math.sin(a)
        b += star4(x, y, rng.uniform(3, 5.5), 0.9, "#e8fff9", rng.uniform(0.16, 0.3))
    for _ in range(8):
        x, y = rng.uniform(18, 92), rng.uniform(15, 105)
        b += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(rng.uniform(0.8, 1.6))}" fill="#b8fff0" opacity="{f(rng.uniform(0.12, 0.25))}" filter="url(#s)"/>'
    return svg(W, H, b, defs)


def shadow_svg():
    defs = radial("s", [(0, "#000000", 0.55), (0.6, "#000000", 0.3), (1, "#000000", 0)])
    return svg(100, 30, '<ellipse cx="50" cy="15" rx="48" ry="14" fill="url(#s)"/>', defs)


def scaled(full_svg, w, h):
    """The same picture on a smaller canvas: the view box keeps the drawing, the size shrinks."""
    return full_svg.replace(f'width="{W}" height="{H}"', f'width="{w}" height="{h}"', 1)


def entrance_svg():
    """The ghost far off, as the wrangled ghost will first be drawn where the entrance ends
    (about a sixth of its size, faint), with a halo and a streak so its glide reads."""
    defs = blur("h", 4) + radial("a", [(0, "#b8fff0", 0.55), (0.5, "#7dffcf", 0.25), (1, "#7dffcf", 0)])
    defs += ('<linearGradient id="st" x1="0" y1="0" x2="1" y2="0">'
             '<stop offset="0" stop-color="#7dffcf" stop-opacity="0"/>'
             '<stop offset="1" stop-color="#b8fff0" stop-opacity="0.45"/></linearGradient>')
    b = '<ellipse cx="30" cy="60" rx="26" ry="5" fill="url(#st)" filter="url(#h)"/>'
    b += '<circle cx="55" cy="60" r="26" fill="url(#a)"/>'
    inner = ghost_svg(GLOW, 0, sparkle=False)
    inner = inner[inner.index("<defs>"):inner.rindex("</svg>")]
    b += f'<g opacity="0.5" transform="translate(45.8 50) scale(0.167)">{inner}</g>'
    for x, y, r in ((70, 44, 4), (40, 74, 3)):
        b += star4(x, y, r, 0.8, "#ffffff", 0.6)
    return svg(W, H, b, defs)


def build():
    for k in range(4):
        write(f"ghost_{k}", ghost_svg(GLOW, k))
        write(f"ghost2_{k}", ghost_svg(VIOLET, k))
        write(f"spr_ghosthidden_{k}", hidden_svg(k))
    write("ghost_intro", entrance_svg())
    write("nbghost_0", ghost_svg(GLOW, 0, face="angry"))
    write("nbghost_1", ghost_svg(GREY, 0, face="beaten", bold=True))
    # About the size the beaten ghost is drawn at where it is captured.
    write("ghostdead", scaled(ghost_svg(GREY, 2, face="beaten", glow_op=0.25), 83, 90))
    write("spr_sombghost", shadow_svg())
