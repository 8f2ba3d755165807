from common import *

BLUE, BLUE_L = "#2f6bff", "#a8c8ff"


def blaster():
    defs = linear("bar", [(0, "#7b838e", 1), (0.3, METAL[2], 1), (0.55, METAL[1], 1), (1, "#2b2f36", 1)])
    defs += linear("pk", [(0, "#6a727d", 1), (0.5, METAL[1], 1), (1, "#2b2f36", 1)])
    defs += linear("gr", [(0, "#2b2f36", 1), (0.5, "#4a515b", 1), (1, "#1d2026", 1)], x2=1, y2=0)
    defs += blur("g", 2.2) + radial("lt", [(0, "#ffffff", 1), (0.4, AMBER_L, 1), (1, AMBER, 1)])
    defs += radial("mz", [(0, "#ffffff", 1), (0.4, BLUE_L, 1), (1, BLUE, 0.2)])
    o = "#15181c"
    b = '<ellipse cx="140" cy="96" rx="110" ry="8" fill="#000" opacity="0.25"/>'
    # rear power pack around the grip
    b += f'<rect x="4" y="20" width="76" height="70" rx="14" fill="url(#pk)" stroke="{o}" stroke-width="2"/>'
    b += '<rect x="8" y="24" width="68" height="10" rx="5" fill="#ffffff" opacity="0.12"/>'
    for y in (44, 52, 60, 68):
        b += f'<rect x="10" y="{y}" width="14" height="3.5" rx="1.5" fill="{o}" opacity="0.8"/>'
    # barrel with cooling ribs
    b += f'<rect x="74" y="33" width="156" height="44" rx="10" fill="url(#bar)" stroke="{o}" stroke-width="2"/>'
    for x in range(92, 150, 9):
        b += f'<rect x="{x}" y="31" width="5" height="48" rx="2" fill="#4a515b" stroke="{o}" stroke-width="1.2"/>'
    # red warning stripe band
    b += f'<rect x="158" y="32" width="18" height="46" rx="2" fill="{RED}" stroke="{o}" stroke-width="1.5"/>'
    for k in range(3):
        b += f'<path d="M{159+k*7},{32} l5,0 l-6,46 l-5,0 Z" fill="#1d2026" opacity="0.55"/>'
    # worn scratches
    b += '<path d="M190,42 l18,3 M196,60 l12,-2 M110,72 l20,1" stroke="#c9ced6" stroke-width="0.8" opacity="0.35"/>'
    # muzzle: flared emitter ring ending at x 250
    b += f'<path d="M226,30 L244,24 Q250,24 250,30 L250,80 Q250,86 244,86 L226,80 Z" fill="url(#pk)" stroke="{o}" stroke-width="2"/>'
    b += '<ellipse cx="246" cy="55" rx="3.5" ry="20" fill="url(#mz)"/>'
    # amber lights along the top of the barrel and on the pack
    for x in (188, 200, 212):
        b += f'<circle cx="{x}" cy="45" r="5" fill="{o}"/>'
        b += f'<circle cx="{x}" cy="45" r="5" fill="{AMBER}" opacity="0.6" filter="url(#g)"/>'
        b += f'<circle cx="{x}" cy="45" r="3.2" fill="url(#lt)"/>'
    b += f'<rect x="34" y="76" width="34" height="7" rx="3.5" fill="{o}"/>'
    b += f'<rect x="36" y="77.5" width="22" height="4" rx="2" fill="{AMBER}"/>'
    # the grip, centred on the origin (50, 55)
    b += f'<rect x="36" y="38" width="28" height="34" rx="8" fill="url(#gr)" stroke="{o}" stroke-width="2"/>'
    for y in (45, 52, 59, 66):
        b += f'<line x1="40" y1="{y}" x2="60" y2="{y}" stroke="#8b939e" stroke-width="1" opacity="0.5"/>'
    b += f'<circle cx="50" cy="55" r="4" fill="{METAL[2]}" stroke="{o}" stroke-width="1.2"/>'
    # cable from pack to barrel
    b += f'<path d="M70,28 C90,10 120,14 140,30" fill="none" stroke="{o}" stroke-width="6" stroke-linecap="round"/>'
    b += f'<path d="M70,28 C90,10 120,14 140,30" fill="none" stroke="#5a616b" stroke-width="3" stroke-linecap="round" stroke-dasharray="4 3"/>'
    return svg(250, 110, b, defs)


def esquenta():
    defs = linear("h", [(0, RED, 1), (1, AMBER, 1)])
    b = '<rect x="1" y="2" width="18" height="18" rx="3" fill="#15181c"/>'
    b += '<rect x="2.5" y="3.5" width="15" height="15" rx="2" fill="url(#h)"/>'
    b += '<rect x="4" y="5" width="12" height="3" rx="1.5" fill="#ffffff" opacity="0.45"/>'
    return svg(20, 20, b, defs)


def muzzle_fx(frame):
    rng = random.Random(100 + frame)
    defs = blur("g", 3) + radial("c", [(0, "#ffffff", 1), (0.35, "#dbe8ff", 0.9), (0.7, BLUE, 0.5), (1, BLUE, 0)])
    rs = [26, 34, 30, 36]
    b = f'<circle cx="40" cy="40" r="{rs[frame]}" fill="url(#c)"/>'
    for i in range(6):
        a = 2 * math.pi * i / 6 + frame * 0.7 + rng.uniform(-0.3, 0.3)
        L = rng.uniform(24, 37)
        b += bolt(zigzag(40, 40, 40 + L * math.cos(a), 40 + L * math.sin(a), 4, 4, rng), "#7fa8ff", 2, "g")
    b += f'<circle cx="40" cy="40" r="{[10, 13, 11, 14][frame]}" fill="#ffffff" filter="url(#g)"/>'
    b += f'<circle cx="40" cy="40" r="7" fill="#ffffff"/>'
    return svg(80, 80, b, defs)


def energia():
    defs = linear("e", [(0, GLOW["light"], 1), (0.25, GLOW["glow"], 1), (0.7, GLOW["body"], 1), (1, GLOW["shade"], 1)])
    defs += linear("s", [(0, "#ffffff", 0), (0.3, "#ffffff", 0.55), (0.6, "#ffffff", 0), (1, "#000000", 0.25)], x2=1, y2=0)
    b = '<rect x="1" y="0.5" width="14" height="409" rx="7" fill="url(#e)" stroke="#0b3d30" stroke-width="1"/>'
    b += '<rect x="1" y="0.5" width="14" height="409" rx="7" fill="url(#s)"/>'
    for y in range(20, 410, 20):
        b += f'<line x1="2" y1="{y}" x2="14" y2="{y}" stroke="#0b3d30" stroke-width="1" opacity="0.35"/>'
    return svg(16, 410, b, defs)


def jaula(frame):
    rng = random.Random(200 + frame)
    defs = blur("g", 3)
    b = f'<ellipse cx="75" cy="80" rx="66" ry="72" fill="{BLUE}" opacity="0.10"/>'
    # meridian bands of a crackling sphere, alternating blue and red
    for i, rx in enumerate((64, 34)):
        for sgn in (1, -1):
            col = "#3a6bff" if (i + frame) % 2 == 0 else RED
            p = []
            for k in range(0, 21):
                t = -math.pi / 2 + math.pi * k / 20
                x = 75 + sgn * rx * math.cos(t) + rng.uniform(-2.5, 2.5)
                y = 80 + 66 * math.sin(t) + rng.uniform(-2, 2)
                p.append((x, y))
            b += f'<g opacity="0.9">{bolt(p, col, 2.2, "g", core="#ffffff")}</g>'
    for y, rx in ((80, 64), (46, 50), (114, 50)):
        col = RED if frame == 0 else "#3a6bff"
        p = []
        for k in range(0, 25):
            t = 2 * math.pi * k / 24
            p.append((75 + rx * math.cos(t) + rng.uniform(-2, 2), y + 7 * math.sin(t) + rng.uniform(-1.5, 1.5)))
        b += f'<g opacity="0.75">{bolt(p, col, 2, "g", core="#ffd6d6" if col == RED else "#dbe8ff")}</g>'
    for _ in range(5):
        a = rng.uniform(0, 2 * math.pi)
        b += star4(75 + 60 * math.cos(a), 80 + 64 * math.sin(a), 5, 1.2, "#ffffff", 0.9)
    return svg(150, 160, b, defs)


def ring_fx(frame):
    rng = random.Random(300 + frame)
    r = [22, 32, 42, 52][frame]
    op = [1, 0.85, 0.6, 0.35][frame]
    defs = blur("g", 3)
    p = []
    for k in range(0, 37):
        t = 2 * math.pi * k / 36
        rr = r + rng.uniform(-3, 3)
        p.append((60 + rr * math.cos(t), 60 + rr * math.sin(t)))
    b = f'<circle cx="60" cy="60" r="{r}" fill="none" stroke="#5a8cff" stroke-width="{10 - frame*2}" opacity="{f(op*0.5)}" filter="url(#g)"/>'
    b += f'<g opacity="{f(op)}">{bolt(p, "#7fa8ff", 3, None)}</g>'
    for _ in range(8):
        t = rng.uniform(0, 2 * math.pi)
        b += star4(60 + r * math.cos(t), 60 + r * math.sin(t), 4, 1, "#ffffff", op)
    return svg(120, 120, b, defs)


def inner_sparkle(frame):
    defs = blur("g", 2.5)
    b = f'<circle cx="40" cy="40" r="{12 if frame == 0 else 16}" fill="#a8c8ff" opacity="0.5" filter="url(#g)"/>'
    if frame == 0:
        b += star4(40, 40, 26, 3, "#ffffff") + star4(40, 40, 12, 2, "#dbe8ff", 0.8)
    else:
        b += f'<g transform="rotate(45 40 40)">{star4(40, 40, 30, 3, "#ffffff")}</g>' + star4(40, 40, 14, 2.5, "#ffffff")
    return svg(80, 80, b, defs)


SPARK = 160  # big enough that the burst reaches well past the ghost it flies from


def spark(frame):
    rng = random.Random(400)
    c = SPARK / 2
    defs = blur("g", 2.4) + radial("fl", [(0, "#ffffff", 1), (0.4, "#cfe0ff", 0.7), (1, "#7fa8ff", 0)])
    t = (frame + 1) / 8
    b = ""
    if frame < 4:  # the flash of the crack
        b += f'<circle cx="{c}" cy="{c}" r="{28 - frame*5}" fill="url(#fl)" opacity="{f(1 - frame*0.22)}"/>'
    for i in range(16):
        a = rng.uniform(-0.9, 0.9)  # a cone toward angle 0 (right)
        spd = rng.uniform(0.55, 1.0)
        d0 = 10 + 64 * spd * t ** 0.7
        ln = 8 + 24 * spd * (1 - t)
        x1, y1 = c + d0 * math.cos(a), c + d0 * math.sin(a)
        x0, y0 = c + max(0, d0 - ln) * math.cos(a), c + max(0, d0 - ln) * math.sin(a)
        op = 1 - t * 0.7
        col = "#ffffff" if i % 3 else AMBER_L
        b += f'<line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}" stroke="#7fa8ff" stroke-width="8" opacity="{f(op*0.85)}" stroke-linecap="round" filter="url(#g)"/>'
        b += f'<line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}" stroke="{col}" stroke-width="3.4" opacity="{f(op)}" stroke-linecap="round"/>'
    return svg(SPARK, SPARK, b, defs)


def impact(frame):
    rng = random.Random(500 + frame)
    defs = blur("g", 2.5) + radial("c", [(0, "#ffffff", 1), (0.5, "#a8c8ff", 0.7), (1, BLUE, 0)])
    r = [12, 20, 26, 30][frame]
    op = [1, 0.9, 0.65, 0.35][frame]
    b = f'<circle cx="32" cy="32" r="{r}" fill="url(#c)" opacity="{f(op)}"/>'
    for i in range(7):
        a = 2 * math.pi * i / 7 + rng.uniform(-0.3, 0.3)
        L = min(r + rng.uniform(2, 8), 26)
        b += f'<g opacity="{f(op)}">{bolt(zigzag(32, 32, 32 + L * math.cos(a), 32 + L * math.sin(a), 3, 3, rng), "#7fa8ff", 1.8, "g")}</g>'
    if frame < 2:
        b += f'<circle cx="32" cy="32" r="{6 - frame*2}" fill="#ffffff"/>'
    return svg(64, 64, b, defs)


def build():
    write("spr_nblaster", blaster())
    write("spr_esquenta", esquenta())
    write("spr_energia", energia())
    for k in range(4):
        write(f"spr_nblasterfx_{k}", muzzle_fx(k))
        write(f"jaulafx_{k}", ring_fx(k))
        write(f"fx1_{k}", impact(k))
    for k in range(2):
        write(f"jaula_{k}", jaula(k))
        write(f"spr_jaulafx2_{k}", inner_sparkle(k))
    for k in range(8):
        write(f"spark_{k}", spark(k))
    import trap
    trap.build()


def smoke():
    """A soft white puff: the game tints and fades it, so it stays neutral here."""
    defs = radial("p", [(0, "#ffffff", 0.9), (0.55, "#e8edf3", 0.55), (1, "#d0d7e0", 0)])
    b = ""
    for cx, cy, r in ((16, 17, 12), (11, 14, 8), (21, 12, 8), (17, 21, 9)):
        b += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#p)"/>'
    return svg(32, 32, b, defs)


_build_rest = build


def build():
    _build_rest()
    write("spr_smoke", smoke())


def gauge_plate():
    """The dark rounded plate under a gauge's label, so it reads over any room."""
    return ('<rect x="1" y="1" width="28" height="28" rx="8" fill="#0b0f1a" opacity="0.85" '
            'stroke="#8b939e" stroke-width="1.2" stroke-opacity="0.6"/>')


def heat_label():
    """The heat gauge's sign: a flame in the gauge's own red to amber."""
    defs = linear("h", [(0, AMBER_L, 1), (0.45, AMBER, 1), (1, RED, 1)], x1=0, y1=0, x2=0, y2=1)
    flame = "M15,4 C17,9 23,12 23,19 C23,24 19.5,27 15,27 C10.5,27 7,24 7,19 C7,15 9.5,13 11,10 C11.5,13 12.5,14.5 14,15 C13.5,11 14,7 15,4 Z"
    core = "M15,15 C16.5,18 19,19.5 19,22.5 C19,25 17.2,26 15,26 C12.8,26 11,25 11,22.5 C11,20 13.5,18.5 15,15 Z"
    b = gauge_plate()
    b += f'<path d="{flame}" fill="url(#h)" stroke="#3a0d00" stroke-width="1.3" stroke-linejoin="round"/>'
    b += f'<path d="{core}" fill="#fff0c2"/>'
    return svg(30, 30, b, defs)


def energy_label():
    """The energy gauge's sign: the ghost's own face, in the gauge's green."""
    defs = linear("e", [(0, GLOW["light"], 1), (0.5, GLOW["glow"], 1), (1, GLOW["body"], 1)])
    body = ("M6,26 L6,14 C6,8 10,4.5 15,4.5 C20,4.5 24,8 24,14 L24,26 L21,23.5 L18,26 L15,23.5 "
            "L12,26 L9,23.5 Z")
    b = gauge_plate()
    b += f'<path d="{body}" fill="url(#e)" stroke="#0b3d30" stroke-width="1.3" stroke-linejoin="round"/>'
    b += '<ellipse cx="11.8" cy="13.5" rx="2" ry="2.8" fill="#0b1f1a"/>'
    b += '<ellipse cx="18.2" cy="13.5" rx="2" ry="2.8" fill="#0b1f1a"/>'
    b += '<path d="M11.5,19 Q15,21.5 18.5,19" fill="none" stroke="#0b1f1a" stroke-width="1.6" stroke-linecap="round"/>'
    return svg(30, 30, b, defs)


_build_gear = build


def build():
    _build_gear()
    write("spr_heatlabel", heat_label())
    write("spr_energylabel", energy_label())
