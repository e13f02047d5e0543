"""The gift shop in the browser: the same walk as in the native runner, from the hub's gift card
through choosing the teddy bear, wrapping it, the fireworks and the cart, the drive to the box
carousel and a box on the table, the gift carried into it, the finale with its box opened, and
the reward's way back to the hub; each picture is compared with the runner's."""

import unittest

from harness import WebGameTest
from front_end_test import WALK as TO_THE_HUB

WALK = TO_THE_HUB + [
    ("tapnode", "img_2"), ("frames", 60), ("shot", "rack"),
    ("tapnode", "rack_2/btn_2"), ("tapnode", "sureSeleteBtn"), ("frames", 36),
    ("shot", "part_a"),
    ("drag", (1760, 615, 614, 522, 30)), ("frames", 12), ("shot", "bag"),
    ("tapnode", "sureBtn"), ("frames", 36),
    ("drag", (1760, 615, 614, 850, 30)), ("frames", 12),
    ("tapnode", "sureBtn"), ("frames", 36),
    ("drag", (1760, 615, 605, 420, 30)), ("frames", 12),
    ("tapnode", "sureBtn"), ("frames", 230), ("shot", "cart"),
    ("tapnode", "skipBtn"), ("frames", 160), ("shot", "carousel"),
    # A box onto the table, the gift carried into it by its handle, the lid and the hand-over.
    ("tapnode", "boxNode/scroll/spr_1"), ("frames", 36),
    ("drag", (1440, 307, 960, 390, 30)), ("frames", 294), ("shot", "finale"),
    # The box opened in the finale; the show, the thanks and the reward lead back to the hub.
    ("frames", 15), ("tapnode", "redBg/boxNode/box_3"), ("frames", 1020),
    ("shot", "back_at_the_hub"),
]


class GiftShopInBrowser(WebGameTest):
    def test_the_gift_shop_plays_and_looks_as_in_the_runner(self):
        self.play_walk("gifts", WALK, {"rack": "GiveGifts", "part_a": "GiveGifts",
                                       "cart": "GiveGifts", "carousel": "GiveGifts",
                                       "finale": "GameOver", "back_at_the_hub": "MainInterface"})


if __name__ == "__main__":
    unittest.main()
