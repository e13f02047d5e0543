"""The browser version installs as an app: its manifest and icons load with the types the
browser wants, Chromium finds nothing that stands in the way of installing it, and the page
runs its offline worker."""

import json
import urllib.request

from harness import WebGameTest
from site_support import OnTheSite

ICON_SIZES = {"icons/icon-192.png": 192, "icons/icon-512.png": 512,
              "icons/icon-maskable-512.png": 512}

ICON_JS = """
(async function (src) {
  const image = new Image();
  image.src = src;
  await image.decode();
  return [image.naturalWidth, image.naturalHeight];
})(%s)
"""


class InstallableApp(OnTheSite, WebGameTest):
    def test_the_manifest_and_its_icons_load_and_nothing_stops_an_install(self):
        # A browser of its own, on a profile folder: a browser context of the shared browser is
        # an incognito one, where no app can be installed.
        b = self.open(query="", own_browser=True)
        manifest = b.evaluate("fetch('manifest.webmanifest').then(r => r.json())")
        self.assertEqual(manifest["name"], "CakeParade")
        self.assertTrue(manifest["short_name"])
        self.assertIn(manifest["display"], ("fullscreen", "standalone"))
        self.assertEqual(manifest["orientation"], "landscape")
        self.assertRegex(manifest["theme_color"], r"^#[0-9a-f]{6}$")
        self.assertEqual(b.evaluate("new URL(%s, location.href).pathname" %
                                    json.dumps(manifest["start_url"])), "/index.html")
        purposes = {icon["src"]: icon.get("purpose", "any") for icon in manifest["icons"]}
        self.assertEqual(set(purposes), set(ICON_SIZES))
        self.assertIn("maskable", purposes.values())
        for src, side in ICON_SIZES.items():
            self.assertEqual(b.evaluate(ICON_JS % json.dumps(src)), [side, side], src)

        found = b.call("Page.getAppManifest")
        self.assertTrue(found.get("url", "").endswith("/manifest.webmanifest"), found)
        self.assertEqual(found.get("errors"), [])
        # The offline worker runs once the start screen is up; then the browser would install.
        b.wait_for("cakeparadeOffline.controlled()", timeout=30)
        self.assertEqual(b.call("Page.getInstallabilityErrors").get("installabilityErrors"), [])
        self.assertEqual(self.errors(), [])

    def test_the_server_sends_the_types_and_caching_the_browser_needs(self):
        listing = json.load(urllib.request.urlopen(f"{self.server.url}/packages.json"))
        package = listing["packages"][0]["file"]
        cases = [  # path, content type, cache control
            ("index.html", "text/html", "no-cache"),
            ("sw.js", "text/javascript", "no-cache"),
            ("manifest.webmanifest", "application/manifest+json", "no-cache"),
            ("cakeparade.wasm", "application/wasm", "no-cache"),
            (package, "application/octet-stream", "immutable"),
        ]
        for path, kind, caching in cases:
            with self.subTest(path=path):
                request = urllib.request.Request(f"{self.server.url}/{path}",
                                                 headers={"Accept-Encoding": "gzip"})
                with urllib.request.urlopen(request) as response:
                    self.assertTrue(response.headers["Content-Type"].startswith(kind))
                    self.assertIn(caching, response.headers["Cache-Control"])
        # The program goes out compressed to a browser that takes it, and whole to one that does
        # not.
        request = urllib.request.Request(f"{self.server.url}/cakeparade.wasm",
                                         headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(request) as response:
            self.assertEqual(response.headers.get("Content-Encoding"), "gzip")
        with urllib.request.urlopen(f"{self.server.url}/cakeparade.wasm") as response:
            self.assertIsNone(response.headers.get("Content-Encoding"))
            self.assertEqual(response.read(4), b"\0asm")
