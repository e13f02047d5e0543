"""The runner's script language, read by the browser tests: the walks of tests/scripts/ are
played in the page and in the native runner from the same file.

Only the commands the walks use are understood; any other one fails the test that plays the
walk, naming its line. A `shot` line whose comment holds the word `compare` (`shot hub.png  #
compare`) is a picture the browser must match: the others show particles, confetti or ribbons,
whose random draws differ between the page's C++ library and the desktop's.
"""

import math
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPTS = os.path.join(ROOT, "tests", "scripts")

# Commands whose answer is one JSON line on the runner's standard output.
PRINTING = {"scene", "store", "node", "tree", "sounds", "files", "stats"}
# Commands the browser plays.
KNOWN = PRINTING | {"wait", "frames", "tap", "tapnode", "down", "move", "up", "drag", "pinch",
                    "back", "seed", "set", "del", "shot", "quit"}


class Step:
    """One command line of a script: its number in the file, the command and its words (for
    `tapnode`, `node` and `shot`, the rest of the line as one word)."""

    def __init__(self, number, command, args, compare):
        self.number, self.command, self.args, self.compare = number, command, args, compare

    def __repr__(self):
        return f"line {self.number}: {self.command} {' '.join(self.args)}".rstrip()

    def frames(self, i=0):
        """Argument `i` in seconds, as the runner turns it into frames (never negative; halves
        round away from zero, as the runner's llround does, not to even as Python's round)."""
        return max(0, math.floor(float(self.args[i]) * 60 + 0.5))

    def numbers(self):
        return [float(a) for a in self.args]


def path_of(name):
    """A script of tests/scripts/ by name, or a path as it is."""
    return name if os.path.sep in name else os.path.join(SCRIPTS, name)


def parse(name):
    """The steps of a script file."""
    steps = []
    with open(path_of(name), encoding="utf-8") as f:
        for number, text in enumerate(f, start=1):
            code, _, comment = text.partition("#")
            words = code.split()
            if not words:
                continue
            command, rest = words[0], code.strip()[len(words[0]):].strip()
            if command not in KNOWN:
                raise ValueError(f"{name} line {number}: the browser does not play '{command}'")
            args = [rest] if command in ("tapnode", "node", "shot") else words[1:]
            compare = command == "shot" and re.search(r"\bcompare\b", comment) is not None
            steps.append(Step(number, command, args, compare))
    return steps


def walks():
    """The names of every walk in tests/scripts/."""
    return sorted(n for n in os.listdir(SCRIPTS) if n.endswith("_walk.script"))
