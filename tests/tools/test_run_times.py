"""tools/run_times.py over a stand-in simulator that notes each script it is given."""
import os
import stat
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(__file__), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import run_times  # noqa: E402


class RunTimes(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="ghosthunt-run-times-")
        self.work = self.dir.name
        self.log = os.path.join(self.work, "calls.log")
        self.sim = os.path.join(self.work, "sim")
        # Notes its arguments, then exits with the status a script's name asks for.
        with open(self.sim, "w") as f:
            f.write(f"#!/bin/sh\necho \"$*\" >>'{self.log}'\n"
                    "case \"$2\" in *fails*) exit 3 ;; esac\n")
        os.chmod(self.sim, os.stat(self.sim).st_mode | stat.S_IXUSR)

    def tearDown(self):
        self.dir.cleanup()

    def script(self, name):
        path = os.path.join(self.work, name)
        open(path, "w").close()
        return path

    def calls(self):
        with open(self.log) as f:
            return f.read().splitlines()

    def test_the_scripts_take_turns_and_each_run_is_one_line(self):
        hunt, empty = self.script("hunt.sim"), self.script("empty.sim")
        run_times.main(["3", self.work, self.sim, hunt, empty])
        self.assertEqual(self.calls(), [f"--script {hunt}", f"--script {empty}"] * 3)
        for name in ("hunt", "empty"):
            with open(os.path.join(self.work, f"run-{name}.txt")) as f:
                lines = f.read().splitlines()
            self.assertEqual(len(lines), 3)
            self.assertTrue(all(float(v) >= 0 for v in lines))

    def test_a_failed_run_fails_the_tool_and_writes_nothing(self):
        hunt, broken = self.script("hunt.sim"), self.script("fails.sim")
        out = subprocess.run([sys.executable, os.path.join(TOOLS, "run_times.py"), "2", self.work,
                              self.sim, hunt, broken], capture_output=True, text=True)
        self.assertNotEqual(out.returncode, 0)
        self.assertIn("exited with 3", out.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.work, "run-hunt.txt")))

    def test_refuses_bad_arguments(self):
        for args in (["0", self.work, self.sim, "a.sim"], ["x", self.work, self.sim, "a.sim"],
                     ["2", self.work, self.sim]):
            with self.subTest(args=args), self.assertRaises(SystemExit) as e:
                run_times.main(args)
            self.assertIn("Usage", str(e.exception.code))

    def test_two_scripts_of_one_name_are_refused(self):
        os.mkdir(os.path.join(self.work, "other"))
        a = self.script("hunt.sim")
        b = os.path.join(self.work, "other", "hunt.sim")
        open(b, "w").close()
        with self.assertRaises(ValueError):
            run_times.time_runs(1, self.sim, [a, b])


if __name__ == "__main__":
    unittest.main()
