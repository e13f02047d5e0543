"""The incremental build: what is made again, what is kept, what is removed, and what a failure
leaves behind."""

import contextlib
import io
import json
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from assetkit import jobs  # noqa: E402
from assetkit.jobs import Job, JobError  # noqa: E402


class Recorder:
    """Jobs that write their key into their output and count how often they ran."""

    def __init__(self):
        self.runs: list[str] = []

    def job(self, output, key, fail=None):
        def make(path: Path):
            self.runs.append(output)
            if fail == "error":
                raise JobError(f"{output}: broken recipe")
            if fail == "crash":
                raise ZeroDivisionError("bug")
            if fail == "empty":
                return
            path.write_text(key)

        return Job(output, key, make)


def quiet(fn, *args, **kw):
    """Runs fn and returns (its result, what it logged)."""
    err = io.StringIO()
    with contextlib.redirect_stderr(err):
        result = fn(*args, **kw)
    return result, err.getvalue()


class IncrementalBuild(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.out = Path(self.tmp.name) / "res"
        self.rec = Recorder()

    def tearDown(self):
        self.tmp.cleanup()

    def build(self, job_list, **kw):
        return quiet(jobs.build, job_list, self.out, 4, **kw)

    def test_second_run_with_nothing_changed_makes_nothing(self):
        js = [self.rec.job("a/x.png", "1"), self.rec.job("b.wav", "2")]
        first, _ = self.build(js)
        self.assertEqual(sorted(first.built), ["a/x.png", "b.wav"])
        self.rec.runs.clear()
        second, _ = self.build(js)
        self.assertEqual(self.rec.runs, [])
        self.assertEqual(sorted(second.kept), ["a/x.png", "b.wav"])

    def test_only_changed_or_missing_outputs_are_made_again(self):
        self.build([self.rec.job("a.png", "1"), self.rec.job("b.png", "1"),
                    self.rec.job("c.png", "1")])
        (self.out / "c.png").unlink()
        self.rec.runs.clear()
        result, _ = self.build([self.rec.job("a.png", "2"), self.rec.job("b.png", "1"),
                                self.rec.job("c.png", "1")])
        self.assertEqual(sorted(self.rec.runs), ["a.png", "c.png"])
        self.assertEqual((self.out / "a.png").read_text(), "2")
        self.assertEqual(result.kept, ["b.png"])

    def test_outputs_no_job_makes_any_more_are_removed_with_their_empty_folders(self):
        self.build([self.rec.job("keep.png", "1"), self.rec.job("old/deep/gone.png", "1")])
        result, _ = self.build([self.rec.job("keep.png", "1")])
        self.assertEqual(result.removed, ["old/deep/gone.png"])
        self.assertFalse((self.out / "old").exists())
        self.assertTrue((self.out / "keep.png").exists())

    def test_failures_are_reported_and_tried_again_while_the_rest_is_kept(self):
        cases = ("error", "crash", "empty")
        for fail in cases:
            with self.subTest(fail=fail):
                self.build([self.rec.job("ok.png", "1"), self.rec.job("bad.png", "1")])
                self.rec.runs.clear()
                result, logged = self.build([self.rec.job("ok.png", "1"),
                                             self.rec.job("bad.png", "2", fail=fail)])
                self.assertEqual(result.failed, ["bad.png"])
                self.assertIn("bad.png", logged)
                # The previous output survives a failed remake untouched.
                self.assertEqual((self.out / "bad.png").read_text(), "1")
                self.assertEqual(list(self.out.glob("**/.tmp-*")), [])
                # The failure is not recorded as done: the next run tries again.
                self.rec.runs.clear()
                self.build([self.rec.job("ok.png", "1"), self.rec.job("bad.png", "2")])
                self.assertEqual(self.rec.runs, ["bad.png"])
                self.assertEqual((self.out / "bad.png").read_text(), "2")

    def test_a_damaged_manifest_makes_everything_again_with_one_log_line(self):
        js = [self.rec.job("a.png", "1")]
        self.build(js)
        for damage in ("{not json", json.dumps({"format": "other", "version": 1}),
                       json.dumps({"format": jobs.MANIFEST_FORMAT, "version": 1,
                                   "entries": {"a.png": 5}})):
            with self.subTest(damage=damage):
                (self.out / jobs.MANIFEST_NAME).write_text(damage)
                self.rec.runs.clear()
                result, logged = self.build(js)
                self.assertEqual(self.rec.runs, ["a.png"])
                self.assertEqual(logged.count("damaged manifest"), 1)
                self.assertEqual(result.failed, [])

    def test_forced_run_makes_everything(self):
        js = [self.rec.job("a.png", "1")]
        self.build(js)
        self.rec.runs.clear()
        self.build(js, force=True)
        self.assertEqual(self.rec.runs, ["a.png"])

    def test_a_new_builder_version_makes_everything(self):
        js = [self.rec.job("a.png", "1")]
        self.build(js)
        manifest = self.out / jobs.MANIFEST_NAME
        data = json.loads(manifest.read_text())
        data["builder"] = "an older builder"
        manifest.write_text(json.dumps(data))
        self.rec.runs.clear()
        self.build(js)
        self.assertEqual(self.rec.runs, ["a.png"])

    def test_bad_job_lists_are_refused(self):
        result, logged = self.build([self.rec.job("same.png", "1"), self.rec.job("same.png", "2"),
                                     self.rec.job("../outside.png", "1")])
        self.assertIn("same.png", result.failed)
        self.assertIn("../outside.png", result.failed)
        self.assertFalse((self.out.parent / "outside.png").exists())
        self.assertIn("leaves the resource folder", logged)

    def test_outputs_are_readable_by_everyone(self):
        self.build([self.rec.job("a.png", "1")])
        self.assertEqual((self.out / "a.png").stat().st_mode & 0o777, 0o644)


class Digest(unittest.TestCase):
    def test_digest_separates_parts(self):
        self.assertNotEqual(jobs.digest("ab", "c"), jobs.digest("a", "bc"))
        self.assertEqual(jobs.digest({"b": 1, "a": 2}), jobs.digest({"a": 2, "b": 1}))


if __name__ == "__main__":
    unittest.main()
