"""Browser tests of the web build: the page in Debian's headless Chromium, driven over the
DevTools protocol. Runs every tests/web/*_test.py.

    python3 tests/web/browser_test.py [--build-web DIR] [--runner PROGRAM] [--shots DIR] [PATTERN]

DIR is the web build (default build-web/), PROGRAM the native game program the pictures are
compared with (default build/bin/cakeparade), PATTERN picks test files (front_end_test.py).
Fails with a clear message when the browser, the web build or the native program is missing.
Screenshots of both sides are written to --shots (default build-web/test-shots/).
"""

import argparse
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import OPTIONS  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-web", default=OPTIONS.build_web)
    parser.add_argument("--runner", default=OPTIONS.runner)
    parser.add_argument("--shots", default=None)
    args, rest = parser.parse_known_args()
    OPTIONS.build_web, OPTIONS.runner, OPTIONS.shots = args.build_web, args.runner, args.shots
    if not os.access(OPTIONS.runner, os.X_OK):
        print(f"browser tests: no native game program at {OPTIONS.runner} (scripts/build)",
              file=sys.stderr)
        return 1
    here = os.path.dirname(os.path.abspath(__file__))
    suite = unittest.defaultTestLoader.discover(here, pattern=rest[0] if rest else "*_test.py")
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
