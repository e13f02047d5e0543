"""How long the browser tests wait before they call something hung, on this machine.

Every fixed wait of the tests (a page to load, a command to answer, a whole test) is a figure for
a quiet machine with 8 cores or more, multiplied by `SCALE`: 8 / cores on fewer cores (4 on 2),
so that a slow or small machine is not taken for a hung browser. $CAKEPARADE_TIME_SCALE sets the
factor instead.
"""

import os


def available_cores():
    """The cores this process may run on (taskset and container limits respected)."""
    try:
        return max(1, len(os.sched_getaffinity(0)))
    except AttributeError:  # not Linux
        return max(1, os.cpu_count() or 1)


def _scale():
    configured = os.environ.get("CAKEPARADE_TIME_SCALE")
    if configured:
        try:
            value = float(configured)
            if value > 0:
                return value
        except ValueError:
            pass
        raise SystemExit(f"CAKEPARADE_TIME_SCALE={configured!r} is not a positive number")
    return max(1.0, 8.0 / available_cores())


SCALE = _scale()


def scaled(seconds):
    """`seconds` on a quiet machine of 8 cores, as long as it may take here."""
    return seconds * SCALE
