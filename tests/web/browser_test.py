"""Browser tests of the web build: the page in Debian's headless Chromium, driven over the
DevTools protocol.

    python3 tests/web/browser_test.py [--build-web DIR] [--runner PROGRAM] [--shots DIR]

DIR is the web build (default build-web/), PROGRAM the native game program the pictures are
compared with (default build/bin/cakeparade). Fails with a clear message when the browser, the
web build or the native program is missing. Screenshots of both sides are written to --shots
(default build-web/test-shots/) for people to look at.
"""

import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, BrowserError, find_chromium  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SEED = 12345
OPTIONS = argparse.Namespace(build_web=os.path.join(ROOT, "build-web"),
                             runner=os.path.join(ROOT, "build", "bin", "cakeparade"),
                             shots=None)

# The walk through the front end, in frames after the start tap, as the native runner would
# play it: (what, argument). "shot" names a picture compared between the browser and the runner.
WALK = [
    ("frames", 30), ("shot", "splash"),
    ("frames", 400), ("shot", "title"),
    ("tapnode", "btnNode/startBtn"), ("frames", 60), ("shot", "intro"),
    ("frames", 330), ("shot", "hub"),
]
# How far a browser picture may be from the runner's: the two GL drivers round differently at
# the edges of shapes, and nothing else may differ.
MAX_MEAN_DIFFERENCE = 2.0        # mean per colour channel, of 255
MAX_FAR_PIXELS = 0.01            # share of pixels more than 32 away in some channel

# Compares the game's canvas with a picture at a URL, in the page: (mean difference, share of
# far pixels), and the canvas as a PNG data URL.
COMPARE_JS = """
(async function (url) {
  const canvas = document.getElementById('canvas');
  const w = canvas.width, h = canvas.height;
  const mine = new OffscreenCanvas(w, h).getContext('2d');
  mine.drawImage(canvas, 0, 0);
  const a = mine.getImageData(0, 0, w, h).data;
  const picture = await createImageBitmap(await (await fetch(url)).blob());
  if (picture.width !== w || picture.height !== h)
    return {error: 'sizes differ: ' + w + 'x' + h + ' and ' + picture.width + 'x' + picture.height};
  const theirs = new OffscreenCanvas(w, h).getContext('2d');
  theirs.drawImage(picture, 0, 0);
  const b = theirs.getImageData(0, 0, w, h).data;
  let total = 0, far = 0;
  for (let i = 0; i < a.length; i += 4) {
    const d0 = Math.abs(a[i] - b[i]), d1 = Math.abs(a[i + 1] - b[i + 1]),
          d2 = Math.abs(a[i + 2] - b[i + 2]);
    total += d0 + d1 + d2;
    if (d0 > 32 || d1 > 32 || d2 > 32) far++;
  }
  return {mean: total / (3 * w * h), far: far / (w * h), png: canvas.toDataURL('image/png')};
})(%s)
"""


class Server:
    """Python's standard file server on 127.0.0.1, serving the web build and the pictures."""

    def __init__(self, folders):
        self.folders = folders  # URL prefix -> folder

        outer = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def translate_path(self, path):
                path = path.split("?", 1)[0]
                for prefix, folder in outer.folders.items():
                    if path.startswith(prefix):
                        return os.path.join(folder, path[len(prefix):].lstrip("/"))
                return os.path.join(outer.folders["/"], path.lstrip("/"))

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.httpd.server_port}"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def native_walk(folder):
    """Plays WALK in the native runner, writing its pictures into `folder`."""
    lines = []
    for what, arg in WALK:
        if what == "frames":
            lines.append(f"frames {arg}")
        elif what == "tapnode":
            lines.append(f"tapnode {arg}")
        elif what == "shot":
            lines.append(f"shot {os.path.join(folder, arg + '.png')}")
    writable = os.path.join(folder, "writable")
    os.makedirs(writable, exist_ok=True)
    result = subprocess.run(
        [OPTIONS.runner, "--headless", "--seed", str(SEED), "--writable", writable,
         "--res", os.path.join(OPTIONS.build_web, "res"), "--script", "-"],
        input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=180)
    if result.returncode != 0:
        raise RuntimeError("the native runner failed: " + result.stderr[-2000:])


class WebGameTest(unittest.TestCase):
    """Each test plays in a browser of its own with a fresh profile (fresh storage)."""

    @classmethod
    def setUpClass(cls):
        if not find_chromium():
            raise RuntimeError("no Chromium: install Debian's chromium package "
                               "(scripts/install-packages) or set CAKEPARADE_CHROMIUM")
        page = os.path.join(OPTIONS.build_web, "index.html")
        for needed in (page, os.path.join(OPTIONS.build_web, "cakeparade.wasm")):
            if not os.path.isfile(needed):
                raise RuntimeError(f"no web build: {needed} is missing (scripts/build web)")
        cls.native = tempfile.mkdtemp(prefix="cakeparade-native-")
        cls.server = Server({"/native/": cls.native, "/": OPTIONS.build_web})

    @classmethod
    def tearDownClass(cls):
        cls.server.close()
        shutil.rmtree(cls.native, ignore_errors=True)

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="cakeparade-profile-")
        self.browser = None

    def tearDown(self):
        if self.browser:
            self.browser.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    # --- driving the page -------------------------------------------------------------------

    def open(self, query="manual"):
        """A browser on this test's profile with the page loaded, waiting at the start screen."""
        if self.browser:
            self.browser.close()
        self.browser = Browser(profile=self.profile)
        b = self.browser
        b.call("Page.enable")
        b.call("Runtime.enable")
        b.call("Emulation.setDeviceMetricsOverride", width=1920, height=1080,
               deviceScaleFactor=1, mobile=False)
        b.call("Page.navigate", url=f"{self.server.url}/index.html?seed={SEED}&{query}")
        b.wait_for("window.cakeparade && cakeparade.state() === 'waiting'", timeout=60)
        return b

    def click(self, x, y):
        """A mouse click at a point of the window (CSS pixels, origin top-left)."""
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                              clickCount=1)

    def start(self):
        """The tap on the start screen."""
        self.click(960, 540)
        self.browser.wait_for("cakeparade.state() === 'playing'")

    def step(self, frames):
        self.browser.evaluate(f"cakeparade.step({int(frames)})")

    def node(self, path):
        return self.browser.evaluate(f"cakeparade.node({json.dumps(path)})")

    def tap_node(self, path):
        """As the runner's tapnode: down at the node's centre, a frame, up, a frame."""
        found = self.node(path)
        self.assertIsNotNone(found, f"no node {path} in the page")
        x, y, w, h = found["bbox"]
        cx, cy = x + w / 2, 1080 - (y + h / 2)  # design units to window pixels at 1920 x 1080
        self.browser.call("Input.dispatchMouseEvent", type="mousePressed", x=cx, y=cy,
                          button="left", clickCount=1)
        self.step(1)
        self.browser.call("Input.dispatchMouseEvent", type="mouseReleased", x=cx, y=cy,
                          button="left", clickCount=1)
        self.step(1)

    def scene(self):
        return self.browser.evaluate("cakeparade.scene()")

    def stored(self):
        """The progress file in the page's storage, as JSON (None if there is none)."""
        text = self.browser.evaluate(
            "(function () { try { return Module.FS.readFile('/data/progress.json', "
            "{encoding: 'utf8'}); } catch (e) { return null; } })()")
        return json.loads(text) if text else None

    def errors(self):
        return self.browser.evaluate("cakeparade.errors")

    # --- the tests --------------------------------------------------------------------------

    def test_a_tap_starts_the_splash_and_its_sounds_are_decoded(self):
        b = self.open(query="")
        self.assertEqual(b.evaluate("cakeparade.audioState()"), "none",
                         "no sound may start before the first tap")
        self.assertTrue(b.evaluate("document.getElementById('start').classList.contains('shown')"))
        self.start()
        self.assertEqual(self.scene(), "Android_Google_LoadingLayer")
        b.wait_for("cakeparade.audioState() === 'running'")
        decoded = b.wait_for(
            "cakeparade.decodedSounds().length >= 1 && cakeparade.decodedSounds()", timeout=20)
        self.assertTrue(any(path.startswith("/res/Loading/sound/") for path in decoded), decoded)
        self.assertEqual(b.evaluate("cakeparade.failedSounds()"), {})
        # Real time: the splash hands over to the title after 6 s.
        b.wait_for("cakeparade.scene() === 'EntranceInterface'", timeout=20)
        self.assertEqual(self.errors(), [])

    def test_the_front_end_is_reached_by_taps_and_looks_as_in_the_runner(self):
        native_walk(self.native)
        self.open()
        self.start()
        expected_scenes = {"splash": "Android_Google_LoadingLayer", "title": "EntranceInterface",
                           "intro": "PassingAnimation", "hub": "MainInterface"}
        shots = OPTIONS.shots or os.path.join(OPTIONS.build_web, "test-shots")
        os.makedirs(shots, exist_ok=True)
        for what, arg in WALK:
            if what == "frames":
                self.step(arg)
            elif what == "tapnode":
                self.tap_node(arg)
            elif what == "shot":
                self.assertEqual(self.scene(), expected_scenes[arg], f"at the {arg} picture")
                result = self.browser.evaluate(COMPARE_JS % json.dumps(f"/native/{arg}.png"))
                self.assertNotIn("error", result, result.get("error"))
                with open(os.path.join(shots, f"browser-{arg}.png"), "wb") as f:
                    f.write(base64.b64decode(result["png"].split(",", 1)[1]))
                shutil.copy(os.path.join(self.native, f"{arg}.png"),
                            os.path.join(shots, f"native-{arg}.png"))
                print(f"  {arg}: mean difference {result['mean']:.3f}, "
                      f"far pixels {result['far'] * 100:.3f} %", file=sys.stderr)
                self.assertLessEqual(result["mean"], MAX_MEAN_DIFFERENCE, arg)
                self.assertLessEqual(result["far"], MAX_FAR_PIXELS, arg)
        self.assertEqual(self.errors(), [])

    def test_the_language_and_the_coins_survive_a_browser_killed_half_a_second_later(self):
        self.open()
        self.start()
        self.step(420)
        self.assertEqual(self.scene(), "EntranceInterface")
        english_before = bool((self.stored() or {}).get("isConversionEnglish", False))
        self.tap_node("btnNode/conversionBtn")
        self.tap_node("btnNode/startBtn")
        self.step(400)
        self.assertEqual(self.scene(), "MainInterface")
        time.sleep(0.5)
        self.browser.process.kill()  # no page-hide, no unload: only what was synced counts
        self.browser.process.wait()
        self.browser.ws.close()
        self.browser = None
        self.open()
        stored = self.stored()
        self.assertIsNotNone(stored, "nothing reached the browser's storage")
        self.assertEqual(stored.get("isConversionEnglish"), not english_before)
        self.assertEqual(stored.get("goldCoins_num"), 30)

    def test_escape_opens_the_exit_window_and_yes_returns_to_the_start_screen(self):
        b = self.open()
        self.start()
        self.step(420)
        for kind in ("keyDown", "keyUp"):
            b.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape",
                   windowsVirtualKeyCode=27, nativeVirtualKeyCode=27)
        self.step(2)
        window = self.node("Yes")
        self.assertIsNotNone(window, "the exit window did not open")
        self.assertTrue(window["shown"])
        self.tap_node("Yes")
        self.step(1)
        b.wait_for("cakeparade.state() === 'waiting'")
        self.assertTrue(b.evaluate("document.getElementById('start').classList.contains('shown')"))
        self.start()
        self.step(1)
        self.assertEqual(self.scene(), "Android_Google_LoadingLayer")
        self.assertEqual(self.errors(), [])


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
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
