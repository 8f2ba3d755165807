"""Plays a hunt in the simulator with a small bot and renders the README's pictures.

Usage: python3 tools/docs_shots.py BUILD_DIR OUT_DIR
The bot steers the pointer from `dump state`, so the script it has played so far replays
exactly (same seed) in `ghosthunt --script ... --screenshot ...`.
"""
import os
import subprocess
import sys

from simbot import Sim, play_hunt

SEED = 11


def main():
    build, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    sim = Sim(build, SEED)

    def shoot(name):
        # The title is shot on its own third frame, before Play was pressed.
        script = ["frames 3"] if name == "title" else sim.script
        path = os.path.join(out, name + ".sim")
        with open(path, "w") as f:
            f.write("\n".join(script) + "\n")
        subprocess.run([os.path.join(build, "ghosthunt"), "--seed", str(SEED), "--script", path,
                        "--screenshot", os.path.join(out, name + ".png")], check=True)
        os.remove(path)

    play_hunt(sim, shoot)
    sim.close()


if __name__ == "__main__":
    main()
