from common import *
import ghosts

# Each tip is two short lines, read at a glance: what happened (the amber title word) and
# what to do now. On a 360-px-wide phone the lettering stands about 18 CSS px tall (capitals
# of 34 units at 0.75 px a unit). Lines of (text, colour) runs.
BANNERS = {
    "ban_ftg": [[("Tilt the phone", AMBER)], [("Find the ghost!", "#ffffff")]],
    "ban_tap": [[("Ghost located!", AMBER)], [("Tap anywhere", "#ffffff")]],
    "ban_fwg": [[("Hold to fire,", AMBER)], [("tilt far aside", "#ffffff")]],
    # Firing comes back only with a new press: a touch held through the cool-down does nothing.
    "ban_ttg": [[("Overheated!", AMBER)], [("Let go, tap again", "#ffffff")]],
    "ban_cap": [[("Drag the ghost", AMBER)], [("to the aim mark", "#ffffff")]],
}

# The desktop's own wording where a phone's tip speaks of tilting or tapping: the mouse
# steers and its button is the touch. Same size and place; the desktop's asset set uses
# these in place of the phone's pictures of the same names.
DESKTOP_BANNERS = {
    "ban_ftg": [[("Move the mouse", AMBER)], [("Find the ghost!", "#ffffff")]],
    "ban_tap": [[("Ghost located!", AMBER)], [("Click anywhere", "#ffffff")]],
    "ban_fwg": [[("Hold to fire,", AMBER)], [("move far aside", "#ffffff")]],
    "ban_ttg": [[("Overheated!", AMBER)], [("Let go, click again", "#ffffff")]],
}

# DejaVu Sans Bold's advance widths (per em) for the tips' letters, so that each line can be
# set as large as the panel allows without the font at hand.
ADVANCE = {
    " ": 0.348, "!": 0.456, ",": 0.380, "C": 0.734, "D": 0.830, "F": 0.683, "G": 0.821,
    "H": 0.837, "L": 0.637, "M": 0.995, "O": 0.850, "T": 0.682, "a": 0.675, "c": 0.593,
    "d": 0.716, "e": 0.678, "f": 0.435, "g": 0.716, "h": 0.712, "i": 0.343, "k": 0.665,
    "l": 0.343, "m": 1.042, "n": 0.712, "o": 0.687, "p": 0.716, "r": 0.493, "s": 0.595,
    "t": 0.478, "u": 0.712, "v": 0.652, "w": 0.924, "y": 0.652,
}
TIP_SIZE = 34          # units: capitals 24.8 tall
TIP_WIDTH = 340        # the room between the amber bars, less a margin


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace("'", "&#39;")


def tip_line(y, runs):
    """One line of a tip, as large as fits: a dark outline keeps it clear of any backdrop, a
    thin stroke of its own colour makes the bold heavier."""
    em = sum(ADVANCE[ch] for t, _ in runs for ch in t)
    size = f(min(TIP_SIZE, TIP_WIDTH / em))
    base = (f'x="200" y="{y}" font-family="{FONT}" font-weight="bold" font-size="{size}" '
            f'text-anchor="middle" xml:space="preserve" stroke-linejoin="round"')
    dark = "".join(f'<tspan fill="#000000">{esc(t)}</tspan>' for t, _ in runs)
    s = f'<text {base} stroke="#000000" stroke-width="5" transform="translate(1 2)" opacity="0.85">{dark}</text>'
    s += f'<text {base} stroke="#05070d" stroke-width="3.5">{dark}</text>'
    s += "<text " + base + ">" + "".join(
        f'<tspan fill="{c}" stroke="{c}" stroke-width="0.9">{esc(t)}</tspan>' for t, c in runs) + "</text>"
    return s


def banner(lines):
    defs = linear("p", [(0, "#1f2a44", 0.96), (1, "#0b0f1a", 0.96)])
    defs += linear("a", [(0, AMBER_L, 1), (1, AMBER, 1)])
    b = '<rect x="4" y="6" width="392" height="102" rx="20" fill="#000000" opacity="0.45"/>'
    b += '<rect x="3" y="3" width="394" height="100" rx="20" fill="url(#p)" stroke="#2e3d5c" stroke-width="2.5"/>'
    b += '<rect x="8" y="8" width="384" height="90" rx="16" fill="none" stroke="#ffffff" stroke-width="1" opacity="0.08"/>'
    b += '<rect x="14" y="22" width="6" height="62" rx="3" fill="url(#a)"/>'
    b += '<rect x="380" y="22" width="6" height="62" rx="3" fill="url(#a)"/>'
    assert len(lines) == 2, "a tip is two lines: what happened, what to do"
    b += tip_line(46, lines[0]) + tip_line(87, lines[1])
    return svg(400, 110, b, defs)


def pkebg():
    defs = radial("v", [(0, "#000000", 0), (0.55, "#000000", 0), (0.82, "#05070d", 0.55), (1, "#000000", 0.9)],
                  cx="50%", cy="42%", r="72%")
    defs += ('<pattern id="sl" width="480" height="4" patternUnits="userSpaceOnUse">'
             '<rect width="480" height="1.2" fill="#000000" opacity="0.22"/></pattern>')
    defs += ('<pattern id="gr" width="40" height="40" patternUnits="userSpaceOnUse" x="0" y="0">'
             '<path d="M40,0 L0,0 L0,40" fill="none" stroke="#7dffcf" stroke-width="0.8" opacity="0.07"/></pattern>')
    b = '<rect width="480" height="800" fill="url(#gr)"/>'
    b += '<rect width="480" height="800" fill="url(#sl)"/>'
    # a meter-view frame: corner marks and edge scales
    c = "#7dffcf"
    d = ""
    for x, y, dx, dy in ((16, 16, 1, 1), (464, 16, -1, 1), (16, 544, 1, -1), (464, 544, -1, -1)):
        d += f"M{x},{y+dy*36} L{x},{y} L{x+dx*36},{y} "
    b += f'<path d="{d}" fill="none" stroke="{c}" stroke-width="2" opacity="0.22"/>'
    t = ""
    for i in range(0, 21):
        y = 80 + i * 20
        ln = 10 if i % 5 == 0 else 5
        t += f"M8,{y} L{8+ln},{y} M472,{y} L{472-ln},{y} "
    for i in range(0, 17):
        x = 80 + i * 20
        ln = 10 if i % 4 == 0 else 5
        t += f"M{x},8 L{x},{8+ln} "
    b += f'<path d="{t}" stroke="{c}" stroke-width="1" opacity="0.2"/>'
    b += '<rect width="480" height="800" fill="url(#v)"/>'
    return svg(480, 800, b, defs)


def pkebgdead():
    rng = random.Random(5)
    defs = radial("w", [(0, "#ffffff", 0.85), (0.35, "#d9f0ff", 0.7), (0.75, "#5aa8ff", 0.55), (1, "#1e5bff", 0.5)],
                  cx="50%", cy="40%", r="70%") + blur("g", 4)
    b = '<rect width="480" height="800" fill="url(#w)"/>'
    for _ in range(5):
        x0, y0 = rng.uniform(0, 480), rng.uniform(0, 800)
        a = rng.uniform(0, math.pi * 2)
        x1, y1 = x0 + 260 * math.cos(a), y0 + 260 * math.sin(a)
        b += f'<g opacity="0.45">{bolt(zigzag(x0, y0, x1, y1, 9, 18, rng), "#9fd4ff", 3, "g")}</g>'
    return svg(480, 800, b, defs)


def metal_button(w, h, inner=""):
    defs = linear("f", [(0, "#6d7580", 1), (0.45, METAL[1], 1), (1, METAL[0], 1)])
    defs += linear("e", [(0, "#ffffff", 0.55), (0.4, "#ffffff", 0), (1, "#000000", 0.4)])
    defs += blur("g", 2.5) + radial("lit", [(0, "#ffffff", 1), (0.4, AMBER_L, 1), (1, AMBER, 1)])
    r = min(18, h / 2 - 4)
    b = f'<rect x="1" y="3" width="{w-2}" height="{h-4}" rx="{r}" fill="#000000" opacity="0.45"/>'
    b += f'<rect x="1" y="1" width="{w-2}" height="{h-4}" rx="{r}" fill="#1d2026"/>'
    b += f'<rect x="3" y="3" width="{w-6}" height="{h-8}" rx="{r-2}" fill="url(#f)"/>'
    b += f'<rect x="3.8" y="3.8" width="{w-7.6}" height="{h-9.6}" rx="{r-2.5}" fill="none" stroke="url(#e)" stroke-width="1.6"/>'
    # engraved groove just inside the rim
    b += f'<rect x="9" y="9" width="{w-18}" height="{h-20}" rx="{r-6}" fill="none" stroke="#1d2026" stroke-width="1.2" opacity="0.7"/>'
    b += f'<rect x="9" y="10.2" width="{w-18}" height="{h-20}" rx="{r-6}" fill="none" stroke="#9aa1ab" stroke-width="0.8" opacity="0.45"/>'
    return defs, b + inner


def engraved(x, y, text, size, lit, anchor="middle"):
    base = f'x="{f(x)}" y="{f(y)}" font-family="{FONT}" font-weight="bold" font-size="{size}" text-anchor="{anchor}"'
    s = f'<text {base} fill="#9aa1ab" opacity="0.5" transform="translate(0 1.2)">{text}</text>'
    s += f'<text {base} fill="#15181c" transform="translate(0 -0.8)">{text}</text>'
    if lit:
        s += f'<text {base} fill="{AMBER}" filter="url(#g)" opacity="0.9">{text}</text>'
        s += f'<text {base} fill="{AMBER_L}">{text}</text>'
    else:
        s += f'<text {base} fill="#2b2f36">{text}</text>'
    return s


def led(x, y, on):
    if on:
        return (f'<circle cx="{x}" cy="{y}" r="6" fill="{AMBER}" filter="url(#g)"/>'
                f'<circle cx="{x}" cy="{y}" r="3.6" fill="url(#lit)" stroke="#7a4a00" stroke-width="0.8"/>')
    return (f'<circle cx="{x}" cy="{y}" r="3.6" fill="#2a2724" stroke="#15181c" stroke-width="0.8"/>'
            f'<circle cx="{x-1}" cy="{y-1}" r="1" fill="#ffffff" opacity="0.2"/>')


def btplay():
    tri = '<path d="M40,27 L66,41 L40,55 Z" fill="#15181c" transform="translate(0 -0.8)"/>'
    tri += f'<path d="M40,27 L66,41 L40,55 Z" fill="{AMBER}" filter="url(#g)" opacity="0.9"/>'
    tri += f'<path d="M40,27 L66,41 L40,55 Z" fill="{AMBER_L}" stroke="#7a4a00" stroke-width="1" stroke-linejoin="round"/>'
    defs, b = metal_button(220, 84, tri + engraved(134, 54, "PLAY", 36, True))
    return svg(220, 84, b, defs)


def speaker(on):
    col = AMBER_L if on else "#8b939e"
    ink = "#15181c"
    sp = "M18,25 L25,25 L34,17 L34,45 L25,37 L18,37 Z"
    s = f'<path d="{sp}" fill="{ink}" transform="translate(0 1)"/>'
    if on:
        s += f'<path d="{sp}" fill="{AMBER}" filter="url(#g)"/>'
    s += f'<path d="{sp}" fill="{col}" stroke="{ink}" stroke-width="1.2" stroke-linejoin="round"/>'
    if on:
        for r in (7, 13):
            arc = f"M{38+r*0.2},{31-r} A{r+2},{r+2} 0 0 1 {38+r*0.2},{31+r}"
            s += f'<path d="{arc}" fill="none" stroke="{AMBER}" stroke-width="4" filter="url(#g)"/>'
            s += f'<path d="{arc}" fill="none" stroke="{AMBER_L}" stroke-width="2.6" stroke-linecap="round"/>'
    else:
        s += (f'<path d="M39,25 L49,37 M49,25 L39,37" stroke="#15181c" stroke-width="5" stroke-linecap="round"/>'
              f'<path d="M39,25 L49,37 M49,25 L39,37" stroke="#c0392b" stroke-width="3" stroke-linecap="round"/>')
    return s


def phone(on):
    col = AMBER_L if on else "#8b939e"
    ink = "#15181c"
    s = f'<rect x="27" y="16" width="18" height="30" rx="4" fill="{ink}" transform="translate(0 1)"/>'
    if on:
        s += f'<rect x="27" y="16" width="18" height="30" rx="4" fill="{AMBER}" filter="url(#g)"/>'
    s += f'<rect x="27" y="16" width="18" height="30" rx="4" fill="{col}" stroke="{ink}" stroke-width="1.2"/>'
    s += f'<rect x="30" y="20" width="12" height="19" rx="1.5" fill="{ink}" opacity="0.8"/>'
    s += f'<circle cx="36" cy="42.5" r="1.4" fill="{ink}"/>'
    if on:
        for sx in (-1, 1):
            for k, off in enumerate((6, 11)):
                x = 36 + sx * (9 + off)
                d = f"M{x},{24} L{x+sx*3},{27.5} L{x},{31} L{x+sx*3},{34.5} L{x},{38}"
                s += f'<path d="{d}" fill="none" stroke="{AMBER}" stroke-width="3.5" filter="url(#g)"/>'
                s += f'<path d="{d}" fill="none" stroke="{AMBER_L}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>'
    else:
        s += f'<path d="M22,46 L50,16" stroke="{ink}" stroke-width="5" stroke-linecap="round"/>'
        s += f'<path d="M22,46 L50,16" stroke="#c0392b" stroke-width="3" stroke-linecap="round"/>'
    return s


def toggle(icon, on):
    inner = icon(on)
    inner += engraved(88, 38, "ON" if on else "OFF", 17, on)
    inner += led(104, 17, on) if False else ""
    defs, b = metal_button(120, 64, inner)
    return svg(120, 64, b, defs)


def btreset():
    ink = "#15181c"
    r = 11
    cx, cy = 30, 31
    a0, a1 = math.radians(-60), math.radians(230)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = f"M{f(x0)},{f(y0)} A{r},{r} 0 1 1 {f(x1)},{f(y1)}"
    head = pts([(x0 + 7, y0 - 3), (x0 - 3.5, y0 - 6), (x0 + 1, y0 + 5)])
    s = f'<path d="{arc}" fill="none" stroke="{ink}" stroke-width="5.5" stroke-linecap="round" transform="translate(0 1)"/>'
    s += f'<path d="{arc}" fill="none" stroke="{AMBER_L}" stroke-width="3.2" stroke-linecap="round"/>'
    s += f'<polygon points="{head}" fill="{AMBER_L}" stroke="{ink}" stroke-width="1" stroke-linejoin="round"/>'
    s += engraved(79, 32, "RESET", 15, False)
    s += engraved(79, 45, "RECORD", 10, False)
    defs, b = metal_button(120, 64, s)
    return svg(120, 64, b, defs)


def newrecord():
    defs = linear("a", [(0, "#fff0c2", 1), (0.4, AMBER_L, 1), (1, AMBER, 1)]) + blur("g", 4)
    # a starburst badge, tilted for pep
    p = []
    n = 28
    for i in range(n * 2):
        a = math.pi * i / n
        rx, ry = (80, 38) if i % 2 == 0 else (72, 32)
        p.append((85 + rx * math.cos(a), 42 + ry * math.sin(a)))
    b = '<g transform="rotate(-6 85 42)">'
    b += f'<polygon points="{pts(p)}" fill="{AMBER}" opacity="0.55" filter="url(#g)" transform="scale(0.96) translate(3.5 1.7)"/>'
    b += f'<polygon points="{pts(p)}" fill="url(#a)" stroke="#7a4a00" stroke-width="2" stroke-linejoin="round" transform="translate(85 42) scale(0.94) translate(-85 -42)"/>'
    b += '<ellipse cx="85" cy="42" rx="62" ry="26" fill="none" stroke="#7a4a00" stroke-width="1.2" opacity="0.5"/>'
    t = f'font-family="{FONT}" font-weight="bold" text-anchor="middle"'
    b += f'<text x="85" y="37" {t} font-size="20" fill="#ffffff" opacity="0.6" transform="translate(0 1.2)">NEW</text>'
    b += f'<text x="85" y="37" {t} font-size="20" fill="#5a2e00">NEW</text>'
    b += f'<text x="85" y="60" {t} font-size="22" fill="#ffffff" opacity="0.6" transform="translate(0 1.2)">RECORD!</text>'
    b += f'<text x="85" y="60" {t} font-size="22" fill="#5a2e00">RECORD!</text>'
    b += star4(26, 18, 7, 1.6, "#ffffff", 0.9) + star4(146, 66, 5, 1.2, "#ffffff", 0.8)
    return svg(170, 84, b + "</g>", defs)


def logo():
    rng = random.Random(11)
    defs = radial("halo", [(0, "#2e3d5c", 0.9), (0.5, "#1f2a44", 0.55), (1, "#141b2d", 0)])
    defs += radial("moon", [(0, "#e8eef8", 0.28), (0.8, "#c9d6ea", 0.16), (1, "#c9d6ea", 0)])
    defs += linear("tx", [(0, "#fff0c2", 1), (0.35, AMBER_L, 1), (0.75, AMBER, 1), (1, "#e07a00", 1)])
    defs += blur("g", 6) + blur("gs", 3) + blur("bg", 10, 80)
    b = '<ellipse cx="220" cy="150" rx="210" ry="150" fill="url(#halo)"/>'
    b += '<circle cx="352" cy="52" r="40" fill="#c9d6ea" opacity="0.08" filter="url(#gs)"/>'
    b += '<circle cx="352" cy="52" r="30" fill="url(#moon)"/>'
    b += '<circle cx="352" cy="52" r="30" fill="#dfe7f3" opacity="0.12"/>'
    b += '<circle cx="343" cy="46" r="6" fill="#8b9bb5" opacity="0.18"/><circle cx="361" cy="62" r="4" fill="#8b9bb5" opacity="0.18"/>'
    for _ in range(14):
        x, y = rng.uniform(20, 420), rng.uniform(10, 200)
        if math.hypot(x - 220, y - 120) < 90:
            continue
        b += star4(x, y, rng.uniform(2.5, 5), 0.8, "#ffffff", rng.uniform(0.4, 0.85))
    # the meter's gauge: an arc of ticks reading "ghost here", needle into the red
    gcx, gcy, gr = 220, 205, 150
    for i in range(0, 25):
        a = math.radians(200 + i * 140 / 24)
        col = "#3fd6a8" if i < 10 else (AMBER if i < 18 else RED)
        ln = 14 if i % 4 == 0 else 8
        x0, y0 = gcx + gr * math.cos(a), gcy + gr * math.sin(a)
        x1, y1 = gcx + (gr - ln) * math.cos(a), gcy + (gr - ln) * math.sin(a)
        b += f'<line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}" stroke="{col}" stroke-width="{3.5 if i % 4 == 0 else 2.2}" stroke-linecap="round" opacity="0.9"/>'
    a0, a1 = math.radians(200), math.radians(340)
    b += (f'<path d="M{f(gcx+(gr+8)*math.cos(a0))},{f(gcy+(gr+8)*math.sin(a0))} A{gr+8},{gr+8} 0 0 1 '
          f'{f(gcx+(gr+8)*math.cos(a1))},{f(gcy+(gr+8)*math.sin(a1))}" fill="none" stroke="#8b939e" stroke-width="3" opacity="0.7"/>')
    na = math.radians(312)
    nx, ny = gcx + (gr - 4) * math.cos(na), gcy + (gr - 4) * math.sin(na)
    mx, my = gcx + 96 * math.cos(na), gcy + 96 * math.sin(na)
    b += f'<line x1="{f(mx)}" y1="{f(my)}" x2="{f(nx)}" y2="{f(ny)}" stroke="{RED}" stroke-width="7" opacity="0.7" filter="url(#gs)"/>'
    b += f'<line x1="{f(mx)}" y1="{f(my)}" x2="{f(nx)}" y2="{f(ny)}" stroke="#ffd0c8" stroke-width="3" stroke-linecap="round"/>'
    # electric arcs licking out from behind the ghost
    for sx in (-1, 1):
        pts_ = zigzag(220 + sx * 40, 120, 220 + sx * 190, 70 + rng.uniform(-10, 30), 8, 10, rng)
        b += f'<g opacity="0.7">{bolt(pts_, "#5aa8ff", 2.2, "gs")}</g>'
    # the friendly ghost, scaled up from the game sprite
    g = ghosts.ghost_svg(GLOW, 0)
    inner = g[g.index("<defs>"):g.rindex("</svg>")]
    inner = inner.replace('id="gl"', 'id="ggl"').replace("url(#gl)", "url(#ggl)")
    inner = inner.replace('id="bd"', 'id="gbd"').replace("url(#bd)", "url(#gbd)")
    inner = inner.replace('id="in"', 'id="gin"').replace("url(#in)", "url(#gin)")
    b += f'<ellipse cx="220" cy="120" rx="80" ry="85" fill="#7dffcf" opacity="0.35" filter="url(#bg)"/>'
    b += f'<g transform="translate(220 122) scale(1.25) translate(-55 -60)">{inner}</g>'
    # title: a bold stacked name in backlit amber, heavy dark outline
    t = f'font-family="{FONT}" font-weight="bold" text-anchor="middle" letter-spacing="2"'
    for word, y, size in (("GHOST", 283, 86), ("HUNT", 364, 86)):
        b += f'<text x="220" y="{y}" {t} font-size="{size}" fill="{AMBER}" opacity="0.55" filter="url(#g)">{word}</text>'
        b += f'<text x="224" y="{y+5}" {t} font-size="{size}" fill="#1a0e00" stroke="#1a0e00" stroke-width="9" stroke-linejoin="round">{word}</text>'
        b += f'<text x="220" y="{y}" {t} font-size="{size}" fill="#1a0e00" stroke="#1a0e00" stroke-width="9" stroke-linejoin="round">{word}</text>'
        b += f'<text x="220" y="{y}" {t} font-size="{size}" fill="url(#tx)" stroke="#7a4a00" stroke-width="1.5">{word}</text>'
        b += f'<text x="220" y="{y}" {t} font-size="{size}" fill="none" stroke="#ffffff" stroke-width="1" opacity="0.35" transform="translate(0 -1.5)">{word}</text>'
    return svg(440, 380, b, defs)


def build():
    for name, lines in BANNERS.items():
        write(name, banner(lines))
    for name, lines in DESKTOP_BANNERS.items():
        write(name, banner(lines), variant="desktop")
    write("pkebg", pkebg())
    write("pkebgdead", pkebgdead())
    write("btplay", btplay())
    for k in range(2):
        write(f"btsound_{k}", toggle(speaker, k == 1))
        write(f"btvibra_{k}", toggle(phone, k == 1))
    write("btreset", btreset())
    write("spr_newrecord", newrecord())
    write("logo", logo())
