"""tools/soak_summary.py over a folder of logs as scripts/soak leaves them."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import soak_summary  # noqa: E402

# The line tests/soak/soak.cpp prints for a passed run, with the run's own figures.
def monkey_line(seed, entities, phases, medidorpke="121.5", launches=1):
    return (f"monkey seed={seed} frames=108000 hunt_frames=54000 launches={launches} results=3 "
            f"phases_reached={phases} max_entities={entities} (frame 99) "
            f"max_medidorpke={medidorpke} max_heat=10.5 max_gtled=30 max_gtled2=29 "
            f"energy=0..410 error_answers=12\n")


class SoakSummary(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="ghosthunt-soak-summary-")
        self.logs = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.logs, name), "w", encoding="utf-8") as f:
            f.write(text)

    def test_sums_the_runs_and_names_the_worst_seed(self):
        self.write("monkey-1-108000.log", monkey_line(1, 120, "6/6", "100"))
        self.write("monkey-2-108000.log", monkey_line(2, 340, "5/6", "121.5", launches=4))
        self.write("hunts-1000-1.log", "hunts count=1000 best=61.2\n")
        self.assertEqual(soak_summary.summary(soak_summary.read_runs(self.logs), 73), [
            "monkey: 2 seeds passed, 216000 frames = 2.0 game-hours (1.0 of them in hunts), "
            "6 results screens, 5 launches",
            "worst: 340 entities (seed 2); medidorpke 121.5, heat 10.5, gtled 30.0, "
            "gtled2 29.0; every phase reached by 1 of 2 seeds",
            "wall time 73 s"])

    def test_a_failed_run_without_its_figures_line_is_left_out(self):
        self.write("monkey-1-108000.log", monkey_line(1, 120, "6/6"))
        self.write("monkey-2-108000.log",
                   "ghosthunt-soak: medidorpke 130 on frame 5 of seed 2\n"
                   "the last lines sent, oldest first:\n  keydown Q\n  frames 1\n")
        runs = soak_summary.read_runs(self.logs)
        self.assertEqual([r["seed"] for r in runs], ["1"])

    def test_no_runs_gives_only_the_wall_time(self):
        self.assertEqual(soak_summary.summary(soak_summary.read_runs(self.logs), 5),
                         ["wall time 5 s"])

    def test_refuses_a_wall_time_that_is_not_a_number(self):
        self.assertEqual(soak_summary.main(["soak_summary.py", self.logs, "soon"]), 2)


if __name__ == "__main__":
    unittest.main()
