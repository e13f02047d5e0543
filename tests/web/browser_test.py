"""Browser tests of the web build: the page in Debian's headless Chromium, driven over the
DevTools protocol. Runs every test class of every tests/web/*_test.py, each class in a process of
its own with one browser, several classes at once.

    python3 tests/web/browser_test.py [--build-web DIR] [--runner PROGRAM] [--shots DIR]
                                      [--jobs N] [--skip-without-web-build] [PATTERN]

DIR is the web build (default build-web/), PROGRAM the native game program the pictures are
compared with (default build/bin/cakeparade), PATTERN picks test files (front_end_test.py).
N is how many classes run at once: by default one for every two cores this process may use
(`nproc`), or $CAKEPARADE_BROWSER_JOBS. Each test ends after its time limit (harness.TEST_LIMIT,
scaled to the machine by tests/web/timing.py) with a line saying where it stood; a class whose
process does not end in time for all its tests is ended, with the last step it reached.
Fails with a clear message when the browser, the web build or the native program is missing
(with --skip-without-web-build, a missing web build is a skip: status 77, as CTest takes it).
Screenshots of both sides are written to --shots (default build-web/test-shots/).
"""

import argparse
import concurrent.futures
import fnmatch
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402
from harness import OPTIONS  # noqa: E402
from timing import SCALE, available_cores, scaled  # noqa: E402

# Time a class's process may take beyond its tests' limits: Python, the imports, the server.
CLASS_MARGIN = 60


def runs_alone(name):
    """Whether a test class measures time (`runs_alone = True` on the class): such a class runs
    by itself after the others, so that their work does not weigh on what it measures."""
    module, _, cls = name.rpartition(".")
    return bool(getattr(getattr(sys.modules.get(module), cls, None), "runs_alone", False))


def test_classes(pattern):
    """(module.Class, number of tests) of every test class in the files matching `pattern`."""
    found = []
    for name in sorted(os.listdir(HERE)):
        if not fnmatch.fnmatch(name, pattern) or name == os.path.basename(__file__):
            continue
        module = unittest.defaultTestLoader.loadTestsFromName(name[:-3])
        for suite in module:
            tests = list(suite)
            if tests and isinstance(tests[0], unittest.TestCase):
                cls = type(tests[0])
                found.append((f"{cls.__module__}.{cls.__name__}", len(tests)))
    return found


def run_worker(name):
    """Runs one test class in this process."""
    suite = unittest.defaultTestLoader.loadTestsFromName(name)
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    return 0 if result.wasSuccessful() else 1


class Outcome:
    def __init__(self, name, status, seconds, output, note=""):
        self.name, self.status, self.seconds = name, status, seconds
        self.output, self.note = output, note


def run_class(name, tests, args, lock):
    """Runs one test class in a process of its own and returns its outcome."""
    limit = scaled(harness.TEST_LIMIT) * tests + CLASS_MARGIN
    with tempfile.TemporaryDirectory(prefix="cakeparade-browser-") as folder:
        progress = os.path.join(folder, "progress")
        log_path = os.path.join(folder, "log")
        env = dict(os.environ, CAKEPARADE_BROWSER_PROGRESS=progress, PYTHONUNBUFFERED="1")
        command = [sys.executable, os.path.abspath(__file__), "--worker", name,
                   "--build-web", OPTIONS.build_web, "--runner", OPTIONS.runner]
        if OPTIONS.shots:
            command += ["--shots", OPTIONS.shots]
        with lock:
            print(f"browser tests: {name} started ({tests} tests)", flush=True)
        began = time.monotonic()
        note = ""
        with open(log_path, "w+") as log:
            # A session of its own, so that a class that overruns is ended with its browsers.
            process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=env,
                                       start_new_session=True)
            try:
                status = process.wait(timeout=limit)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
                status = 1
                try:
                    with open(progress) as f:
                        stood = f.read().strip()
                except OSError:
                    stood = "before its first step"
                note = (f"{name} did not end within {limit:.0f} s and was ended; "
                        f"it stood at: {stood}")
            log.seek(0)
            output = log.read()
        return Outcome(name, status, time.monotonic() - began, output, note)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-web", default=OPTIONS.build_web)
    parser.add_argument("--runner", default=OPTIONS.runner)
    parser.add_argument("--shots", default=None)
    parser.add_argument("--jobs", type=int, default=None)
    parser.add_argument("--skip-without-web-build", action="store_true",
                        help="exit with status 77 (skipped) when there is no web build")
    parser.add_argument("--worker", default=None, help=argparse.SUPPRESS)
    args, rest = parser.parse_known_args()
    OPTIONS.build_web, OPTIONS.runner = os.path.abspath(args.build_web), os.path.abspath(args.runner)
    OPTIONS.shots = os.path.abspath(args.shots) if args.shots else None
    if args.worker:
        return run_worker(args.worker)
    page = os.path.join(OPTIONS.build_web, "index.html")
    if args.skip_without_web_build and not os.path.isfile(page):
        print(f"browser tests: skipped, no web build at {OPTIONS.build_web} (scripts/build web)")
        return 77
    if not os.access(OPTIONS.runner, os.X_OK):
        print(f"browser tests: no native game program at {OPTIONS.runner} (scripts/build)",
              file=sys.stderr)
        return 1
    classes = test_classes(rest[0] if rest else "*_test.py")
    if not classes:
        print("browser tests: no test class found", file=sys.stderr)
        return 1
    jobs = args.jobs or int(os.environ.get("CAKEPARADE_BROWSER_JOBS", "0") or 0) or \
        max(1, available_cores() // 2)
    jobs = min(jobs, len(classes))
    print(f"browser tests: {sum(n for _, n in classes)} tests in {len(classes)} classes, "
          f"{jobs} at a time; time limit {scaled(harness.TEST_LIMIT):.0f} s a test "
          f"(scale {SCALE:g})", flush=True)
    # The classes with the most tests first, so that the longest do not start last.
    classes.sort(key=lambda c: -c[1])
    lock = threading.Lock()
    began = time.monotonic()
    outcomes = []
    together = [c for c in classes if not runs_alone(c[0])]
    alone = [c for c in classes if runs_alone(c[0])]
    for batch, workers in ((together, jobs), (alone, 1)):
        if not batch:
            continue
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            futures = [pool.submit(run_class, name, n, args, lock) for name, n in batch]
            for future in concurrent.futures.as_completed(futures):
                outcome = future.result()
                outcomes.append(outcome)
                with lock:
                    verdict = "ok" if outcome.status == 0 else "FAILED"
                    print(f"\n===== {outcome.name}: {verdict} in {outcome.seconds:.0f} s =====",
                          flush=True)
                    print(outcome.output.rstrip(), flush=True)
                    if outcome.note:
                        print(outcome.note, flush=True)
    failed = [o for o in outcomes if o.status != 0]
    print(f"\nbrowser tests: {len(outcomes) - len(failed)} of {len(outcomes)} classes passed "
          f"in {time.monotonic() - began:.0f} s", flush=True)
    for o in sorted(outcomes, key=lambda o: o.name):
        print(f"  {'ok    ' if o.status == 0 else 'FAILED'} {o.seconds:6.0f} s  {o.name}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
