from common import *

W, H = 480, 800
FLOOR_Y = 560


def common_defs():
    d = linear("low", [(0, "#0b0f1a", 0), (0.35, "#0b0f1a", 0.75), (1, "#070a12", 0.96)])
    d += radial("vig", [(0, "#000", 0), (0.7, "#000", 0), (1, "#000", 0.55)], cy="40%", r="75%")
    d += blur("soft", 6) + blur("haze", 14, 30) + blur("tiny", 1.2)
    return d


def finish(rng):
    """Dust motes, a vignette, and the dark plain band the meter sits on."""
    b = ""
    for _ in range(26):
        x, y = rng.uniform(10, 470), rng.uniform(60, 540)
        b += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(rng.uniform(0.8, 1.8))}" fill="#c9d6ea" opacity="{f(rng.uniform(0.12, 0.35))}" filter="url(#tiny)"/>'
    b += f'<rect x="0" y="500" width="480" height="300" fill="url(#low)"/>'
    b += '<rect width="480" height="800" fill="url(#vig)"/>'
    return b


def cobweb(x, y, r, sx, sy, op=0.35):
    """A corner web anchored at (x, y), opening toward (sx, sy)."""
    s = ""
    n = 5
    spokes = []
    for i in range(n):
        a = math.radians(i * 90 / (n - 1))
        spokes.append((math.cos(a) * sx, math.sin(a) * sy))
    for dx, dy in spokes:
        s += f"M{x},{y} L{f(x+dx*r)},{f(y+dy*r)} "
    for k in (0.35, 0.6, 0.85):
        p = [(x + dx * r * k, y + dy * r * k) for dx, dy in spokes]
        s += "M" + " Q".join(
            (f"{f(p[0][0])},{f(p[0][1])}" if j == 0 else
             f"{f((p[j-1][0]+p[j][0])/2 + (x-(p[j-1][0]+p[j][0])/2)*0.12)},{f((p[j-1][1]+p[j][1])/2 + (y-(p[j-1][1]+p[j][1])/2)*0.12)} {f(p[j][0])},{f(p[j][1])}")
            for j in range(len(p))) + " "
    return f'<path d="{s}" fill="none" stroke="#c9d6ea" stroke-width="0.8" opacity="{op}"/>'


def moon_window_glass(gid):
    return linear(gid, [(0, "#3a4d72", 1), (0.6, "#24314f", 1), (1, "#1a2440", 1)])


# --- library ---------------------------------------------------------------

def bookshelf(x0, x1, y0, y1, rng, face=1):
    b = f'<rect x="{x0}" y="{y0}" width="{x1-x0}" height="{y1-y0}" fill="#151c2e"/>'
    shelf_h = 78
    y = y0 + 14
    spines = ["#2b3553", "#33294a", "#263f46", "#3b3040", "#1f3350", "#40384a", "#2a3a3a", "#4a3a30"]
    while y + shelf_h <= y1 - 6:
        # back of the shelf, darker toward the top where the board shadows it
        b += f'<rect x="{x0+6}" y="{y}" width="{x1-x0-12}" height="{shelf_h-10}" fill="#0d1220"/>'
        x = x0 + 8
        while x < x1 - 12:
            w = rng.uniform(7, 15)
            if x + w > x1 - 8:
                break
            h = rng.uniform(40, shelf_h - 14)
            col = rng.choice(spines)
            top = y + shelf_h - 10 - h
            if rng.random() < 0.08 and x + w + 14 < x1 - 8:
                # a leaning book
                b += (f'<rect x="{f(x)}" y="{f(top)}" width="{f(w)}" height="{f(h)}" fill="{col}" '
                      f'transform="rotate({f(18*face)} {f(x + (w if face > 0 else 0))} {f(y+shelf_h-10)})"/>')
                x += w + 12
                continue
            b += f'<rect x="{f(x)}" y="{f(top)}" width="{f(w)}" height="{f(h)}" fill="{col}"/>'
            b += f'<rect x="{f(x+1)}" y="{f(top+6)}" width="{f(w-2)}" height="2" fill="#8b939e" opacity="0.25"/>'
            b += f'<rect x="{f(x+1)}" y="{f(top+h-10)}" width="{f(w-2)}" height="1.5" fill="#8b939e" opacity="0.18"/>'
            b += f'<rect x="{f(x+w-1.5)}" y="{f(top)}" width="1.5" height="{f(h)}" fill="#000" opacity="0.35"/>'
            x += w + rng.uniform(0, 1.5)
        b += f'<rect x="{x0}" y="{y+shelf_h-10}" width="{x1-x0}" height="10" fill="#222b42"/>'
        b += f'<rect x="{x0}" y="{y+shelf_h-10}" width="{x1-x0}" height="1.5" fill="#3a4a6c" opacity="0.7"/>'
        y += shelf_h
    b += f'<rect x="{x0}" y="{y0}" width="8" height="{y1-y0}" fill="#222b42"/><rect x="{x1-8}" y="{y0}" width="8" height="{y1-y0}" fill="#1a2236"/>'
    b += f'<rect x="{x0-4}" y="{y0-10}" width="{x1-x0+8}" height="14" fill="#26304a"/>'
    return b


def library():
    rng = random.Random(1)
    defs = common_defs() + linear("wall", [(0, "#1f2a44", 1), (1, "#141b2d", 1)]) + moon_window_glass("glass")
    defs += linear("shaft", [(0, "#b8c8e8", 0.16), (1, "#b8c8e8", 0)])
    defs += linear("floor", [(0, "#161d30", 1), (1, "#0b0f1a", 1)])
    b = f'<rect width="480" height="800" fill="url(#wall)"/>'
    # wall panelling
    for x in range(150, 331, 45):
        b += f'<rect x="{x+4}" y="430" width="37" height="110" rx="3" fill="none" stroke="#2e3d5c" stroke-width="1.5" opacity="0.6"/>'
    # tall arched window with moon
    wx0, wx1, wy0, wy1 = 178, 302, 96, 392
    cx, r = 240, 62
    arch = f"M{wx0},{wy1} L{wx0},{wy0+r} A{r},{r} 0 0 1 {wx1},{wy0+r} L{wx1},{wy1} Z"
    b += f'<path d="M{wx0-10},{wy1+8} L{wx0-10},{wy0+r} A{r+10},{r+10} 0 0 1 {wx1+10},{wy0+r} L{wx1+10},{wy1+8} Z" fill="#26304a"/>'
    b += f'<path d="{arch}" fill="url(#glass)"/>'
    b += f'<circle cx="268" cy="168" r="26" fill="#dfe7f3" opacity="0.55" filter="url(#soft)"/>'
    b += f'<circle cx="268" cy="168" r="20" fill="#e8eef8" opacity="0.75"/>'
    b += '<path d="M178,330 Q200,310 222,322 Q244,300 268,318 Q286,306 302,316 L302,392 L178,392 Z" fill="#141b2d" opacity="0.9"/>'
    for x in (219, 261):
        b += f'<rect x="{x-2}" y="{wy0}" width="4" height="{wy1-wy0}" fill="#0b0f1a"/>'
    for y in (190, 262, 334):
        b += f'<rect x="{wx0}" y="{y-2}" width="{wx1-wx0}" height="4" fill="#0b0f1a"/>'
    b += f'<path d="{arch}" fill="none" stroke="#0b0f1a" stroke-width="6"/>'
    b += f'<rect x="{wx0-16}" y="{wy1+4}" width="{wx1-wx0+32}" height="10" fill="#2e3d5c"/>'
    # moonlight falling onto the floor
    b += f'<polygon points="{wx0},{wy0+60} {wx1},{wy0+60} 380,{FLOOR_Y+60} 150,{FLOOR_Y+60}" fill="url(#shaft)" filter="url(#soft)"/>'
    # curtains
    for sx, x in ((1, wx0 - 14), (-1, wx1 + 14)):
        d = f"M{x},{wy0-20} Q{x+sx*26},{wy0+120} {x+sx*8},{wy1+30} L{x-sx*18},{wy1+30} L{x-sx*18},{wy0-20} Z"
        b += f'<path d="{d}" fill="#2a2440"/>'
        b += f'<path d="M{x-sx*6},{wy0-16} Q{x+sx*8},{wy0+140} {x-sx*2},{wy1+28}" fill="none" stroke="#1a1630" stroke-width="3"/>'
    b += f'<rect x="{wx0-40}" y="{wy0-26}" width="{wx1-wx0+80}" height="8" rx="4" fill="#3a3f47"/>'
    # floor
    b += f'<rect x="0" y="{FLOOR_Y}" width="480" height="{800-FLOOR_Y}" fill="url(#floor)"/>'
    for i in range(-8, 9):
        b += f'<line x1="{240+i*34}" y1="{FLOOR_Y}" x2="{240+i*90}" y2="800" stroke="#0b0f1a" stroke-width="1.5" opacity="0.7"/>'
    b += f'<ellipse cx="250" cy="{FLOOR_Y+70}" rx="150" ry="30" fill="#2a2440" opacity="0.6"/>'
    b += f'<ellipse cx="250" cy="{FLOOR_Y+70}" rx="136" ry="24" fill="none" stroke="#3d3560" stroke-width="2" opacity="0.6"/>'
    b += f'<rect x="0" y="{FLOOR_Y-6}" width="480" height="8" fill="#222b42"/>'
    # shelves on both sides
    b += bookshelf(-4, 150, 60, FLOOR_Y, rng, 1)
    b += bookshelf(330, 484, 60, FLOOR_Y, rng, -1)
    # rolling ladder on the right shelf
    b += '<g opacity="0.95">'
    b += f'<line x1="352" y1="70" x2="326" y2="{FLOOR_Y+8}" stroke="#3a3f47" stroke-width="6"/>'
    b += f'<line x1="398" y1="70" x2="380" y2="{FLOOR_Y+8}" stroke="#3a3f47" stroke-width="6"/>'
    for k in range(1, 11):
        t = k / 11
        y = 70 + t * (FLOOR_Y - 62)
        b += f'<line x1="{f(352-26*t)}" y1="{f(y)}" x2="{f(398-18*t)}" y2="{f(y)}" stroke="#3a3f47" stroke-width="4"/>'
    b += '</g>'
    # a reading chair's silhouette and a side table by the window
    b += f'<path d="M160,{FLOOR_Y} L164,480 Q168,452 196,452 L206,452 Q226,452 226,480 L226,{FLOOR_Y} Z" fill="#1a1630"/>'
    b += f'<rect x="154" y="500" width="78" height="26" rx="8" fill="#241e3a"/>'
    b += f'<rect x="262" y="482" width="56" height="6" fill="#26304a"/><rect x="286" y="488" width="8" height="{FLOOR_Y-488}" fill="#1a2236"/>'
    b += f'<rect x="270" y="468" width="20" height="14" fill="#33294a"/><rect x="272" y="460" width="16" height="8" fill="#2b3553"/>'
    b += cobweb(150, 56, 60, 1, 1) + cobweb(330, 56, 60, -1, 1)
    b += cobweb(0, 0, 80, 1, 1, 0.25) + cobweb(480, 0, 80, -1, 1, 0.25)
    b += finish(rng)
    return svg(W, H, b, defs)


# --- hallway ---------------------------------------------------------------

VP = (240, 318)
NEAR_TOP, NEAR_BOT = -40, 660
FAR = (196, 284, 268, 400)  # far wall x0, x1, y0, y1


def wall_point(side, u, v):
    """Point on a side wall: u 0 near .. 1 far, v 0 floor .. 1 ceiling."""
    fx0, fx1, fy0, fy1 = FAR
    xn = 0 if side < 0 else 480
    xf = fx0 if side < 0 else fx1
    x = xn + (xf - xn) * u
    yb = NEAR_BOT + (fy1 - NEAR_BOT) * u
    yt = NEAR_TOP + (fy0 - NEAR_TOP) * u
    return x, yb + (yt - yb) * v


def persp_u(t):
    """Spread depth steps so near things are bigger, like real perspective."""
    return 1 - 1 / (1 + 3 * t)


def hallway():
    rng = random.Random(2)
    fx0, fx1, fy0, fy1 = FAR
    defs = common_defs()
    defs += linear("lw", [(0, "#1f2a44", 1), (1, "#141b2d", 1)], x2=1, y2=0)
    defs += linear("rw", [(0, "#141b2d", 1), (1, "#1b2540", 1)], x2=1, y2=0)
    defs += linear("fl", [(0, "#0e1322", 1), (1, "#151c2e", 1)])
    defs += linear("ce", [(0, "#0b0f1a", 1), (1, "#141b2d", 1)])
    defs += radial("door", [(0, "#8fb0d8", 0.55), (1, "#8fb0d8", 0)])
    b = '<rect width="480" height="800" fill="#0b0f1a"/>'
    b += f'<polygon points="0,{NEAR_TOP} 480,{NEAR_TOP} {fx1},{fy0} {fx0},{fy0}" fill="url(#ce)"/>'
    b += f'<polygon points="0,{NEAR_TOP} {fx0},{fy0} {fx0},{fy1} 0,{NEAR_BOT}" fill="url(#lw)"/>'
    b += f'<polygon points="480,{NEAR_TOP} {fx1},{fy0} {fx1},{fy1} 480,{NEAR_BOT}" fill="url(#rw)"/>'
    b += f'<polygon points="0,{NEAR_BOT} {fx0},{fy1} {fx1},{fy1} 480,{NEAR_BOT} 480,800 0,800" fill="url(#fl)"/>'
    # far wall with a door ajar, light leaking out
    b += f'<rect x="{fx0}" y="{fy0}" width="{fx1-fx0}" height="{fy1-fy0}" fill="#182036"/>'
    b += f'<ellipse cx="240" cy="360" rx="60" ry="56" fill="url(#door)"/>'
    b += f'<rect x="224" y="330" width="32" height="70" fill="#0b0f1a"/>'
    b += f'<polygon points="226,332 236,336 236,400 226,400" fill="#a8c4e8" opacity="0.55"/>'
    b += f'<rect x="221" y="327" width="38" height="73" fill="none" stroke="#2e3d5c" stroke-width="2.5"/>'
    # ceiling beams and floorboards converging on the far wall
    for k in range(1, 7):
        u = persp_u(k / 6.5)
        xl, yl = wall_point(-1, u, 1)
        xr, yr = wall_point(1, u, 1)
        b += f'<line x1="{f(xl)}" y1="{f(yl)}" x2="{f(xr)}" y2="{f(yr)}" stroke="#1f2a44" stroke-width="{f(10*(1-u)+1)}"/>'
    for i in range(-7, 8):
        x = 240 + i * (fx1 - fx0) / 14
        b += f'<line x1="{f(x)}" y1="{fy1}" x2="{f(240 + (x-240)*6)}" y2="{800+ (800-fy1)*0.2}" stroke="#0b0f1a" stroke-width="1.2" opacity="0.8"/>'
    # runner carpet down the middle
    b += f'<polygon points="224,{fy1} 256,{fy1} 360,800 120,800" fill="#2a1e38"/>'
    b += f'<polygon points="228,{fy1} 252,{fy1} 342,800 138,800" fill="none" stroke="#4a3560" stroke-width="2" opacity="0.7"/>'
    # wainscot rail and skirting along both walls
    for side in (-1, 1):
        p0, p1 = wall_point(side, 0, 0.38), wall_point(side, 1, 0.38)
        b += f'<line x1="{f(p0[0])}" y1="{f(p0[1])}" x2="{f(p1[0])}" y2="{f(p1[1])}" stroke="#2e3d5c" stroke-width="4"/>'
        p0, p1 = wall_point(side, 0, 0.02), wall_point(side, 1, 0.02)
        b += f'<line x1="{f(p0[0])}" y1="{f(p0[1])}" x2="{f(p1[0])}" y2="{f(p1[1])}" stroke="#0b0f1a" stroke-width="8"/>'
    # doors and portraits on the side walls
    def quad(side, u0, u1, v0, v1):
        return [wall_point(side, u0, v0), wall_point(side, u1, v0), wall_point(side, u1, v1), wall_point(side, u0, v1)]
    for side, (u0, u1) in ((-1, (0.1, 0.3)), (1, (0.42, 0.56))):
        q = quad(side, u0, u1, 0.0, 0.62)
        b += f'<polygon points="{pts(q)}" fill="#0f1524" stroke="#2e3d5c" stroke-width="3" stroke-linejoin="round"/>'
        inset = quad(side, u0 + (u1-u0)*0.15, u1 - (u1-u0)*0.15, 0.08, 0.55)
        b += f'<polygon points="{pts(inset)}" fill="none" stroke="#1f2a44" stroke-width="2"/>'
        kx, ky = wall_point(side, u0 + (u1-u0)*0.82, 0.3)
        b += f'<circle cx="{f(kx)}" cy="{f(ky)}" r="{f(4*(1-u0))}" fill="#8b939e" opacity="0.7"/>'
    for side, (u0, u1) in ((1, (0.08, 0.26)), (-1, (0.44, 0.56)), (1, (0.68, 0.76))):
        q = quad(side, u0, u1, 0.5, 0.8)
        b += f'<polygon points="{pts(q)}" fill="#3a3040" stroke="#4a4050" stroke-width="4" stroke-linejoin="round"/>'
        i = quad(side, u0 + (u1-u0)*0.1, u1 - (u1-u0)*0.1, 0.54, 0.76)
        b += f'<polygon points="{pts(i)}" fill="#1a2236"/>'
        # a faint portrait: just a head-and-shoulders shape
        cx = sum(p[0] for p in i) / 4
        cy = sum(p[1] for p in i) / 4
        s = (i[1][0] - i[0][0]) * side
        b += f'<ellipse cx="{f(cx)}" cy="{f(cy-s*0.12)}" rx="{f(abs(s)*0.14)}" ry="{f(abs(s)*0.2)}" fill="#2e3d5c" opacity="0.8"/>'
    # unlit wall sconces
    for side, u in ((-1, 0.33), (1, 0.33), (-1, 0.62), (1, 0.62)):
        x, y = wall_point(side, u, 0.66)
        s = 1 - u * 0.8
        b += f'<rect x="{f(x-3*s)}" y="{f(y)}" width="{f(6*s)}" height="{f(16*s)}" fill="#3a3f47"/>'
        b += f'<ellipse cx="{f(x)}" cy="{f(y-2*s)}" rx="{f(9*s)}" ry="{f(12*s)}" fill="#8fb0d8" opacity="0.08" filter="url(#soft)"/>'
        b += f'<path d="M{f(x-7*s)},{f(y)} L{f(x+7*s)},{f(y)} L{f(x+4*s)},{f(y-10*s)} L{f(x-4*s)},{f(y-10*s)} Z" fill="#2e3d5c"/>'
    # a hanging lamp, dark
    b += '<line x1="240" y1="0" x2="240" y2="120" stroke="#2e3d5c" stroke-width="2"/>'
    b += '<path d="M222,138 L258,138 L250,118 L230,118 Z" fill="#2b3038"/>'
    b += cobweb(0, 0, 90, 1, 1, 0.22) + cobweb(480, 0, 90, -1, 1, 0.22)
    b += f'<ellipse cx="240" cy="420" rx="200" ry="60" fill="#8fb0d8" opacity="0.05" filter="url(#haze)"/>'
    b += finish(rng)
    return svg(W, H, b, defs)


# --- attic -----------------------------------------------------------------

def attic():
    rng = random.Random(3)
    defs = common_defs() + moon_window_glass("glass")
    defs += linear("bw", [(0, "#1f2a44", 1), (1, "#141b2d", 1)])
    defs += linear("ray", [(0, "#c9d6ea", 0.2), (1, "#c9d6ea", 0)])
    defs += linear("fl", [(0, "#141b2d", 1), (1, "#0b0f1a", 1)])
    defs += linear("wood", [(0, "#2a3148", 1), (1, "#1a2035", 1)])
    b = '<rect width="480" height="800" fill="#0e1322"/>'
    # gable back wall with vertical boards
    gable = f"60,{FLOOR_Y} 60,300 240,110 420,300 420,{FLOOR_Y}"
    b += f'<polygon points="{gable}" fill="url(#bw)"/>'
    for x in range(72, 420, 22):
        b += f'<line x1="{x}" y1="100" x2="{x}" y2="{FLOOR_Y}" stroke="#141b2d" stroke-width="2"/>'
    # round window with moon
    b += '<circle cx="240" cy="250" r="58" fill="#2a3148"/>'
    b += '<circle cx="240" cy="250" r="50" fill="url(#glass)"/>'
    b += '<circle cx="222" cy="236" r="16" fill="#e8eef8" opacity="0.7"/>'
    b += '<circle cx="222" cy="236" r="22" fill="#dfe7f3" opacity="0.35" filter="url(#soft)"/>'
    b += '<path d="M190,250 L290,250 M240,200 L240,300" stroke="#0b0f1a" stroke-width="5"/>'
    b += '<circle cx="240" cy="250" r="50" fill="none" stroke="#0b0f1a" stroke-width="5"/>'
    b += f'<polygon points="196,280 284,280 420,{FLOOR_Y+40} 80,{FLOOR_Y+40}" fill="url(#ray)" filter="url(#soft)"/>'
    # roof slopes with rafters
    for sgn in (-1, 1):
        X = lambda x: 240 + sgn * (x - 240)
        b += f'<polygon points="{X(240)},80 {X(-20)},360 {X(-20)},-10 {X(240)},-10" fill="#0b0f1a"/>'
        b += f'<polygon points="{X(240)},96 {X(40)},312 {X(40)},{FLOOR_Y} {X(-20)},{FLOOR_Y} {X(-20)},340 {X(240)},72" fill="#121829"/>'
        for k in range(4):
            off = k * 46
            b += f'<line x1="{X(240-off*0.3)}" y1="{80+off*0.55}" x2="{X(-30)}" y2="{360+off*1.5}" stroke="url(#wood)" stroke-width="{14-k*2}" opacity="0.95"/>'
    b += '<polygon points="240,70 -20,350 -20,372 240,92 500,372 500,350" fill="#2a3148"/>'
    b += '<polygon points="240,70 -20,350 -20,356 240,76 500,356 500,350" fill="#3a4566" opacity="0.8"/>'
    # collar beam and posts
    b += '<rect x="40" y="190" width="400" height="14" fill="#242c44"/><rect x="40" y="190" width="400" height="3" fill="#3a4566"/>'
    for x in (52, 412):
        b += f'<rect x="{x}" y="204" width="16" height="{FLOOR_Y-204}" fill="#1e253b"/>'
        b += f'<rect x="{x}" y="204" width="3" height="{FLOOR_Y-204}" fill="#3a4566" opacity="0.6"/>'
    # floorboards
    b += f'<rect x="0" y="{FLOOR_Y}" width="480" height="{800-FLOOR_Y}" fill="url(#fl)"/>'
    for i in range(-8, 9):
        b += f'<line x1="{240+i*30}" y1="{FLOOR_Y}" x2="{240+i*80}" y2="800" stroke="#0b0f1a" stroke-width="1.5"/>'
    # clutter: crates, a trunk, a sheet-draped chair, a hanging bulb
    def crate(x, y, w, h):
        s = f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#262c40" stroke="#151a2a" stroke-width="2"/>'
        s += f'<path d="M{x},{y} L{x+w},{y+h} M{x+w},{y} L{x},{y+h}" stroke="#1a2035" stroke-width="4"/>'
        s += f'<rect x="{x}" y="{y}" width="{w}" height="4" fill="#3a4566" opacity="0.6"/>'
        return s
    b += crate(80, 470, 92, 90) + crate(100, 400, 66, 70) + crate(170, 510, 50, 50)
    b += f'<rect x="300" y="488" width="118" height="72" rx="6" fill="#2a2233" stroke="#151a2a" stroke-width="2"/>'
    b += f'<path d="M300,500 Q359,466 418,500" fill="#332a40" stroke="#151a2a" stroke-width="2"/>'
    for x in (320, 398):
        b += f'<rect x="{x-4}" y="488" width="8" height="72" fill="#3a3f47"/>'
    b += f'<rect x="352" y="508" width="14" height="16" rx="2" fill="#5a616b"/>'
    b += '<path d="M250,560 Q240,470 262,440 Q286,416 312,440 Q326,460 318,500 L300,560 Z" fill="#262a3c" opacity="0.9"/>'
    b += '<path d="M262,448 Q280,470 276,556 M296,436 Q300,480 310,552" fill="none" stroke="#2a3148" stroke-width="3" opacity="0.8"/>'
    b += '<line x1="120" y1="204" x2="120" y2="270" stroke="#2e3d5c" stroke-width="1.5"/>'
    b += '<circle cx="120" cy="278" r="8" fill="#2e3d5c"/><rect x="116" y="266" width="8" height="6" fill="#3a3f47"/>'
    b += cobweb(68, 204, 50, 1, 1, 0.3) + cobweb(412, 204, 50, -1, 1, 0.3)
    b += cobweb(240, 204, 40, 1, 1, 0.2) + cobweb(240, 204, 40, -1, 1, 0.2)
    b += finish(rng)
    return svg(W, H, b, defs)


def build():
    write("spr_bgassomb_0", library())
    write("spr_bgassomb_1", hallway())
    write("spr_bgassomb_2", attic())
