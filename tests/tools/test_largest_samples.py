"""tools/largest_samples.py over small files of samples."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import largest_samples  # noqa: E402


class LargestSamples(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="ghosthunt-largest-samples-")

    def tearDown(self):
        self.dir.cleanup()

    def file(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def test_names_each_files_largest_sample_in_order(self):
        hunt = self.file("hunt.txt", "3.5\n12.26\n\n7\n")
        empty = self.file("empty.txt", "1e-1\n0.04\n")
        self.assertEqual(
            largest_samples.line("worst frame", "us", [f"hunt={hunt}", f"empty={empty}"]),
            "  (worst frame: hunt 12.3 us, empty 0.1 us)")

    def test_refuses_what_it_cannot_read(self):
        empty = self.file("empty.txt", "\n")
        words = self.file("words.txt", "fast\n")
        for named, error in [(f"x={empty}", ValueError), (empty, ValueError),
                             ("x=" + os.path.join(self.dir.name, "missing"), OSError),
                             (f"x={words}", ValueError)]:
            with self.subTest(named=named), self.assertRaises(error):
                largest_samples.line("worst", "us", [named])


if __name__ == "__main__":
    unittest.main()
