#!/usr/bin/env python3
"""What one frame of the browser version costs, for comparing builds of the wasm (the
optimisation and size settings of docs/web.md): each site folder is served by the game's own
server and played in headless Chromium with the CPU slowed down four times; the hub is reached
frame by frame, then `cakeparade.step()` times a stretch of frames. The sites are measured in
turns, so that a machine busy with other work weighs on each alike.

    bench/web/frame_cost.py SITE [SITE ...] [--rounds N] [--frames N]

Prints, per site: the wasm's size whole and gzipped, and the median milliseconds per frame.
"""

import argparse
import gzip
import os
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from cdp import Browser  # noqa: E402
from site_support import SiteServer  # noqa: E402

# From the start tap to the hub, as the front end's walk goes.
TO_THE_HUB = [("frames", 430), ("tap", (960, 330)), ("frames", 390)]

STEP_JS = """
(function (n) { const t = performance.now(); cakeparade.step(n); return performance.now() - t; })(%d)
"""


def one_round(site, frames):
    server = SiteServer(site)
    profile = tempfile.mkdtemp(prefix="cakeparade-bench-")
    b = Browser(profile=profile)
    try:
        b.call("Emulation.setDeviceMetricsOverride", width=1920, height=1080,
               deviceScaleFactor=1, mobile=False)
        b.call("Page.navigate", url=f"{server.url}/index.html?seed=1&manual")
        b.wait_for("window.cakeparade && cakeparade.state() === 'waiting'", timeout=120)
        for kind in ("mousePressed", "mouseReleased"):
            b.call("Input.dispatchMouseEvent", type=kind, x=960, y=540, button="left",
                   clickCount=1)
        b.wait_for("cakeparade.state() === 'playing'")
        for what, arg in TO_THE_HUB:
            if what == "frames":
                b.evaluate(f"cakeparade.step({arg})")
            else:
                x, y = arg
                for kind in ("mousePressed", "mouseReleased"):
                    b.call("Input.dispatchMouseEvent", type=kind, x=x, y=1080 - y,
                           button="left", clickCount=1)
                    b.evaluate("cakeparade.step(1)")
        scene = b.evaluate("cakeparade.scene()")
        if scene != "MainInterface":
            raise RuntimeError(f"{site}: the walk reached {scene}, not the hub")
        b.call("Emulation.setCPUThrottlingRate", rate=4)
        b.evaluate(STEP_JS % 30)  # warm: the first frames compile and decode
        return b.evaluate(STEP_JS % frames) / frames
    finally:
        b.close()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sites", nargs="+")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--frames", type=int, default=240)
    args = parser.parse_args()
    costs = {site: [] for site in args.sites}
    for _ in range(args.rounds):
        for site in args.sites:
            costs[site].append(one_round(site, args.frames))
            print(f"  {os.path.basename(os.path.normpath(site))}: {costs[site][-1]:.2f} ms",
                  file=sys.stderr, flush=True)
            time.sleep(1)
    for site in args.sites:
        with open(os.path.join(site, "cakeparade.wasm"), "rb") as f:
            wasm = f.read()
        print(f"{os.path.basename(os.path.normpath(site))}: wasm {len(wasm)} bytes, "
              f"{len(gzip.compress(wasm, 9))} gzipped; "
              f"{statistics.median(costs[site]):.2f} ms a frame at the hub, CPU 4x slower "
              f"({', '.join(f'{c:.2f}' for c in costs[site])})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
