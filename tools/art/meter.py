from common import *


def reticle(focused):
    col = AMBER if focused else "#e6e9ee"
    dim = AMBER_L if focused else "#8b939e"
    defs = blur("g", 2.2 if focused else 1.2)
    r = 20 if focused else 22
    b = '<g>'
    ring = ""
    # ring in four arcs with gaps at the cardinal points
    for k in range(4):
        a0, a1 = math.radians(k * 90 + 12), math.radians(k * 90 + 78)
        x0, y0 = 32 + r * math.cos(a0), 32 + r * math.sin(a0)
        x1, y1 = 32 + r * math.cos(a1), 32 + r * math.sin(a1)
        ring += f"M{f(x0)},{f(y0)} A{r},{r} 0 0 1 {f(x1)},{f(y1)} "
    ticks = ""
    for k in range(4):
        a = math.radians(k * 90)
        ca, sa = math.cos(a), math.sin(a)
        ticks += f"M{f(32+ca*(r-6))},{f(32+sa*(r-6))} L{f(32+ca*28)},{f(32+sa*28)} "
    stroke = f'fill="none" stroke-linecap="round"'
    b += f'<path d="{ring}{ticks}" {stroke} stroke="#000000" stroke-width="5" opacity="0.45"/>'
    if focused:
        b += f'<path d="{ring}{ticks}" {stroke} stroke="{col}" stroke-width="5" filter="url(#g)" opacity="0.9"/>'
    b += f'<path d="{ring}{ticks}" {stroke} stroke="{col}" stroke-width="2.5"/>'
    b += f'<circle cx="32" cy="32" r="14" fill="none" stroke="{dim}" stroke-width="1" opacity="0.55" stroke-dasharray="3 3"/>'
    b += f'<circle cx="32" cy="32" r="2.6" fill="{col}" stroke="#000000" stroke-opacity="0.5" stroke-width="1"/>'
    if focused:
        b += f'<circle cx="32" cy="32" r="8" fill="{AMBER}" opacity="0.18"/>'
    return svg(64, 64, b + "</g>", defs)


def blaster_reticle(focused):
    col = RED if focused else "#e6e9ee"
    acc = AMBER if focused else "#8b939e"
    defs = blur("g", 2.2)
    b = ""
    # a diamond with corner chevrons: distinct from the meter's round reticle
    dia = "M32,12 L52,32 L32,52 L12,32 Z"
    chev = ""
    for k in range(4):
        a = math.radians(k * 90)
        ca, sa = math.cos(a), math.sin(a)
        px, py = -sa, ca
        tip = (32 + ca * 22, 32 + sa * 22)
        o1 = (32 + ca * 28 + px * 7, 32 + sa * 28 + py * 7)
        o2 = (32 + ca * 28 - px * 7, 32 + sa * 28 - py * 7)
        chev += f"M{f(o1[0])},{f(o1[1])} L{f(tip[0])},{f(tip[1])} L{f(o2[0])},{f(o2[1])} "
    st = 'fill="none" stroke-linejoin="round" stroke-linecap="round"'
    b += f'<path d="{dia}{chev}" {st} stroke="#000" stroke-width="5" opacity="0.45"/>'
    if focused:
        b += f'<path d="{dia}{chev}" {st} stroke="{col}" stroke-width="6" opacity="0.8" filter="url(#g)"/>'
    b += f'<path d="{dia}" {st} stroke="{acc}" stroke-width="2"/>'
    b += f'<path d="{chev}" {st} stroke="{col}" stroke-width="2.8"/>'
    b += f'<circle cx="32" cy="32" r="16" fill="none" stroke="{acc}" stroke-width="1" opacity="0.5"/>'
    b += f'<circle cx="32" cy="32" r="3" fill="{col}" stroke="#000" stroke-opacity="0.5"/>'
    return svg(64, 64, b, defs)


def wing():
    defs = blur("g", 2.5) + linear("m", [(0, METAL[3], 1), (0.5, METAL[2], 1), (1, METAL[0], 1)])
    defs += radial("t", [(0, "#ffffff", 1), (0.35, AMBER_L, 1), (1, AMBER, 1)])
    b = '<path d="M8,8 L84,10 Q88,12 84,14 L8,16 Z" fill="url(#m)" stroke="#1d2026" stroke-width="1"/>'
    b += '<line x1="14" y1="10.5" x2="80" y2="11.5" stroke="#ffffff" stroke-width="0.8" opacity="0.5"/>'
    for x in (30, 52, 70):
        b += f'<line x1="{x}" y1="9" x2="{x}" y2="15" stroke="#1d2026" stroke-width="1" opacity="0.6"/>'
    b += '<circle cx="8" cy="12" r="7" fill="url(#m)" stroke="#1d2026" stroke-width="1.2"/>'
    b += '<circle cx="8" cy="12" r="2.5" fill="#1d2026"/>'
    b += f'<circle cx="88" cy="12" r="7" fill="{AMBER}" opacity="0.8" filter="url(#g)"/>'
    b += f'<circle cx="88" cy="12" r="4.5" fill="url(#t)" stroke="#7a4a00" stroke-width="0.8"/>'
    return svg(96, 24, b, defs)


def body():
    defs = linear("hd", [(0, "#6a727d", 1), (0.15, METAL[1], 1), (1, METAL[0], 1)])
    defs += linear("hx", [(0, "#2b2f36", 1), (0.3, METAL[1], 1), (0.5, "#6a727d", 1), (0.7, METAL[1], 1), (1, "#2b2f36", 1)], x2=1, y2=0)
    defs += linear("sc", [(0, "#0f2a22", 1), (1, "#06130f", 1)])
    defs += blur("g", 2) + radial("lt", [(0, "#ffffff", 1), (0.4, AMBER_L, 1), (1, AMBER, 1)])
    b = ""
    # handle first so the head overlaps it
    b += '<path d="M42,96 L88,96 L92,210 L38,210 Z" fill="url(#hx)" stroke="#1d2026" stroke-width="1.5"/>'
    for y in range(120, 210, 12):
        b += f'<rect x="44" y="{y}" width="42" height="6" rx="3" fill="#23272d" opacity="0.85"/>'
        b += f'<line x1="46" y1="{y+7}" x2="84" y2="{y+7}" stroke="#8b939e" stroke-width="0.8" opacity="0.5"/>'
    b += f'<rect x="56" y="106" width="18" height="8" rx="2" fill="{RED}" stroke="#5a1010" stroke-width="1"/>'
    # the head: chunky rounded box with hinge bosses at its upper corners
    b += '<rect x="12" y="4" width="106" height="98" rx="16" fill="url(#hd)" stroke="#1d2026" stroke-width="2"/>'
    b += '<rect x="15" y="7" width="100" height="92" rx="13" fill="none" stroke="#c9ced6" stroke-width="1" opacity="0.35"/>'
    for x in (28, 102):
        b += f'<circle cx="{x}" cy="8" r="7" fill="{METAL[2]}" stroke="#1d2026" stroke-width="1.5"/>'
        b += f'<circle cx="{x}" cy="8" r="2.5" fill="#1d2026"/>'
    # screen, centred at 70 units above the origin (y 42), where the ready symbol spins
    b += '<rect x="28" y="17" width="74" height="52" rx="7" fill="#1d2026"/>'
    b += '<rect x="31" y="20" width="68" height="46" rx="5" fill="url(#sc)"/>'
    for x in range(39, 99, 10):
        b += f'<line x1="{x}" y1="21" x2="{x}" y2="65" stroke="#3fd6a8" stroke-width="0.5" opacity="0.25"/>'
    for y in range(26, 66, 8):
        b += f'<line x1="32" y1="{y}" x2="98" y2="{y}" stroke="#3fd6a8" stroke-width="0.5" opacity="0.25"/>'
    b += '<path d="M32,52 L42,50 L48,38 L54,56 L60,44 L66,48 L76,34 L82,50 L98,47" fill="none" stroke="#7dffcf" stroke-width="1.2" opacity="0.55"/>'
    b += '<path d="M34,22 L96,22 L80,36 L34,40 Z" fill="#ffffff" opacity="0.06"/>'
    # amber lights under the screen, plus a small grille
    for i, x in enumerate((40, 53, 66)):
        b += f'<circle cx="{x}" cy="84" r="6" fill="#1d2026"/>'
        b += f'<circle cx="{x}" cy="84" r="6" fill="{AMBER}" opacity="0.6" filter="url(#g)"/>'
        b += f'<circle cx="{x}" cy="84" r="4" fill="url(#lt)"/>'
    for y in (78, 83, 88):
        b += f'<rect x="78" y="{y}" width="26" height="2.5" rx="1.2" fill="#1d2026"/>'
    for x, y in ((20, 94), (110, 94)):
        b += f'<circle cx="{x}" cy="{y}" r="2" fill="#8b939e" stroke="#1d2026" stroke-width="0.8"/>'
    return svg(130, 210, b, defs)


def recycle():
    defs = blur("g", 1.5)
    col = "#b8fff0"
    b = ""
    for k in range(2):
        a0 = math.radians(k * 180 - 70)
        a1 = math.radians(k * 180 + 60)
        r = 19
        x0, y0 = 30 + r * math.cos(a0), 30 + r * math.sin(a0)
        x1, y1 = 30 + r * math.cos(a1), 30 + r * math.sin(a1)
        arc = f"M{f(x0)},{f(y0)} A{r},{r} 0 0 1 {f(x1)},{f(y1)}"
        # arrowhead pointing along the turn direction at the arc end
        ta = a1 + math.pi / 2
        tx, ty = math.cos(ta), math.sin(ta)
        nx, ny = math.cos(a1), math.sin(a1)
        tip = (x1 + tx * 9, y1 + ty * 9)
        l = (x1 + nx * 7, y1 + ny * 7)
        rr = (x1 - nx * 7, y1 - ny * 7)
        head = f'<polygon points="{pts([tip, l, rr])}" fill="{col}" stroke="{col}" stroke-width="1.5" stroke-linejoin="round"/>'
        b += f'<path d="{arc}" fill="none" stroke="{col}" stroke-width="6" opacity="0.5" filter="url(#g)"/>'
        b += f'<path d="{arc}" fill="none" stroke="{col}" stroke-width="5" stroke-linecap="round"/>' + head
    b += f'<circle cx="30" cy="30" r="4" fill="{col}"/>'
    return svg(60, 60, b, defs)


def pke_button(w):
    defs = linear("m", [(0, METAL[3], 1), (1, METAL[2], 1)])
    defs += linear("e", [(0, "#ffffff", 0.7), (0.5, "#ffffff", 0), (1, "#000000", 0.25)])
    b = f'<rect x="1" y="1" width="{w-2}" height="54" rx="12" fill="#2b2f36"/>'
    b += f'<rect x="2.5" y="2" width="{w-5}" height="50" rx="11" fill="url(#m)" stroke="#5a616b" stroke-width="1"/>'
    b += f'<rect x="4" y="3.5" width="{w-8}" height="47" rx="9.5" fill="none" stroke="url(#e)" stroke-width="1.5"/>'
    b += f'<rect x="9" y="8" width="{w-18}" height="38" rx="7" fill="none" stroke="#6f7782" stroke-width="1" opacity="0.6"/>'
    b += f'<rect x="9" y="9" width="{w-18}" height="38" rx="7" fill="none" stroke="#ffffff" stroke-width="0.8" opacity="0.35"/>'
    for x, y in ((8, 8), (w - 8, 8), (8, 46), (w - 8, 46)):
        pass
    return svg(w, 56, b, defs)


def orb(size, core, glow, deep, op=1.0, r_rel=0.5):
    c = size / 2
    defs = radial("o", [(0, "#ffffff", 1 * op), (0.3, core, 0.95 * op), (0.65, glow, 0.6 * op), (1, deep, 0)])
    return svg(size, size, f'<circle cx="{f(c)}" cy="{f(c)}" r="{f(c*r_rel*2)}" fill="url(#o)"/>', defs)


def trail(size, core, glow, seed, strength=1.0):
    rng = random.Random(seed)
    c = size / 2
    defs = blur("b", size / 12) + radial(
        "o", [(0, core, min(1, 0.75 * strength)), (0.6, glow, min(1, 0.35 * strength)), (1, glow, 0)])
    b = f'<circle cx="{f(c)}" cy="{f(c)}" r="{f(c*0.85)}" fill="url(#o)"/>'
    for _ in range(3):
        b += (f'<circle cx="{f(c+rng.uniform(-c*.35,c*.35))}" cy="{f(c+rng.uniform(-c*.35,c*.35))}" '
              f'r="{f(c*0.25)}" fill="#ffffff" opacity="0.35" filter="url(#b)"/>')
    return svg(size, size, b, defs)


def brilho():
    defs = radial("o", [(0, "#fff4d6", 0.6), (0.45, AMBER_L, 0.3), (1, AMBER, 0)])
    return svg(160, 76, '<ellipse cx="80" cy="38" rx="80" ry="38" fill="url(#o)"/>', defs)


def brackets(frame):
    inset = 14 if frame == 0 else 9
    arm = 26 if frame == 0 else 30
    defs = blur("g", 2 if frame == 0 else 3)
    w, h = 150, 160
    d = ""
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        x = inset if sx == 0 else w - inset
        y = inset if sy == 0 else h - inset
        dx = 1 if sx == 0 else -1
        dy = 1 if sy == 0 else -1
        d += f"M{x},{y + dy*arm} L{x},{y} L{x + dx*arm},{y} "
    st = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    b = f'<path d="{d}" {st} stroke="#000" stroke-width="7" opacity="0.4"/>'
    b += f'<path d="{d}" {st} stroke="{AMBER}" stroke-width="{6 if frame == 0 else 8}" opacity="{0.6 if frame == 0 else 0.9}" filter="url(#g)"/>'
    b += f'<path d="{d}" {st} stroke="{AMBER if frame == 0 else AMBER_L}" stroke-width="{3.5 if frame == 0 else 4.5}"/>'
    return svg(w, h, b, defs)


def flash(frame):
    rng = random.Random(7 + frame)
    defs = blur("g", 4) + radial("c", [(0, "#ffffff", 1), (0.25, "#ffffff", 0.95), (0.5, "#cfe8ff", 0.6), (1, "#7fb8ff", 0)])
    b = f'<circle cx="64" cy="64" r="{[46, 58, 62][frame]}" fill="url(#c)"/>'
    n = 10
    for i in range(n):
        a = 2 * math.pi * i / n + frame * 0.3 + rng.uniform(-0.1, 0.1)
        L = rng.uniform(40, 60) * [0.8, 1.0, 0.95][frame]
        w = 5
        p = [(64 + math.cos(a + 1.57) * w, 64 + math.sin(a + 1.57) * w),
             (64 + math.cos(a) * L, 64 + math.sin(a) * L),
             (64 + math.cos(a - 1.57) * w, 64 + math.sin(a - 1.57) * w)]
        b += f'<polygon points="{pts(p)}" fill="#ffffff" opacity="{f([0.9, 0.8, 0.6][frame])}"/>'
    b += f'<circle cx="64" cy="64" r="{[16, 22, 18][frame]}" fill="#ffffff" filter="url(#g)"/>'
    return svg(128, 128, b, defs)


def build():
    for k in range(2):
        write(f"pkecursor_{k}", reticle(k == 1))
        write(f"nblastercursor_{k}", blaster_reticle(k == 1))
        write(f"marcadorghost_{k}", brackets(k))
    write("pke_asas", wing())
    write("spr_pkebody", body())
    write("recycle", recycle())
    write("pkebt1", pke_button(130))
    write("pkebt2", pke_button(140))
    write("pkebt3", pke_button(130))
    write("pkebv", orb(24, "#b8fff0", "#7dffcf", "#3fd6a8"))
    write("pkeba", orb(24, "#e4dcff", "#a996ff", "#7c68f2"))
    write("rastrobv", trail(24, "#b8fff0", "#7dffcf", 1))
    # Violet reads far weaker than green on the night rooms: brighter and denser to match.
    write("rastroba", trail(24, "#f4f0ff", "#c4b6ff", 2, strength=1.3))
    write("pkebrilho", brilho())
    for k in range(3):
        write(f"pkeflash_{k}", flash(k))
