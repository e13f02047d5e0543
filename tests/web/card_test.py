"""The greeting-card level in the browser: from the hub into the level, a notepaper chosen and
the pattern step reached, each stop compared with the native runner."""

from harness import WebGameTest, returning_player

# The hub centres the card level (the store says it was the last one played); the frames are
# counted from the start tap. The pictures are taken after the star bursts have died away, whose
# particles may fall differently in the page and in the runner.
WALK = [
    ("frames", 430), ("tapnode", "btnNode/startBtn"), ("frames", 390),
    ("shot", "hub"),
    ("tapnode", "node_custom/img_4"), ("frames", 90),
    ("shot", "notepapers"),
    ("tapnode", "notepaperNode/clipper/scroll/btn_2"), ("frames", 150),
    ("shot", "notepaper_chosen"),
    ("tapnode", "sureBtn_1"), ("frames", 200),
    ("shot", "pattern_step"),
]

STORE = returning_player(3)


class CardInBrowser(WebGameTest):
    def test_the_card_level_is_played_as_in_the_runner(self):
        self.play_walk("card", WALK, {"hub": "MainInterface", "notepapers": "GiveGreetingCard",
                                      "notepaper_chosen": "GiveGreetingCard",
                                      "pattern_step": "GiveGreetingCard"}, STORE)
