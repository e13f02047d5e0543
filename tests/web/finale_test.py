"""The finale in the browser: tests/scripts/finale_walk.script played in the page and in the
native runner, both ways into the finale (the wrapped gift, then the card) and back to the hub
each time; the scenes, the stores and the marked pictures of both sides agree."""

from harness import WebGameTest


class FinaleInBrowser(WebGameTest):
    def test_the_finale_walk_plays_as_in_the_runner(self):
        self.play_script("finale_walk.script")
