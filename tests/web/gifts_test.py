"""The gift shop in the browser: the same walk as in the native runner, from the hub's gift card
through choosing the teddy bear, wrapping it, the fireworks and the cart, the drive to the box
carousel and a box on the table; each picture is compared with the runner's."""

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
]


class GiftShopInBrowser(WebGameTest):
    def test_the_gift_shop_plays_and_looks_as_in_the_runner(self):
        self.play_walk("gifts", WALK, {"rack": "GiveGifts", "part_a": "GiveGifts",
                                       "cart": "GiveGifts", "carousel": "GiveGifts"})


if __name__ == "__main__":
    unittest.main()
