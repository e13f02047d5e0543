"""What the browser tests share: the file server, the page driven in a browser shared by the
tests of a class (each test in a browser context of its own, so with fresh storage), a time limit
per test, and walks played both in the browser and in the native runner with their pictures
compared frame for frame.

A walk is a script of the runner's in tests/scripts/ (`play_script`, read by walk_script.py), or
a list of steps in Python (`play_walk`), in frames after the start tap, as the native runner
would play them: ("frames", N), ("tapnode", PATH), ("tap", (x, y)), ("down", (x, y)),
("up", (x, y)) (finger 1, handled at the next frame), ("drag", (x1, y1, x2, y2, frames)) and
("shot", NAME). Each shot of a Python walk, and each shot of a script marked `# compare`, is
compared between the two sides: take them where no particles or ribbons fly, since the page's C++
library draws its random numbers differently from the desktop's.
"""

import argparse
import base64
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, BrowserError, find_chromium  # noqa: E402
from timing import scaled  # noqa: E402
import walk_script  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SEED = 12345
OPTIONS = argparse.Namespace(build_web=os.path.join(ROOT, "build-web"),
                             runner=os.path.join(ROOT, "build", "bin", "cakeparade"),
                             shots=None)

# How long one test may take on a quiet machine of 8 cores before it is taken for hung (scaled
# to this machine, tests/web/timing.py); the longest walk takes about a minute there.
TEST_LIMIT = 600

# Where the running test stands, for the parallel runner to say where a test it had to end
# hung; a file named by this variable, rewritten at every step.
PROGRESS_FILE = os.environ.get("CAKEPARADE_BROWSER_PROGRESS")

# With CAKEPARADE_SURVEY_SHOTS=1 every shot of a script is compared and its figures printed, the
# unmarked ones without failing: how to find the shots worth a `# compare` mark.
SURVEY_SHOTS = os.environ.get("CAKEPARADE_SURVEY_SHOTS") == "1"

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


class TestTimedOut(Exception):
    """A test ran past its time limit."""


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


def _native_run(lines, folder, seed):
    """Runs the native runner on script `lines` in `folder` (shots with relative names land
    there) from a fresh writable folder; returns its JSON answers, in order."""
    writable = os.path.join(folder, "writable")
    shutil.rmtree(writable, ignore_errors=True)
    os.makedirs(writable)
    # Only the shots are drawn: the frames between them are most of a walk's cost.
    # Absolute: the runner starts in `folder`.
    args = [os.path.abspath(OPTIONS.runner), "--headless", "--shots-only", "--writable", writable,
            "--res", os.path.abspath(os.path.join(OPTIONS.build_web, "res")), "--script", "-"]
    if seed is not None:
        args[2:2] = ["--seed", str(seed)]
    result = subprocess.run(args, input="\n".join(lines) + "\n", capture_output=True,
                            text=True, timeout=scaled(300), cwd=folder)
    if result.returncode != 0:
        raise RuntimeError("the native runner failed: " + result.stderr[-2000:])
    return [json.loads(line) for line in result.stdout.splitlines() if line.strip()]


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
    _native_run(lines, folder, SEED)


def run_native_script(name, folder):
    """Plays a script of tests/scripts/ in the native runner, as written, from a fresh writable
    folder, its shots into `folder`; returns the answers of its printing commands, in order,
    and the store at its end."""
    lines = []
    with open(walk_script.path_of(name), encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.split("#")[0].split() == ["quit"]:
                break  # the page stops there too; the store is asked for instead
            lines.append(line)
    answers = _native_run(lines + ["store"], folder, None)
    return answers[:-1], answers[-1]["store"]


def _to_window(x, y):
    """Design units to window pixels at 1920 x 1080 (origin top-left)."""
    return x, 1080 - y


class WebGameTest(unittest.TestCase):
    time_limit = TEST_LIMIT  # seconds on a quiet machine with 8 cores, scaled

    """The tests of a class share one browser; each test has a browser context of its own, so
    fresh storage, kept across `open` calls of the same test. A test that must end the browser
    itself (to kill it, say) opens one of its own with `open(own_browser=True)`, on a profile
    folder of the test's. Each test ends after TEST_LIMIT seconds (scaled) with a failure that
    names where it stood."""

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
        cls.shared = None

    @classmethod
    def tearDownClass(cls):
        if cls.shared:
            cls.shared.close()
            cls.shared = None
        cls.server.close()
        shutil.rmtree(cls.native, ignore_errors=True)

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="cakeparade-profile-")
        self.browser = None
        self.context = None  # this test's browser context, in context_browser
        self.context_browser = None
        self.where = "setting up"
        self.limit = scaled(self.time_limit)
        self.timed_out = False
        signal.signal(signal.SIGALRM, self._out_of_time)
        signal.setitimer(signal.ITIMER_REAL, self.limit)

    def _out_of_time(self, signum, frame):
        self.timed_out = True
        raise TestTimedOut(f"{self.id()} did not end within {self.limit:.0f} s "
                           f"(the limit is {self.time_limit} s scaled to this machine); "
                           f"it stood at: {self.where}")

    def at(self, where):
        """Notes where the test stands, for the line a time-out prints."""
        self.where = where
        if PROGRESS_FILE:
            try:
                with open(PROGRESS_FILE, "w") as f:
                    f.write(f"{self.id()}: {where}\n")
            except OSError:
                pass

    def tearDown(self):
        signal.setitimer(signal.ITIMER_REAL, 0)
        self._close_page()
        cls = type(self)
        if cls.shared and (self.timed_out or not cls.shared.alive()):
            # A browser that hung or died is not handed to the next test.
            cls.shared.close()
            cls.shared = None
        elif cls.shared and self.context and self.context_browser is cls.shared:
            cls.shared.dispose_context(self.context)
        shutil.rmtree(self.profile, ignore_errors=True)

    def _close_page(self):
        if self.browser:
            try:
                self.browser.close()
            except (BrowserError, OSError):
                pass
            self.browser = None

    def _shared_browser(self):
        cls = type(self)
        if cls.shared and not cls.shared.alive():
            cls.shared.close()
            cls.shared = None
        if cls.shared is None:
            self.at("starting the browser")
            cls.shared = Browser()
        return cls.shared

    # --- driving the page -------------------------------------------------------------------

    def open(self, query="manual", store=None, own_browser=False):
        """The page loaded, waiting at the start screen: in this test's browser context of the
        shared browser, or with `own_browser` in a browser of this test's own on its profile
        folder. `store` (key to value) is written into the page's progress store first: the file
        is written into the browser's storage and the page loaded again."""
        self._close_page()
        self.at(f"opening the page ({query})")
        if own_browser:
            self.browser = Browser(profile=self.profile)
        else:
            shared = self._shared_browser()
            if self.context and self.context_browser is shared:
                self.browser = shared.page_in(self.context)
            else:
                self.browser = shared.new_page()
                self.context, self.context_browser = self.browser.context, shared
        b = self.browser
        b.call("Page.enable")
        b.call("Runtime.enable")
        b.call("Emulation.setDeviceMetricsOverride", width=1920, height=1080,
               deviceScaleFactor=1, mobile=False)
        b.call("Page.navigate", url=f"{self.server.url}/index.html?seed={SEED}&{query}")
        b.wait_for("window.cakeparade && cakeparade.state() === 'waiting'", timeout=60)
        if store:
            self.at("writing the store")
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
        self.at("the start tap")
        self.click(960, 540)
        self.browser.wait_for("cakeparade.state() === 'playing'")

    def step(self, frames):
        self.browser.evaluate(f"cakeparade.step({int(frames)})")

    def node(self, path):
        return self.browser.evaluate(f"cakeparade.node({json.dumps(path)})")

    def _mouse(self, kind, x, y):
        px, py = _to_window(x, y)
        self.browser.call("Input.dispatchMouseEvent", type=kind, x=px, y=py, button="left",
                          clickCount=1)

    def tap_node(self, path):
        """As the runner's tapnode: down at the node's centre, a frame, up, a frame."""
        self.at(f"tapping {path}")
        found = self.node(path)
        self.assertIsNotNone(found, f"no node {path} in the page")
        x, y, w, h = found["bbox"]
        self.finger("tap", x + w / 2, y + h / 2)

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
        """As the runner's tap, or its down, move or up of finger 1 (design units)."""
        kinds = {"down": ["mousePressed"], "up": ["mouseReleased"], "move": ["mouseMoved"],
                 "tap": ["mousePressed", "mouseReleased"]}[what]
        for kind in kinds:
            self._mouse(kind, x, y)
            if what == "tap":
                self.step(1)

    def drag(self, x1, y1, x2, y2, frames):
        """As the runner's drag: down, one move per frame, up at the end (design units)."""
        self._mouse("mousePressed", x1, y1)
        self.step(1)
        x, y = x1, y1
        for i in range(1, frames + 1):
            x, y = x1 + (x2 - x1) * i / frames, y1 + (y2 - y1) * i / frames
            self._mouse("mouseMoved", x, y)
            self.step(1)
        self._mouse("mouseReleased", x, y)
        self.step(1)

    def pinch(self, x, y, d1, d2, frames):
        """As the runner's pinch: two touches d1 apart on a horizontal line through (x, y) move
        to d2 apart, one move per frame, and lift (design units)."""
        b = self.browser
        b.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

        def points(d):
            return [{"x": px, "y": py, "id": i + 1} for i, (px, py) in
                    enumerate((_to_window(x - d / 2, y), _to_window(x + d / 2, y)))]
        b.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(d1))
        self.step(1)
        for i in range(1, frames + 1):
            b.call("Input.dispatchTouchEvent", type="touchMove",
                   touchPoints=points(d1 + (d2 - d1) * i / frames))
            self.step(1)
        b.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.step(1)

    def back(self):
        """The device back key: Escape, as on the desktop."""
        for kind in ("keyDown", "keyUp"):
            self.browser.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape",
                              windowsVirtualKeyCode=27, nativeVirtualKeyCode=27)

    def compare_shot(self, name, shot, native_file, judge=True):
        """Compares the canvas with the native picture `native_file` (a file of this class's
        native folder, under /native/), keeping both pictures in the shots folder; with `judge`
        a picture too far from the native one fails the test."""
        shots = OPTIONS.shots or os.path.join(OPTIONS.build_web, "test-shots")
        os.makedirs(shots, exist_ok=True)
        url = "/native/" + os.path.relpath(native_file, self.native)
        result = self.browser.evaluate(COMPARE_JS % json.dumps(url))
        self.assertNotIn("error", result, result.get("error"))
        with open(os.path.join(shots, f"{name}-{shot}-browser.png"), "wb") as f:
            f.write(base64.b64decode(result["png"].split(",", 1)[1]))
        shutil.copy(native_file, os.path.join(shots, f"{name}-{shot}-native.png"))
        print(f"  {name}/{shot}: mean difference {result['mean']:.3f}, "
              f"far pixels {result['far'] * 100:.3f} %{'' if judge else ' (not judged)'}",
              file=sys.stderr)
        if not judge:
            return
        self.assertLessEqual(result["mean"], MAX_MEAN_DIFFERENCE, f"{name}: {shot}")
        self.assertLessEqual(result["far"], MAX_FAR_PIXELS, f"{name}: {shot}")

    def play_walk(self, name, walk, scenes, store=None):
        """Plays `walk` in the native runner and in the page (from the start tap), and compares
        each shot; `scenes` maps a shot's name to the game class that must show then. `store`
        is written into both progress stores before the game starts."""
        native = os.path.join(self.native, name)
        os.makedirs(native, exist_ok=True)
        self.at(f"{name}: the native runner")
        run_native(walk, native, store)
        self.open(store=store)
        self.start()
        for i, (what, arg) in enumerate(walk):
            self.at(f"{name} step {i + 1}: {what} {arg}")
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
                self.compare_shot(name, arg, os.path.join(native, f"{arg}.png"))
        self.assertEqual(self.errors(), [])

    def play_script(self, script):
        """Plays a walk of tests/scripts/ as written, in the native runner and in the page,
        both from fresh storage: the scene each `scene` line reports must agree, and so must
        the store at each `store` line and at the end; each shot marked `# compare` must look
        alike. Returns the page's store at the end."""
        name = os.path.splitext(os.path.basename(script))[0]
        steps = walk_script.parse(script)
        native = os.path.join(self.native, name)
        os.makedirs(native, exist_ok=True)
        self.at(f"{script}: the native runner")
        answers, native_store = run_native_script(script, native)
        answers = iter(answers)
        self.open()
        self.start()
        for step in steps:
            self.at(f"{script} {step}")
            answer = next(answers) if step.command in walk_script.PRINTING else None
            if not self._play(step, answer, name, native):
                break
        self.at(f"{script}: the store at the end")
        stored = self.stored() or {}
        self.assertEqual(stored, native_store, f"{script}: the store at the end")
        self.assertEqual(self.errors(), [])
        return stored

    def play_script_until(self, script, shot):
        """Plays a walk of tests/scripts/ in the page alone, from fresh storage and the start tap,
        up to its `shot` line of the picture named `shot` (which is not taken): nothing is
        compared and the printing commands are passed over. For measuring a moment of a walk."""
        name = os.path.splitext(os.path.basename(script))[0]
        self.open()
        self.start()
        for step in walk_script.parse(script):
            self.at(f"{script} {step}")
            if step.command == "shot":
                if os.path.splitext(os.path.basename(step.args[0]))[0] == shot:
                    return
                continue
            if step.command in walk_script.PRINTING:
                continue
            if not self._play(step, None, name, None):
                break
        raise ValueError(f"{script} has no shot named {shot}")

    def _play(self, step, answer, name, native):
        """Plays one step in the page; False at `quit`."""
        c, a = step.command, step.args
        where = f"at {step}"
        if c in ("wait", "frames"):
            self.step(step.frames() if c == "wait" else max(0, int(a[0])))
        elif c == "tap":
            self.finger("tap", *step.numbers())
        elif c == "tapnode":
            if self.node(a[0]) is None:
                # The runner notes a missing node and goes on; so does the page.
                print(f"  {name} {where}: no node {a[0]}", file=sys.stderr)
            else:
                self.tap_node(a[0])
        elif c in ("down", "move", "up"):
            finger, x, y = step.numbers()
            self.assertEqual(finger, 1, f"{where}: the page has one mouse finger")
            self.finger(c, x, y)
        elif c == "drag":
            x1, y1, x2, y2, _ = step.numbers()
            self.drag(x1, y1, x2, y2, max(1, step.frames(4)))
        elif c == "pinch":
            x, y, d1, d2, _ = step.numbers()
            self.pinch(x, y, d1, d2, max(1, step.frames(4)))
        elif c == "back":
            self.back()
        elif c == "seed":
            self.browser.evaluate(f"cakeparade.seed({int(a[0])})")
        elif c == "set":
            value = {"true": "true", "false": "false"}.get(a[1], str(int(a[1])))
            self.browser.evaluate(f"cakeparade.set({json.dumps(a[0])}, {value})")
        elif c == "del":
            self.browser.evaluate(f"cakeparade.del({json.dumps(a[0])})")
        elif c == "scene":
            self.assertEqual(self.scene(), answer["scene"], f"{name} {where}")
        elif c == "store":
            self.assertEqual(self.stored() or {}, answer["store"], f"{name} {where}")
        elif c == "shot" and (step.compare or SURVEY_SHOTS):
            shot = os.path.splitext(os.path.basename(a[0]))[0]
            self.compare_shot(name, shot, os.path.join(native, a[0]), judge=step.compare)
        elif c == "quit":
            return False
        return True
