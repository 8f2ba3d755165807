"""Plays hunts in the simulator with a small bot and renders the README's pictures.

Usage: python3 tools/docs_shots.py BUILD_DIR OUT_DIR
The bot watches `dump state` each frame and steers the pointer, so the scripts it writes
replay exactly (same seed) in `ghosthunt --script ... --screenshot ...`.
"""
import json
import os
import subprocess
import sys

SEED = 11


class Sim:
    def __init__(self, build):
        self.p = subprocess.Popen([os.path.join(build, "ghosthunt-sim"), "--seed", str(SEED)],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.script = []

    def send(self, line):
        self.script.append(line)
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def state(self):
        self.p.stdin.write("dump state\n")
        self.p.stdin.flush()
        return json.loads(self.p.stdout.readline())

    def first(self, kind):
        for e in self.state()["entities"]:
            if e["kind"] == kind:
                return e
        return None

    def close(self):
        self.p.stdin.write("quit\n")
        self.p.stdin.flush()
        self.p.wait()


def follow(sim, kind, frames, dx=0, dy=0):
    for _ in range(frames):
        g = sim.first(kind)
        if g:
            sim.send(f"pointer {g['x'] + dx:.2f} {g['y'] + dy:.2f}")
        sim.send("frames 1")


def shoot(build, out, name, script):
    path = os.path.join(out, name + ".sim")
    with open(path, "w") as f:
        f.write("\n".join(script) + "\n")
    subprocess.run([os.path.join(build, "ghosthunt"), "--seed", str(SEED), "--script", path,
                    "--screenshot", os.path.join(out, name + ".png")], check=True)
    os.remove(path)


def main():
    build, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    sim = Sim(build)
    for line in ["frames 3", "press 240 540", "frames 1", "release", "frames 1"]:
        sim.send(line)
    shoot(build, out, "title", ["frames 3"])
    # Search: stay on the ghost of mode 1 until it is located.
    while sim.state()["globals"]["medidorpke"] < 100:
        follow(sim, "ghost", 1)
    follow(sim, "ghost", 6)
    shoot(build, out, "search", sim.script)
    # Hand over, wait for the entrance, catch and hold the ghost.
    sim.send("press 240 400")
    sim.send("frames 1")
    sim.send("release")
    sim.send("frames 45")
    g = sim.first("nbghost")
    sim.send(f"pointer {g['x']:.2f} {g['y']:.2f}")
    sim.send(f"press {g['x']:.2f} {g['y']:.2f}")
    follow(sim, "nbghost", 40)
    shoot(build, out, "blaster", sim.script)
    # Fling the ghost into the walls until it is beaten, then drag it into the trap's beam.
    holding, wall_x = True, 0
    for _ in range(9000):
        st = sim.state()
        kinds = {e["kind"]: e for e in st["entities"]}
        if "ghostdead" in kinds:
            break
        g = kinds["nbghost"]
        if "grab" not in kinds:
            sim.send(f"pointer {g['x']:.2f} {g['y']:.2f}")
            wall_x = 478 if g["x"] < 240 else 2
        elif g["vars"]["energia"] == 0:
            sim.send("pointer 240 300")
        else:
            sim.send(f"pointer {wall_x} {g['y']:.2f}")
        if holding and st["globals"]["atirando"] == 0 and "resfria" not in kinds:
            sim.send("release")
            sim.send("frames 1")
            holding = False
        elif not holding:
            sim.send("press 240 400")
            holding = True
        sim.send("frames 1")
    sim.send("release")
    sim.send("frames 100")
    shoot(build, out, "trap", sim.script)
    sim.send("frames 200")
    shoot(build, out, "results", sim.script)
    sim.close()


if __name__ == "__main__":
    main()
