"""What the browser tests share: the file server, the page driven in a browser of its own per
test, and walks played both in the browser and in the native runner with their pictures
compared frame for frame.

A walk is a list of steps, in frames after the start tap, as the native runner would play them:
("frames", N), ("tapnode", PATH), ("tap", (x, y)), ("down", (x, y)), ("up", (x, y)) (finger 1,
handled at the next frame), ("drag", (x1, y1, x2, y2, frames)) and ("shot", NAME). Each shot is
compared between the two sides: take it where no particles or ribbons fly, since the page's C++
library draws its random numbers differently from the desktop's.
"""

import argparse
import base64
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, find_chromium  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SEED = 12345
OPTIONS = argparse.Namespace(build_web=os.path.join(ROOT, "build-web"),
                             runner=os.path.join(ROOT, "build", "bin", "cakeparade"),
                             shots=None)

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


def returning_player(current_level, dress=(1, 1, 1)):
    """The store of a player who has been through the front end before, in English with sound:
    the hub centres the card of `current_level`, the child wears items `dress` (headwear, hair,
    cloth), 30 coins."""
    headwear, hair, cloth = dress
    return {"isFirstPlay": True, "isFirstSS": False, "isPlaySound": True,
            "isConversionEnglish": True, "currentLevel": current_level, "goldCoins_num": 30,
            "cardImage_id": 1, "reloadImage_id": 1, "currentHeadwear_id": headwear,
            "currentHair_id": hair, "currentCloth_id": cloth}


def run_native(walk, folder, store=None):
    """Plays `walk` in the native runner from a fresh writable folder, writing its pictures into
    `folder` as NAME.png. `store` is written into the progress store first, as a tester would."""
    lines = [f"set {k} {str(v).lower() if isinstance(v, bool) else v}"
             for k, v in (store or {}).items()]
    for what, arg in walk:
        if what == "frames":
            lines.append(f"frames {arg}")
        elif what == "tapnode":
            lines.append(f"tapnode {arg}")
        elif what == "drag":
            x1, y1, x2, y2, frames = arg
            lines.append(f"drag {x1} {y1} {x2} {y2} {frames / 60}")
        elif what in ("tap", "down", "up"):
            x, y = arg
            lines.append(f"tap {x} {y}" if what == "tap" else f"{what} 1 {x} {y}")
        elif what == "shot":
            lines.append(f"shot {os.path.join(folder, arg + '.png')}")
        else:
            raise ValueError(f"unknown walk step {what}")
    writable = os.path.join(folder, "writable")
    shutil.rmtree(writable, ignore_errors=True)
    os.makedirs(writable)
    result = subprocess.run(
        [OPTIONS.runner, "--headless", "--seed", str(SEED), "--writable", writable,
         "--res", os.path.join(OPTIONS.build_web, "res"), "--script", "-"],
        input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=300)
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

    def open(self, query="manual", store=None):
        """A browser on this test's profile with the page loaded, waiting at the start screen.
        `store` (key to value) is written into the page's progress store first: the file is
        written into the browser's storage and the page loaded again."""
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
        if store:
            text = json.dumps(store, sort_keys=True, indent=2) + "\n"
            b.evaluate("Module.FS.writeFile('/data/progress.json', %s); "
                       "Module.cakeparadeStorage.sync();" % json.dumps(text))
            b.wait_for("cakeparade.savesDone() > 0 && !cakeparade.saving()")
            b.call("Page.reload")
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

    def finger(self, what, x, y):
        """As the runner's tap, or its down or up of finger 1 (design units)."""
        kinds = {"down": ["mousePressed"], "up": ["mouseReleased"],
                 "tap": ["mousePressed", "mouseReleased"]}[what]
        for kind in kinds:
            self.browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=1080 - y,
                              button="left", clickCount=1)
            if what == "tap":
                self.step(1)

    def drag(self, x1, y1, x2, y2, frames):
        """As the runner's drag: down, one move per frame, up at the end (design units)."""
        def to_window(x, y):
            return x, 1080 - y
        b = self.browser
        px, py = to_window(x1, y1)
        b.call("Input.dispatchMouseEvent", type="mousePressed", x=px, y=py, button="left",
               clickCount=1)
        self.step(1)
        for i in range(1, frames + 1):
            px, py = to_window(x1 + (x2 - x1) * i / frames, y1 + (y2 - y1) * i / frames)
            b.call("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py, button="left")
            self.step(1)
        b.call("Input.dispatchMouseEvent", type="mouseReleased", x=px, y=py, button="left",
               clickCount=1)
        self.step(1)

    def play_walk(self, name, walk, scenes, store=None):
        """Plays `walk` in the native runner and in the page (from the start tap), and compares
        each shot; `scenes` maps a shot's name to the game class that must show then. `store`
        is written into both progress stores before the game starts."""
        native = os.path.join(self.native, name)
        os.makedirs(native, exist_ok=True)
        run_native(walk, native, store)
        self.open(store=store)
        self.start()
        shots = OPTIONS.shots or os.path.join(OPTIONS.build_web, "test-shots")
        os.makedirs(shots, exist_ok=True)
        for what, arg in walk:
            if what == "frames":
                self.step(arg)
            elif what == "tapnode":
                self.tap_node(arg)
            elif what == "drag":
                self.drag(*arg)
            elif what in ("tap", "down", "up"):
                self.finger(what, *arg)
            elif what == "shot":
                if arg in scenes:
                    self.assertEqual(self.scene(), scenes[arg], f"at the {arg} picture")
                url = f"/native/{name}/{arg}.png"
                result = self.browser.evaluate(COMPARE_JS % json.dumps(url))
                self.assertNotIn("error", result, result.get("error"))
                with open(os.path.join(shots, f"{name}-{arg}-browser.png"), "wb") as f:
                    f.write(base64.b64decode(result["png"].split(",", 1)[1]))
                shutil.copy(os.path.join(native, f"{arg}.png"),
                            os.path.join(shots, f"{name}-{arg}-native.png"))
                print(f"  {name}/{arg}: mean difference {result['mean']:.3f}, "
                      f"far pixels {result['far'] * 100:.3f} %", file=sys.stderr)
                self.assertLessEqual(result["mean"], MAX_MEAN_DIFFERENCE, arg)
                self.assertLessEqual(result["far"], MAX_FAR_PIXELS, arg)
        self.assertEqual(self.errors(), [])
