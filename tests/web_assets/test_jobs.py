"""tools/web/jobs.py: the asset build's encoders follow GH_JOBS as the scripts' builds do."""
import os
import sys
import unittest
from unittest import mock

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "web"))
import jobs  # noqa: E402


class Jobs(unittest.TestCase):
    def test_a_positive_number_is_the_count(self):
        with mock.patch.dict(os.environ, {"GH_JOBS": "3"}):
            self.assertEqual(jobs.jobs(), 3)

    def test_anything_else_is_one_a_processor(self):
        processors = len(os.sched_getaffinity(0))
        for given in ("", "0", "-2", "three", "2.5", " 4"):
            with self.subTest(given=given), mock.patch.dict(os.environ, {"GH_JOBS": given}):
                self.assertEqual(jobs.jobs(), processors)
        with mock.patch.dict(os.environ, {}, clear=True):
            self.assertEqual(jobs.jobs(), processors)


if __name__ == "__main__":
    unittest.main()
