"""The installed game without a network: after a first visit, with the line cut and the server
stopped, the page loads again, reaches the title and a level, and the coins a level gave offline
are still there after another reload."""

from dressup_test import STORE as DRESSUP_PLAYER
from dressup_test import WALK as DRESSUP_WALK
from harness import SEED, WebGameTest
from site_support import OFFLINE, OnTheSite, walk_in_page

EVERYTHING_KEPT_JS = """
(async function () {
  const packages = await (await caches.open('cakeparade-packages')).keys();
  const names = await caches.keys();
  const shell = names.filter(n => n.startsWith('cakeparade-shell-'));
  const page = shell.length ? await (await caches.open(shell[0])).keys() : [];
  return {packages: packages.length, shell: shell.length, page: page.length,
          wanted: cakeparade.packages.files().length};
})()
"""


def steps_until(walk, shot):
    """The walk's steps before its shot `shot`, and the rest."""
    at = walk.index(("shot", shot))
    return walk[:at], walk[at + 1:]


class OfflineGame(OnTheSite, WebGameTest):
    def go_offline(self):
        self.browser.call("Network.enable")
        self.browser.call("Network.emulateNetworkConditions", **OFFLINE)
        self.server.stop()

    def load(self):
        b = self.browser
        b.call("Page.navigate", url=f"{self.server.url}/index.html?seed={SEED}&manual")
        b.wait_for("window.cakeparade && cakeparade.state() === 'waiting'", timeout=60)

    def test_after_a_first_visit_the_game_starts_plays_and_keeps_coins_without_a_network(self):
        b = self.open(query="", store=DRESSUP_PLAYER)
        b.wait_for("cakeparadeOffline.controlled() && cakeparade.packages.allReady()", timeout=60)
        kept = b.wait_for(f"({EVERYTHING_KEPT_JS}).then(k => k.packages === k.wanted && k)",
                          timeout=60)
        self.assertEqual(kept["shell"], 1, kept)
        self.assertGreater(kept["page"], 0, kept)

        self.go_offline()
        self.load()
        self.assertEqual(self.stored().get("goldCoins_num"), 30)
        self.start()
        to_hub, rest = steps_until(DRESSUP_WALK, "hub")
        walk_in_page(self, to_hub[:1])
        self.assertEqual(self.scene(), "EntranceInterface", "the title, offline")
        walk_in_page(self, to_hub[1:])
        self.assertEqual(self.scene(), "MainInterface")
        into_level, rest = steps_until(rest, "dressup")
        walk_in_page(self, into_level)
        self.assertEqual(self.scene(), "Reloading", "a level, offline")
        walk_in_page(self, rest)
        self.assertEqual(self.scene(), "MainInterface", "the reward brought the child back")
        b.wait_for("cakeparade.savesDone() > 0 && !cakeparade.saving()")
        self.assertEqual(self.stored().get("goldCoins_num"), 35)

        self.load()
        self.assertEqual(self.stored().get("goldCoins_num"), 35, "the coins survive a reload")
        self.assertEqual(self.errors(), [])
