"""Reads assets/manifest.txt, the one list of the game's pictures, sounds and fonts."""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MANIFEST = os.path.join(ROOT, "assets", "manifest.txt")


def number(text):
    v = float(text)
    return int(v) if v.is_integer() else v


def read(path=MANIFEST):
    """{'sprites': {name: {...}}, 'sounds': {name: {...}}, 'fonts': {name: {...}}}, in file order."""
    out = {"sprites": {}, "sounds": {}, "fonts": {}}
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            kind, rest = words[0], words[1:]
            if kind == "sprite" and len(rest) >= 8:
                name, frames, w, h, ox, oy = rest[:6]
                out["sprites"][name] = {"frames": int(frames), "width": number(w), "height": number(h),
                                        "originX": number(ox), "originY": number(oy)}
            elif kind == "sound" and len(rest) == 3 and rest[2] in ("loop", "once"):
                out["sounds"][rest[0]] = {"frames": int(rest[1]), "loop": rest[2] == "loop"}
            elif kind == "font" and len(rest) == 3:
                out["fonts"][rest[0]] = {"file": rest[1], "size": number(rest[2])}
            else:
                raise ValueError(f"{path}:{lineno}: cannot read {line.strip()!r}")
    return out
