"""Checks particle descriptions against the documented format (docs/particle-format.md) before
they are written, and checks that the picture each one names is made by the build.

The game's reader refuses a wrong file as a whole and the effect then never appears, which is easy
to miss in a short burst; here a fault fails the build with one line naming the file and member.
The reader ignores members it does not know, so a misspelt member would silently fall back to its
default: our own sources may use only the members the format lists.
"""

from __future__ import annotations

import math

from .scenecheck import Catalogue

FORMAT = "cakeparade-particles"
LARGE = 100_000

# Member -> (kind, low, high). Kinds: "int", "number", "pair" ([x, y]), "rgba" (four 0..255).
_MEMBERS = {
    "maxParticles": ("int", 1, 10_000),
    "emissionRate": ("number", 0, LARGE),
    "duration": ("number", -1, LARGE),
    "life": ("number", 0, 1000),
    "lifeVariance": ("number", 0, 1000),
    "speed": ("number", -LARGE, LARGE),
    "speedVariance": ("number", 0, LARGE),
    "angle": ("number", -LARGE, LARGE),
    "angleVariance": ("number", 0, LARGE),
    "gravity": ("pair", -LARGE, LARGE),
    "radialAcceleration": ("number", -LARGE, LARGE),
    "radialAccelerationVariance": ("number", 0, LARGE),
    "tangentialAcceleration": ("number", -LARGE, LARGE),
    "tangentialAccelerationVariance": ("number", 0, LARGE),
    "positionVariance": ("pair", 0, LARGE),
    "startSize": ("number", 0, 10_000),
    "startSizeVariance": ("number", 0, 10_000),
    "endSize": ("number", -1, 10_000),
    "endSizeVariance": ("number", 0, 10_000),
    "startColor": ("rgba", 0, 255),
    "startColorVariance": ("rgba", 0, 255),
    "endColor": ("rgba", 0, 255),
    "endColorVariance": ("rgba", 0, 255),
    "startSpin": ("number", -LARGE, LARGE),
    "startSpinVariance": ("number", 0, LARGE),
    "endSpin": ("number", -LARGE, LARGE),
    "endSpinVariance": ("number", 0, LARGE),
}
BLENDS = ("additive", "normal")


class ParticleError(ValueError):
    """One fault, as "<file>: <member>: <problem>"."""


def _is_number(v) -> bool:
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)


def _check_value(fail, name, kind, lo, hi, v):
    if kind == "int":
        if isinstance(v, bool) or not isinstance(v, int):
            fail(name, "expected an integer")
        if not lo <= v <= hi:
            fail(name, f"out of range {lo} to {hi}")
        return
    if kind == "number":
        if not _is_number(v):
            fail(name, "expected a number")
        if not lo <= v <= hi:
            fail(name, f"out of range {lo} to {hi}")
        return
    count = 2 if kind == "pair" else 4
    if not isinstance(v, list) or len(v) != count:
        fail(name, "expected [x, y]" if kind == "pair" else "expected [r, g, b, a]")
    for i, x in enumerate(v):
        if not _is_number(x):
            fail(f"{name}[{i}]", "expected a number")
        if not lo <= x <= hi:
            fail(f"{name}[{i}]", f"out of range {lo} to {hi}")


def check(file: str, data, catalogue: Catalogue) -> None:
    """Raises ParticleError for the first fault of the description `data` of res path `file`."""

    def fail(where, problem):
        raise ParticleError(f"{file}: {where}: {problem}")

    if not isinstance(data, dict):
        fail("document", "expected a JSON object")
    if data.get("format") != FORMAT:
        fail("format", f"expected \"{FORMAT}\"")
    if data.get("version") != 1 or isinstance(data.get("version"), bool):
        fail("version", "expected 1")
    for name, value in data.items():
        if name in ("format", "version"):
            continue
        if name == "texture":
            if not isinstance(value, str):
                fail(name, "expected a string")
            if value not in catalogue.pictures:
                fail(name, f"picture {value!r} is not made by the build")
        elif name == "blend":
            if value not in BLENDS:
                fail(name, f"unknown blend {value!r} (additive or normal)")
        elif name in _MEMBERS:
            _check_value(fail, name, *_MEMBERS[name], value)
        else:
            fail(name, "not a member of a particle description")
    if "life" in data and data["life"] <= 0:
        fail("life", "must be more than 0")
    if "duration" in data and data["duration"] < 0 and data["duration"] != -1:
        fail("duration", "expected -1 (forever) or 0 and more")
    if "endSize" in data and data["endSize"] < 0 and data["endSize"] != -1:
        fail("endSize", "expected -1 (keep the start size) or 0 and more")
