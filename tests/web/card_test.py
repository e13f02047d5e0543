"""The greeting-card level in the browser: tests/scripts/card_walk.script played in the page and in
the native runner, from the hub through the notepaper, the patterns (a drag and a pinch), the
photograph, the envelope and the sticker into the finale; the scenes, the stores and the marked
pictures of both sides agree."""

from harness import WebGameTest


class CardInBrowser(WebGameTest):
    def test_the_card_walk_plays_as_in_the_runner(self):
        self.play_script("card_walk.script")
