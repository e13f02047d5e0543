#!/usr/bin/python3
"""Puts the browser version's site together in the web build's folder (see docs/web.md).

    build_web_site.py --res DIR --rules FILE --page DIR --out DIR

Exits 0 when the site is complete, 1 (with one line on stderr) when something it is made of is
missing or damaged.
"""

import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

from web_site import packages, site  # noqa: E402


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description="Put the browser version's site together.")
    parser.add_argument("--res", type=Path, required=True)
    parser.add_argument("--rules", type=Path, required=True)
    parser.add_argument("--page", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args(argv)
    try:
        site.build(args.res, args.rules, args.page, args.out,
                   lambda line: print(line, file=sys.stderr))
    except (site.SiteError, packages.RulesError, OSError) as exc:
        print(f"build_web_site: {exc}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
