#!/usr/bin/env python3
"""Frames per second of the browser version with the CPU slowed down four times, at the hub and
at the busiest moment of every level: each moment is reached by playing its walk of
tests/scripts/ frame by frame in headless Chromium (the browser tests' harness, from fresh
storage, served by the game's own server), then the page runs in real time on a tablet-sized
screen with `Emulation.setCPUThrottlingRate` while its frames are counted
(`site_support.frame_rate`). On the card two fingers pinch the piece of the walk the whole time.
Each moment has a page of its own: the walk cannot go on after running in real time.

    bench/web/walk_frame_rate.py [--rounds N] [--seconds S] [--throttle T] [MOMENT ...]

Needs `scripts/build` and `scripts/build web`. Prints one line per moment and round as it goes,
then a table: the frames the page drew a second (the median of the rounds, and every round), and
the game's own frames a second (frames caught up after a slow one are run but not drawn).
"""

import argparse
import math
import os
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from harness import WebGameTest  # noqa: E402
from site_support import OnTheSite, frame_rate  # noqa: E402

# The hub and each level's busiest moment: (name, walk, the shot the walk stops at, gesture).
MOMENTS = [
    ("hub", "frontend_walk.script", "09_hub_first_visit", None),
    ("dress-up: the reward after the confirm", "dressup_walk.script", "21_confirm_sparkle", None),
    ("party: the candles lit", "party_walk.script", "17_candles_lit", None),
    ("gift shop: the fireworks", "gifts_walk.script", "06_fireworks", None),
    ("card: a piece pinched", "card_walk.script", "card_08_pinched", "pinch"),
    ("finale: the gift show", "finale_walk.script", "finale_g06_teddy_show", None),
    ("finale: the card's light show", "finale_walk.script", "finale_06_light_show", None),
]

# The card walk's pinch: about the piece at (500, 300), which the walk's own pinch left at twice
# its size; the fingers land 200 design units apart and their spread swings down to 100 and back
# once a second, a move every 1/30 s, so the piece shrinks to its own size and grows again.
PINCH_AT, PINCH_SPREAD, PINCH_MOVES_PER_SECOND = (500, 300), (100, 200), 30

CANVAS_BOX_JS = """
(function () {
  const r = document.getElementById('canvas').getBoundingClientRect();
  return [r.left, r.top, r.width, r.height];
})()
"""


class Moment(OnTheSite, WebGameTest):
    """One page of the harness, for one moment; driven by this script, not by unittest."""

    def runTest(self):
        pass

    def pinch_held(self, seconds):
        """Two fingers pinch about PINCH_AT for `seconds` of real time, then lift."""
        b = self.browser
        left, top, width, height = b.evaluate(CANVAS_BOX_JS)

        def points(spread):
            x, y = PINCH_AT
            return [{"x": left + (px / 1920) * width, "y": top + (1 - y / 1080) * height,
                     "id": i + 1} for i, px in enumerate((x - spread / 2, x + spread / 2))]
        b.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        low, high = PINCH_SPREAD
        b.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(high))
        start = time.monotonic()
        # Touches are handled at the game's next frame.
        b.wait_for("cakeparade.fingers() === 2", timeout=10)
        while (elapsed := time.monotonic() - start) < seconds:
            swing = (1 + math.cos(2 * math.pi * elapsed)) / 2
            b.call("Input.dispatchTouchEvent", type="touchMove",
                   touchPoints=points(low + (high - low) * swing))
            time.sleep(1 / PINCH_MOVES_PER_SECOND)
        b.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def measure(self, walk, shot, gesture, seconds, throttle):
        self.play_script_until(walk, shot)
        during = self.pinch_held if gesture == "pinch" else None
        return frame_rate(self.browser, seconds=seconds, throttle=throttle, during=during)


def measure_once(walk, shot, gesture, seconds, throttle):
    test = Moment()
    test.setUp()
    try:
        return test.measure(walk, shot, gesture, seconds, throttle)
    finally:
        test.tearDown()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("moments", nargs="*", help="words of the moments' names (default: all)")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=3.0)
    parser.add_argument("--throttle", type=float, default=4)
    args = parser.parse_args()
    chosen = [m for m in MOMENTS if not args.moments or any(w in m[0] for w in args.moments)]
    if not chosen:
        parser.error("no moment matches " + " ".join(args.moments))
    Moment.setUpClass()
    results = {m[0]: [] for m in chosen}
    try:
        # In turns, so that a machine busy with other work weighs on every moment alike.
        for _ in range(args.rounds):
            for name, walk, shot, gesture in chosen:
                rate = measure_once(walk, shot, gesture, args.seconds, args.throttle)
                results[name].append(rate)
                print(f"  {name}: {rate['fps']:.1f} fps drawn, {rate['gameFps']:.1f} game "
                      f"(load {os.getloadavg()[0]:.0f})", file=sys.stderr, flush=True)
    finally:
        Moment.tearDownClass()
    print(f"CPU {args.throttle:g}x slower, 1280 x 800, {args.seconds:g} s a moment, "
          f"{args.rounds} rounds")
    print(f"{'moment':40} {'drawn fps':>9}  {'game fps':>8}  rounds (drawn)")
    for name, rates in results.items():
        drawn = [r["fps"] for r in rates]
        game = [r["gameFps"] for r in rates]
        print(f"{name:40} {statistics.median(drawn):9.1f}  {statistics.median(game):8.1f}  "
              + ", ".join(f"{d:.1f}" for d in drawn))
    return 0


if __name__ == "__main__":
    sys.exit(main())
