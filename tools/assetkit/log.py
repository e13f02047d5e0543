"""One place for the builder's messages, so that every problem is one clear line on stderr."""

import sys


def info(message: str) -> None:
    print(f"assets: {message}", file=sys.stderr, flush=True)


def error(message: str) -> None:
    print(f"assets: error: {message}", file=sys.stderr, flush=True)
