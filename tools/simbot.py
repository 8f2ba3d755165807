"""A small bot that plays a whole hunt in the simulator by watching `dump state`.

Sim keeps every line it sends, so what the bot played can be written out as a script that
replays exactly with the same seed (in ghosthunt-sim, or in ghosthunt --script).
"""
import json
import os
import subprocess


class Sim:
    def __init__(self, build, seed):
        self.p = subprocess.Popen([os.path.join(build, "ghosthunt-sim"), "--seed", str(seed)],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.script = []

    def send(self, line):
        self.script.append(line)
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def state(self):
        self.p.stdin.write("dump state\n")
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        if "error" in answer:
            raise RuntimeError(f"the simulator refused a line: {answer['error']}")
        return answer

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


def play_hunt(sim, checkpoint):
    """Plays from boot to the results; calls checkpoint(name) at each phase's picture."""
    for line in ["frames 3", "press 240 540", "frames 1", "release", "frames 1"]:
        sim.send(line)
    checkpoint("title")
    # Search: stay on the ghost of mode 1 until it is located.
    while sim.state()["globals"]["medidorpke"] < 100:
        follow(sim, "ghost", 1)
    follow(sim, "ghost", 6)
    checkpoint("search")
    # Hand over, wait for the entrance, catch and hold the ghost.
    sim.send("press 240 400")
    sim.send("frames 1")
    sim.send("release")
    sim.send("frames 45")
    g = sim.first("nbghost")
    if g is None:
        raise RuntimeError("no wrangled ghost after the entrance")
    sim.send(f"pointer {g['x']:.2f} {g['y']:.2f}")
    sim.send(f"press {g['x']:.2f} {g['y']:.2f}")
    follow(sim, "nbghost", 40)
    checkpoint("blaster")
    # Fling the ghost into the walls until it is beaten, then drag it into the trap's beam.
    holding, wall_x = True, 0
    for _ in range(9000):
        st = sim.state()
        kinds = {e["kind"]: e for e in st["entities"]}
        if "ghostdead" in kinds:
            break
        g = kinds.get("nbghost")
        if g is None:
            raise RuntimeError("the wrangled ghost is gone before its capture")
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
    else:
        raise RuntimeError("the bot did not capture the ghost")
    sim.send("release")
    sim.send("frames 100")
    checkpoint("trap")
    sim.send("frames 200")
    checkpoint("results")
