"""The installed game without a network: after a first visit, with the line cut and the server
stopped, the page loads again and plays the dress-up walk of tests/scripts/ from the title
through the level and its reward back to the hub, as the native runner does; what it saved
offline is still there after another reload."""

import os

import walk_script
from harness import SEED, WebGameTest, run_native_script
from site_support import OFFLINE, OnTheSite

WALK = "dressup_walk.script"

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
        native = os.path.join(self.native, "offline")
        os.makedirs(native, exist_ok=True)
        answers, native_store = run_native_script(WALK, native)
        b = self.open(query="")
        b.wait_for("cakeparadeOffline.controlled() && cakeparade.packages.allReady()", timeout=60)
        kept = b.wait_for(f"({EVERYTHING_KEPT_JS}).then(k => k.packages === k.wanted && k)",
                          timeout=60)
        self.assertEqual(kept["shell"], 1, kept)
        self.assertGreater(kept["page"], 0, kept)

        self.go_offline()
        self.load()
        self.start()
        answers = iter(answers)
        scenes = []
        title_seen = False
        for step in walk_script.parse(WALK):
            self.at(f"offline {WALK} {step}")
            answer = next(answers) if step.command in walk_script.PRINTING else None
            if step.command == "shot":
                continue
            if step.command == "scene":
                scenes.append(answer["scene"])
            if not self._play(step, answer, "offline", native):
                break
            title_seen = title_seen or self.scene() == "EntranceInterface"
        self.assertTrue(title_seen, "the title, offline")
        self.assertIn("Reloading", scenes, "a level, offline")
        self.assertEqual(self.scene(), "MainInterface", "the reward brought the child back")
        b.wait_for("cakeparade.savesDone() > 0 && !cakeparade.saving()")
        stored = self.stored()
        self.assertEqual(stored, native_store, "what the walk saved offline")

        self.load()
        self.assertEqual(self.stored(), stored, "it survives a reload")
        self.assertEqual(self.errors(), [])
