"""Checks of the browser tests' own machinery that need no browser: every walk of tests/scripts/
reads as the page plays it, the script reader keeps the runner's rules, and a test that runs out
of time fails with where it stood.

    python3 tests/web/harness_checks.py
"""

import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import walk_script  # noqa: E402


def script(text):
    """A script file holding `text`; its path."""
    f = tempfile.NamedTemporaryFile("w", suffix=".script", delete=False)
    f.write(text)
    f.close()
    return f.name


class WalkScripts(unittest.TestCase):
    def test_every_walk_is_played_by_the_page(self):
        walks = walk_script.walks()
        self.assertIn("party_walk.script", walks)
        for name in walks:
            with self.subTest(name):
                steps = walk_script.parse(name)
                self.assertTrue(any(s.compare for s in steps), "no shot is compared")

    def test_the_reader_keeps_the_runners_rules(self):
        path = script("seed 7   # a comment\n\n# only a comment\nwait 0.375\n"
                      "tapnode node with spaces/btn_1\nshot a.png  # compare\nshot b.png\n"
                      "drag 1 2 3 4 0.5\n")
        try:
            steps = walk_script.parse(path)
        finally:
            os.remove(path)
        self.assertEqual([s.command for s in steps],
                         ["seed", "wait", "tapnode", "shot", "shot", "drag"])
        self.assertEqual(steps[0].number, 1)
        self.assertEqual(steps[1].number, 4)
        self.assertEqual(steps[1].frames(), 23, "22.5 frames round up, as llround does")
        self.assertEqual(steps[2].args, ["node with spaces/btn_1"])
        self.assertEqual([s.compare for s in steps[3:5]], [True, False])
        self.assertEqual(steps[5].frames(4), 30)

    def test_a_command_the_page_cannot_play_names_its_line(self):
        path = script("wait 1\ntree2\n")
        try:
            with self.assertRaisesRegex(ValueError, "line 2: .*'tree2'"):
                walk_script.parse(path)
        finally:
            os.remove(path)


class TimeLimit(unittest.TestCase):
    def test_a_test_out_of_time_fails_naming_itself_and_where_it_stood(self):
        class Stalling(harness.WebGameTest):
            """A test that stands still past a short limit, without any browser."""
            time_limit = 0.3

            @classmethod
            def setUpClass(cls):
                cls.shared = None

            @classmethod
            def tearDownClass(cls):
                pass

            def test_stalls(self):
                self.at("party_walk.script line 57: tapnode bg_4/scroll/btn_2")
                time.sleep(30)

        result = unittest.TestResult()
        began = time.monotonic()
        unittest.defaultTestLoader.loadTestsFromTestCase(Stalling).run(result)
        self.assertLess(time.monotonic() - began, 20, "the limit did not end the test")
        self.assertEqual(len(result.errors), 1)
        message = result.errors[0][1]
        self.assertIn("Stalling.test_stalls did not end within", message)
        self.assertIn("it stood at: party_walk.script line 57: tapnode bg_4/scroll/btn_2", message)


if __name__ == "__main__":
    unittest.main()
