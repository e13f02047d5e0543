"""The gift shop in the browser: tests/scripts/gifts_walk.script played in the page and in the
native runner, from the hub's gift card through choosing the teddy bear, buying a wrapping,
wrapping it, the fireworks and the cart, the drive to the box carousel and a box on the table,
and back to the hub; the scenes, the stores and the marked pictures of both sides agree."""

import unittest

from harness import WebGameTest


class GiftShopInBrowser(WebGameTest):
    def test_the_gift_shop_walk_plays_as_in_the_runner(self):
        self.play_script("gifts_walk.script")


if __name__ == "__main__":
    unittest.main()
