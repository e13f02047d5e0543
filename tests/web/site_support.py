"""What the tests of the installable, offline and slow-line page share: the site served by the
game's own server (scripts/web/site_server.py, with its gzip copies and caching headers), a walk
played in the page alone, and the page's frame rate measured in real time."""

import http.server
import os
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "scripts", "web"))
from site_server import handler_for  # noqa: E402

# The slow mobile line: 150 ms there and back, 1.6 Mbit/s down, 750 kbit/s up.
SLOW_LINE = {"offline": False, "latency": 150, "downloadThroughput": 1_600_000 / 8,
             "uploadThroughput": 750_000 / 8}
OFFLINE = {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}


class SiteServer:
    """The game's own server on 127.0.0.1 over the web build; it can be stopped and started again
    on the same port (the same origin, so the page's storage and offline worker stay its own)."""

    def __init__(self, folder, port=0):
        self.folder = folder
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler_for(folder))
        self.port = self.httpd.server_port
        self.url = f"http://127.0.0.1:{self.port}"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()

    close = stop


class OnTheSite:
    """Mixed into a WebGameTest before it: the page comes from the game's own server instead of
    the harness's plain one."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.server.close()
        cls.server = SiteServer(cls.build_web())

    @staticmethod
    def build_web():
        from harness import OPTIONS
        return OPTIONS.build_web


FPS_JS = """
(async function (seconds) {
  const frames0 = cakeparade.frames();
  let drawn = 0;
  const t0 = performance.now();
  await new Promise(function (done) {
    function tick() {
      drawn++;
      if (performance.now() - t0 < seconds * 1000) requestAnimationFrame(tick); else done();
    }
    requestAnimationFrame(tick);
  });
  const took = (performance.now() - t0) / 1000;
  return {fps: drawn / took, gameFps: (cakeparade.frames() - frames0) / took};
})(%s)
"""


# A cheap tablet's screen, in CSS pixels.
TABLET = {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False}


def frame_rate(browser, seconds=3.0, throttle=4, during=None):
    """The page's frame rate over `seconds` of real time on a tablet-sized screen, with the
    browser's CPU slowed down `throttle` times: the animation frames the page kept up with, and
    the game's own frames. `during(seconds)`, if given, is called while the frames are counted
    and returns when they have been (a gesture held over the measurement, say)."""
    browser.call("Emulation.setDeviceMetricsOverride", **TABLET)
    browser.call("Emulation.setCPUThrottlingRate", rate=throttle)
    try:
        browser.evaluate("cakeparade.run()")
        time.sleep(0.3)  # the first frames after a pause catch up; they are not the steady rate
        if during is None:
            return browser.evaluate(FPS_JS % seconds)
        # Counted in the page while `during` works; the promise is awaited afterwards.
        browser.evaluate("window.cakeparadeFrameRate = %s; true" % (FPS_JS % seconds))
        during(seconds)
        return browser.evaluate("window.cakeparadeFrameRate")
    finally:
        browser.call("Emulation.setCPUThrottlingRate", rate=1)
