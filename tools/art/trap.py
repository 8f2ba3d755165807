from common import *

BEAM, BEAM_L = "#9fe4ff", "#e6f8ff"
O = "#15181c"


def trap_defs():
    d = linear("fr", [(0, "#6a727d", 1), (0.5, METAL[1], 1), (1, METAL[0], 1)])
    d += linear("tp", [(0, METAL[3], 1), (1, METAL[2], 1)])
    d += blur("g", 2) + radial("lt", [(0, "#ffffff", 1), (0.4, AMBER_L, 1), (1, AMBER, 1)])
    d += ('<pattern id="hz" width="10" height="10" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">'
          f'<rect width="10" height="10" fill="#1d2026"/><rect width="5" height="10" fill="{AMBER}"/></pattern>')
    return d


def trap_front(x0, x1, y0, y1, lights_on=True):
    """Front face of the box: hazard strip, amber lights, feet."""
    w = x1 - x0
    b = f'<ellipse cx="{(x0+x1)/2}" cy="{y1}" rx="{w/2+3}" ry="3" fill="#000" opacity="0.35"/>'
    b += f'<rect x="{x0}" y="{y0}" width="{w}" height="{y1-y0}" rx="5" fill="url(#fr)" stroke="{O}" stroke-width="2"/>'
    b += f'<rect x="{x0+3}" y="{y1-9}" width="{w-6}" height="6" rx="2" fill="url(#hz)" stroke="{O}" stroke-width="1"/>'
    cx = (x0 + x1) / 2
    for dx in (-22, -11, 0, 11, 22):
        x = cx + dx
        y = y0 + 9
        if dx in (-22, 22):
            b += f'<rect x="{x-4}" y="{y-3}" width="8" height="6" rx="1.5" fill="{O}"/>'
            continue
        b += f'<circle cx="{x}" cy="{y}" r="4.2" fill="{O}"/>'
        if lights_on:
            b += f'<circle cx="{x}" cy="{y}" r="4.5" fill="{AMBER}" opacity="0.6" filter="url(#g)"/>'
            b += f'<circle cx="{x}" cy="{y}" r="2.8" fill="url(#lt)"/>'
    b += f'<rect x="{x0+4}" y="{y0+2}" width="{w-8}" height="2" rx="1" fill="#ffffff" opacity="0.2"/>'
    return b


def trap_closed():
    b = '<polygon points="14,14 86,14 92,28 8,28" fill="url(#tp)" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % O
    b += f'<line x1="50" y1="14" x2="50" y2="28" stroke="{O}" stroke-width="2"/>'
    b += '<line x1="16" y1="16.5" x2="84" y2="16.5" stroke="#ffffff" stroke-width="1" opacity="0.5"/>'
    for x in (12, 88):
        b += f'<rect x="{x-4}" y="22" width="8" height="8" rx="2" fill="{METAL[1]}" stroke="{O}" stroke-width="1.2"/>'
    b += f'<rect x="44" y="18" width="12" height="5" rx="2" fill="{METAL[0]}" stroke="{O}" stroke-width="1"/>'
    b += trap_front(8, 92, 27, 56)
    return svg(100, 60, b, trap_defs())


def trap_open(frame):
    defs = trap_defs() + linear("bm", [(0, BEAM_L, 0), (0.5, BEAM, 0.35), (1, BEAM_L, 0.85)])
    defs += blur("bb", 3)
    inten = [0.8, 1.0, 0.9, 1.0][frame]
    b = ""
    # the beam rising from the open mouth
    b += f'<polygon points="24,42 86,42 104,0 6,0" fill="url(#bm)" opacity="{f(inten)}"/>'
    rng = random.Random(600)
    for i in range(6):
        x = 30 + i * 10 + rng.uniform(-2, 2)
        y = 40 - (frame * 8 + i * 5) % 24
        b += f'<line x1="{f(x)}" y1="{f(y)}" x2="{f(x + (x-55)*0.15)}" y2="{f(y-8)}" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" opacity="0.7"/>'
    # doors swung open on their outer hinges
    for sgn in (-1, 1):
        def X(v):
            return 55 + sgn * (v - 55)
        door = [(X(12), 44), (X(24), 40), (X(16), 6), (X(4), 12)]
        b += f'<polygon points="{pts(door)}" fill="url(#tp)" stroke="{O}" stroke-width="2" stroke-linejoin="round"/>'
        b += f'<line x1="{X(14)}" y1="38" x2="{X(9)}" y2="14" stroke="{O}" stroke-width="1.2" opacity="0.5"/>'
    b += f'<ellipse cx="55" cy="42" rx="32" ry="5" fill="{BEAM_L}" opacity="{f(inten)}" filter="url(#bb)"/>'
    b += f'<ellipse cx="55" cy="42" rx="28" ry="3.5" fill="#ffffff"/>'
    b += trap_front(12, 98, 42, 66)
    return svg(110, 70, b, defs)


def trap_under(frame):
    p = [0.75, 0.9, 1.0, 0.9][frame]
    defs = radial("pool", [(0, BEAM_L, 0.55 * p), (0.45, BEAM, 0.25 * p), (1, BEAM, 0)])
    defs += radial("sh", [(0, "#000000", 0.55), (1, "#000000", 0)])
    defs += linear("cone", [(0, BEAM, 0), (1, BEAM_L, 0.35 * p)]) + blur("sb", 6, 20)
    b = f'<ellipse cx="110" cy="65" rx="{f(104*(0.92+0.08*p))}" ry="{f(58*(0.92+0.08*p))}" fill="url(#pool)"/>'
    b += f'<polygon points="80,74 140,74 196,-10 24,-10" fill="url(#cone)" filter="url(#sb)"/>'
    b += f'<ellipse cx="110" cy="98" rx="62" ry="12" fill="url(#sh)"/>'
    return svg(220, 130, b, defs)


def capture(frame):
    defs = blur("g", 2.5)
    c = BEAM
    b = f'<circle cx="48" cy="48" r="{30 + 4*[0,1,2,1][frame]}" fill="{BEAM}" opacity="0.12"/>'
    b += f'<circle cx="48" cy="48" r="40" fill="none" stroke="{c}" stroke-width="5" opacity="0.5" stroke-dasharray="14 7" stroke-dashoffset="{frame*5}" filter="url(#g)"/>'
    b += f'<circle cx="48" cy="48" r="40" fill="none" stroke="{BEAM_L}" stroke-width="2.5" stroke-dasharray="14 7" stroke-dashoffset="{frame*5}"/>'
    r2 = 22 + [0, 2, 4, 2][frame]
    b += f'<circle cx="48" cy="48" r="{r2}" fill="none" stroke="{AMBER}" stroke-width="2" opacity="0.9"/>'
    b += f'<circle cx="48" cy="48" r="6" fill="#ffffff" filter="url(#g)"/><circle cx="48" cy="48" r="3.5" fill="#ffffff"/>'
    return svg(96, 96, b, defs)


def mote():
    defs = radial("m", [(0, "#ffffff", 1), (0.35, BEAM_L, 0.9), (1, BEAM, 0)])
    return svg(24, 24, '<circle cx="12" cy="12" r="12" fill="url(#m)"/><circle cx="12" cy="12" r="2.5" fill="#ffffff"/>', defs)


def fleck():
    defs = radial("m", [(0, "#ffffff", 1), (0.4, AMBER_L, 0.9), (1, AMBER, 0)])
    b = '<circle cx="8" cy="8" r="8" fill="url(#m)"/>'
    b += '<ellipse cx="8" cy="8" rx="4" ry="1.6" fill="#ffffff" transform="rotate(-30 8 8)"/>'
    return svg(16, 16, b, defs)


def mira():
    defs = blur("g", 2)
    d = "M55,1 L55,18 M55,92 L55,109 M1,55 L18,55 M92,55 L109,55 "
    for k in range(12):
        a = math.radians(k * 30 + 15)
        d += f"M{f(55+40*math.cos(a))},{f(55+40*math.sin(a))} L{f(55+46*math.cos(a))},{f(55+46*math.sin(a))} "
    b = f'<circle cx="55" cy="55" r="44" fill="none" stroke="#000" stroke-width="6" opacity="0.35"/>'
    b += f'<circle cx="55" cy="55" r="44" fill="none" stroke="{AMBER}" stroke-width="5" opacity="0.6" filter="url(#g)"/>'
    b += f'<circle cx="55" cy="55" r="44" fill="none" stroke="{AMBER_L}" stroke-width="2.5"/>'
    b += f'<circle cx="55" cy="55" r="26" fill="none" stroke="{AMBER}" stroke-width="1.5" stroke-dasharray="4 4"/>'
    b += f'<path d="{d}" stroke="{AMBER_L}" stroke-width="2.2" stroke-linecap="round"/>'
    b += f'<circle cx="55" cy="55" r="3" fill="{AMBER_L}"/>'
    return svg(110, 110, b, defs)


def panel():
    defs = linear("pl", [(0, "#4a515b", 1), (0.5, METAL[0], 1), (1, "#23272d", 1)])
    defs += linear("win", [(0, "#05070d", 1), (1, "#10151f", 1)])
    defs += ('<pattern id="hz" width="12" height="12" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">'
             f'<rect width="12" height="12" fill="#1d2026"/><rect width="6" height="12" fill="{AMBER}"/></pattern>')
    b = '<rect x="52" y="100" width="382" height="106" rx="16" fill="#000" opacity="0.4" transform="translate(0 4)"/>'
    b += f'<rect x="50" y="98" width="384" height="106" rx="16" fill="url(#pl)" stroke="{O}" stroke-width="2.5"/>'
    b += '<rect x="54" y="102" width="376" height="98" rx="13" fill="none" stroke="#c9ced6" stroke-width="1" opacity="0.25"/>'
    t = f'font-family="{FONT}" font-weight="bold" font-size="14" letter-spacing="3"'
    b += f'<text x="72" y="126" {t} fill="#000" opacity="0.7" transform="translate(1 1.2)">TRAP STATUS</text>'
    b += f'<text x="72" y="126" {t} fill="{AMBER}">TRAP STATUS</text>'
    b += f'<rect x="300" y="114" width="110" height="10" rx="3" fill="url(#hz)" stroke="{O}" stroke-width="1"/>'
    # recessed LED window: 30 columns at x 83..402, rows at y 149/160/171
    b += f'<rect x="68" y="135" width="348" height="50" rx="9" fill="#9aa1ab" opacity="0.35" transform="translate(0 1.5)"/>'
    b += f'<rect x="68" y="135" width="348" height="50" rx="9" fill="url(#win)" stroke="{O}" stroke-width="2"/>'
    for i in range(1, 31):
        x = 72 + 11 * i
        for y in (149, 160, 171):
            b += f'<circle cx="{x}" cy="{y}" r="5.2" fill="#1d2026" stroke="#2b3038" stroke-width="0.8"/>'
    for i in range(0, 31, 5):
        x = 77.5 + 11 * i
        b += f'<line x1="{x}" y1="189" x2="{x}" y2="196" stroke="{AMBER}" stroke-width="1.4" opacity="0.7"/>'
    for x, y in ((62, 110), (422, 110), (62, 192), (422, 192)):
        b += f'<circle cx="{x}" cy="{y}" r="3.4" fill="{METAL[2]}" stroke="{O}" stroke-width="1"/>'
        b += f'<line x1="{x-2.2}" y1="{y-2.2}" x2="{x+2.2}" y2="{y+2.2}" stroke="{O}" stroke-width="1"/>'
    return svg(480, 320, b, defs)


def led(kind):
    if kind == "off":
        defs = radial("l", [(0, "#4a3a36", 1), (0.7, "#2a2624", 1), (1, "#15181c", 1)], cx="40%", cy="35%")
        b = '<circle cx="5" cy="5" r="4.5" fill="url(#l)" stroke="#0b0d10" stroke-width="0.8"/>'
        b += '<circle cx="3.7" cy="3.6" r="1" fill="#ffffff" opacity="0.25"/>'
        return svg(10, 10, b, defs)
    c, dark = (RED, "#8a1414") if kind == "red" else (AMBER, "#8a5200")
    lite = "#ffb3b3" if kind == "red" else "#fff0c2"
    defs = radial("l", [(0, "#ffffff", 1), (0.3, lite, 1), (0.7, c, 1), (1, dark, 1)], cx="42%", cy="38%")
    defs += radial("h", [(0, c, 0.6), (1, c, 0)])
    b = '<circle cx="5" cy="5" r="5" fill="url(#h)"/>'
    b += f'<circle cx="5" cy="5" r="4.2" fill="url(#l)" stroke="{dark}" stroke-width="0.6"/>'
    return svg(10, 10, b, defs)


def stripe(glow_at_right):
    defs = ('<pattern id="hz" width="24" height="24" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">'
            f'<rect width="24" height="24" fill="#14161a"/><rect width="12" height="24" fill="{AMBER}"/></pattern>')
    defs += linear("sh", [(0, "#ffffff", 0.35), (0.3, "#ffffff", 0), (0.7, "#000000", 0), (1, "#000000", 0.45)])
    defs += linear("edge", [(0, AMBER, 0), (0.6, AMBER_L, 0.85), (1, "#ffffff", 1)], x2=1, y2=0)
    defs += blur("g", 3)
    b = f'<rect x="0" y="7" width="480" height="26" fill="url(#hz)"/>'
    b += '<rect x="0" y="7" width="480" height="26" fill="url(#sh)"/>'
    b += f'<rect x="0" y="4" width="480" height="3.5" fill="{METAL[1]}"/><rect x="0" y="32.5" width="480" height="3.5" fill="{METAL[0]}"/>'
    b += f'<rect x="0" y="4" width="480" height="1" fill="{METAL[3]}" opacity="0.6"/>'
    # the leading end glows; drawn at the right, mirrored for the other half
    b += f'<rect x="440" y="4" width="40" height="32" fill="url(#edge)"/>'
    b += f'<rect x="470" y="2" width="8" height="36" rx="3" fill="{AMBER_L}" filter="url(#g)"/>'
    b += '<rect x="475" y="4" width="5" height="32" fill="#ffffff"/>'
    if not glow_at_right:
        b = f'<g transform="translate(480 0) scale(-1 1)">{b}</g>'
    return svg(480, 40, b, defs)


def build():
    write("ghosttrap1", trap_closed())
    for k in range(4):
        write(f"ghosttrap2_{k}", trap_open(k))
        write(f"spr_trapunder_{k}", trap_under(k))
        write(f"spr_trapcapture_{k}", capture(k))
    write("ghosttrapfx2", mote())
    write("ghosttrapfx3", fleck())
    write("ghosttrapmira2", mira())
    write("gtrap", panel())
    for kind in ("off", "red", "yellow"):
        write(f"spr_led{kind}", led(kind))
    write("gtlistraesq", stripe(True))
    write("gtlistradir", stripe(False))
