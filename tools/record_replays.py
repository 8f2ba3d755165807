"""Writes the replay fixtures under tests/replays: scripts and what the simulator answers.

Usage: python3 tools/record_replays.py BUILD_DIR [REPLAY_DIR]
- whole_hunt.sim is played afresh by the bot (search, blaster, trap, results, back to the
  title), with dumps at each phase;
- every NAME.sim (hand-written ones included) gets NAME.expected: ghosthunt-sim's output for
  it (the script's header names its seed; the simulator reads it).
Run it after a change that is meant to alter play, and read the diff of the .expected files
before committing them: each changed line is a changed behaviour.
"""
import glob
import os
import subprocess
import sys

from simbot import Sim, play_hunt

SEED = 11


def record_whole_hunt(build, path):
    sim = Sim(build, SEED)

    def checkpoint(name):
        # Dumps go into the script only: the live simulator answers the bot's own questions.
        sim.script.append(f"# {name}")
        sim.script.append("dump events")
        sim.script.append("dump state")
        if name in ("blaster", "results"):
            sim.script.append("dump draw")

    play_hunt(sim, checkpoint)
    for line in ["press 240 400", "frames 1", "release", "frames 3"]:
        sim.send(line)
    checkpoint("title again")
    sim.close()
    with open(path, "w") as f:
        f.write(f"# ghosthunt script 1\n# seed {SEED}\n"
                "# A whole hunt played by tools/simbot.py; made by tools/record_replays.py.\n")
        f.write("\n".join(sim.script) + "\n")


def main():
    build = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    replays = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "tests", "replays")
    record_whole_hunt(build, os.path.join(replays, "whole_hunt.sim"))
    for script in sorted(glob.glob(os.path.join(replays, "*.sim"))):
        out = subprocess.run([os.path.join(build, "ghosthunt-sim"), "--script", script],
                             check=True, capture_output=True, text=True)
        with open(script[:-4] + ".expected", "w") as f:
            f.write(out.stdout)
        print(f"{os.path.basename(script)}: {out.stdout.count(chr(10))} lines of answers")


if __name__ == "__main__":
    main()
