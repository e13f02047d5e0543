"""The first visit on a slow mobile line (150 ms, 1.6 Mbit/s): the start screen shows within
8 s of opening the page, after at most 3 MB, the program included; the other packages are
fetched only after it."""

import json
import sys

from cdp import Browser
from harness import WebGameTest
from site_support import SLOW_LINE, OnTheSite

MOST_SECONDS = 8.0
MOST_BYTES = 3_000_000

# Every file the page fetched, with its times in ms after the page was opened and its size on
# the line (headers and compressed body).
ENTRIES_JS = """
JSON.stringify(performance.getEntriesByType('navigation').concat(
  performance.getEntriesByType('resource')).map(e => ({
    path: new URL(e.name).pathname.slice(1), start: e.startTime, end: e.responseEnd,
    bytes: e.transferSize})))
"""


class SlowLine(OnTheSite, WebGameTest):
    runs_alone = True  # it times the start screen: other browsers at work would slow it

    def test_the_start_screen_shows_within_8_s_after_at_most_3_mb(self):
        self.browser = Browser(profile=self.profile)
        b = self.browser
        b.call("Network.enable")
        b.call("Network.emulateNetworkConditions", **SLOW_LINE)
        b.call("Emulation.setDeviceMetricsOverride", width=1280, height=800,
               deviceScaleFactor=1, mobile=True)
        b.call("Page.navigate", url=f"{self.server.url}/index.html")
        b.wait_for("window.cakeparade && cakeparade.state() === 'waiting'", timeout=60)
        shown_at = b.evaluate("cakeparade.startShownAt")
        entries = json.loads(b.evaluate(ENTRIES_JS))
        first = set(b.evaluate("cakeparade.packages.files(true)"))
        later = set(b.evaluate("cakeparade.packages.files()")) - first

        before = [e for e in entries if e["end"] <= shown_at]
        spent = sum(e["bytes"] for e in before)
        print(f"  start screen after {shown_at / 1000:.2f} s and {spent / 1e6:.2f} MB "
              f"({len(before)} files)", file=sys.stderr)
        self.assertLessEqual(shown_at / 1000, MOST_SECONDS)
        self.assertLessEqual(spent, MOST_BYTES)
        self.assertTrue(first <= {e["path"] for e in before}, "the start screen's packages came first")
        for e in entries:
            if e["path"] in later:
                self.assertGreaterEqual(e["start"], shown_at, e["path"])
        self.assertEqual(self.errors(), [])
