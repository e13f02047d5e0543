"""The finale in the browser: from the hub through the greeting-card level (the short way) into
the finale, the envelope opened and the card sailing to the middle, the reward left to credit
itself, and back to the hub; each stop compared with the native runner."""

from harness import WebGameTest, returning_player

# The hub centres the card level (the store says it was the last one played); the frames are
# counted from the start tap. The pictures are taken where no particles fly (the bursts, the
# halo and the ribbons may fall differently in the page and in the runner).
WALK = [
    ("frames", 430), ("tapnode", "btnNode/startBtn"), ("frames", 390),
    ("tapnode", "node_custom/img_4"), ("frames", 96),
    ("tapnode", "notepaperNode/clipper/scroll/btn_1"), ("frames", 72),
    ("tapnode", "sureBtn_1"), ("frames", 192),
    ("tapnode", "randomBtn"), ("frames", 36),
    ("tapnode", "holdBtn"), ("frames", 396),
    ("tapnode", "envelopeNode/clipper/scroll/btn_1"), ("frames", 42),
    ("tapnode", "sureBtn_2"), ("frames", 264),
    ("drag", (1750, 628, 665, 326, 30)), ("frames", 36),
    ("tapnode", "sureBtn_3"), ("frames", 246),
    ("shot", "envelope_in"),
    ("frames", 24), ("tapnode", "envelope_1/img"), ("frames", 84),
    ("shot", "card_in_the_middle"),
    ("frames", 960),
    ("shot", "back_at_the_hub"),
]

STORE = returning_player(3, dress=(2, 3, 2))


class FinaleInBrowser(WebGameTest):
    def test_the_card_is_opened_in_the_finale_as_in_the_runner(self):
        self.play_walk("finale", WALK, {"envelope_in": "GameOver",
                                        "card_in_the_middle": "GameOver",
                                        "back_at_the_hub": "MainInterface"}, STORE)
