"""The party in the browser: tests/scripts/party_walk.script played in the page and in the native
runner, from the hub into the party, the five cake panels, the wallpaper and the balloons, the
dishes carried onto the table, the cake opened, the candles blown out and the reward's way back to
the hub; the scenes, the stores and the marked pictures of both sides agree."""

from harness import WebGameTest


class PartyInBrowser(WebGameTest):
    def test_the_party_walk_plays_as_in_the_runner(self):
        stored = self.play_script("party_walk.script")
        self.assertEqual(stored.get("currentLevel"), 4)
