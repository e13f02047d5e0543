#!/usr/bin/python3
"""Builds the game's resource folder from the sources under assets/.

    build_assets.py [--assets DIR] [--out DIR] [--jobs N] [--force]

Only outputs whose sources changed are made again (see docs/assets.md); the exit status is 0
when every output is up to date, 1 when a source or a tool failed (each failure is one line on
stderr), 2 for a bad command line.
"""

import argparse
import os
import sys
import time
from pathlib import Path

# Keep the source tree free of __pycache__ folders (the asset sources are imported too).
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

from assetkit import catalogue, jobs, log  # noqa: E402


def main(argv=None) -> int:
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description="Build res/ from assets/.")
    parser.add_argument("--assets", type=Path, default=here.parent / "assets")
    parser.add_argument("--out", type=Path, default=here.parent / "build" / "res")
    parser.add_argument("--jobs", "-j", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--force", action="store_true", help="make every output again")
    parser.add_argument("--stamp", type=Path,
                        help="a file written only when the whole build succeeded (for CMake)")
    args = parser.parse_args(argv)
    if args.stamp:
        args.stamp.unlink(missing_ok=True)

    start = time.monotonic()
    collected = catalogue.collect(args.assets.resolve())
    result = jobs.build(collected.jobs, args.out, args.jobs, force=args.force)
    took = time.monotonic() - start
    log.info(f"{len(result.built)} made, {len(result.kept)} up to date, "
             f"{len(result.removed)} removed, {len(result.failed)} failed "
             f"in {took:.1f} s -> {args.out}")
    if collected.errors or result.failed:
        return 1
    if args.stamp:
        jobs.write_atomically(args.stamp, b"ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
