"""A new version of the site reaches an installed game only at a start screen: found while the
child plays, it waits; the next start screen takes it and the page starts again from it."""

import os
import shutil
import tempfile

from harness import OPTIONS, SEED, WebGameTest
from site_support import SiteServer

SITE_FILES = ["index.html", "packages.js", "offline.js", "sw.js", "cakeparade.js",
              "cakeparade.wasm", "packages.json", "manifest.webmanifest"]
SITE_FOLDERS = ["packages", "start", "icons"]
MARK = '<meta name="cakeparade-next">'
HAS_MARK = "!!document.querySelector('meta[name=cakeparade-next]')"


def copy_site(target):
    for name in SITE_FILES:
        shutil.copy(os.path.join(OPTIONS.build_web, name), target)
    for name in SITE_FOLDERS:
        shutil.copytree(os.path.join(OPTIONS.build_web, name), os.path.join(target, name),
                        ignore=shutil.ignore_patterns("*.gz"))


def publish_next_version(site):
    """What a new build changes: the page, and the worker that names its version."""
    path = os.path.join(site, "index.html")
    with open(path) as f:
        page = f.read()
    with open(path, "w") as f:
        f.write(page.replace("</head>", MARK + "\n</head>", 1))
    path = os.path.join(site, "sw.js")
    with open(path) as f:
        worker = f.read()
    with open(path, "w") as f:
        f.write(worker.replace("const VERSION = \"", "const VERSION = \"next-", 1))


class NewVersion(WebGameTest):
    def setUp(self):
        super().setUp()
        self.site = tempfile.mkdtemp(prefix="cakeparade-site-")
        copy_site(self.site)
        self.own_server = SiteServer(self.site)

    def tearDown(self):
        super().tearDown()
        self.own_server.stop()
        shutil.rmtree(self.site, ignore_errors=True)

    def page_has_mark(self):
        return self.browser.evaluate(HAS_MARK)

    def test_a_new_version_waits_while_the_child_plays_and_comes_at_the_start_screen(self):
        self.server = self.own_server
        b = self.open(query="manual&worker")
        b.wait_for("cakeparadeOffline.controlled()", timeout=60)
        self.start()
        self.step(420)
        self.assertEqual(self.scene(), "EntranceInterface")

        publish_next_version(self.site)
        b.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update()).then(() => 1)")
        b.wait_for("navigator.serviceWorker.getRegistration().then(r => !!r.waiting)", timeout=60)
        self.step(30)
        self.assertEqual(b.evaluate("cakeparade.state()"), "playing", "play goes on")
        self.assertFalse(self.page_has_mark(), "the page is not replaced in the middle of play")

        # The exit window's "Yes" brings the start screen, which takes the new version.
        for kind in ("keyDown", "keyUp"):
            b.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape",
                   windowsVirtualKeyCode=27, nativeVirtualKeyCode=27)
        self.step(2)
        self.tap_node("Yes")
        self.step(1)
        b.wait_for(f"{HAS_MARK} && !!window.cakeparade && cakeparade.state() === 'waiting'",
                   timeout=60)
        self.assertEqual(self.errors(), [])
