"""A cheap tablet: with Chromium's CPU slowed down four times, the hub and the busiest moment of
every level keep at least 30 frames a second. Each moment is reached by the level's own walk,
frame by frame; the page then runs in real time and its animation frames are counted."""

import sys

from dressup_test import STORE as DRESSUP_PLAYER
from dressup_test import WALK as DRESSUP_WALK
from finale_test import STORE as FINALE_PLAYER
from finale_test import WALK as FINALE_WALK
from front_end_test import WALK as FRONT_END_WALK
from gifts_test import WALK as GIFTS_WALK
from harness import WebGameTest
from party_test import STORE as PARTY_PLAYER
from party_test import WALK as PARTY_WALK
from site_support import frame_rate, walk_in_page

LEAST_FPS = 30


def until(walk, step):
    """The walk up to and including its first `step`."""
    return walk[:walk.index(step) + 1]


# Where each scene is at its busiest: its walk up to that moment, and the store it starts from.
MOMENTS = {
    "hub": (until(FRONT_END_WALK, ("shot", "hub")), None),
    # The candles blown out: the breath, the smoke and the celebration, then the reward coins.
    "party": (until(PARTY_WALK, ("down", (1500, 960)))[:-1] + [
        ("down", (1500, 960)), ("frames", 72), ("up", (1500, 960)), ("frames", 18),
        ("down", (1500, 960)), ("frames", 60), ("up", (1500, 960)), ("frames", 30)],
        PARTY_PLAYER),
    # The wrapped gift's fireworks.
    "gifts": (until(GIFTS_WALK, ("shot", "bag"))[:-1] + [
        ("tapnode", "sureBtn"), ("frames", 36), ("drag", (1760, 615, 614, 850, 30)),
        ("frames", 12), ("tapnode", "sureBtn"), ("frames", 36),
        ("drag", (1760, 615, 605, 420, 30)), ("frames", 12), ("tapnode", "sureBtn"),
        ("frames", 20)], None),
    # The suit confirmed: the celebration and the reward coins falling.
    "dressup": (until(DRESSUP_WALK, ("tapnode", "sure_btn")) + [("frames", 20)], DRESSUP_PLAYER),
    # The finished card confirmed: the stars and the card flying into its envelope.
    "card": (until(FINALE_WALK, ("tapnode", "sureBtn_3")) + [("frames", 20)], FINALE_PLAYER),
    # The card in the middle of the finale, with its halo and the child's hearts.
    "finale": (until(FINALE_WALK, ("shot", "card_in_the_middle")), FINALE_PLAYER),
}


class CheapTablet(WebGameTest):
    def measure(self, name):
        walk, store = MOMENTS[name]
        self.open(store=store)
        self.start()
        walk_in_page(self, walk)
        rate = frame_rate(self.browser)
        print(f"  {name}: {rate['fps']:.1f} fps drawn, {rate['gameFps']:.1f} game frames/s "
              "at 4x slower CPU", file=sys.stderr)
        self.assertGreaterEqual(rate["fps"], LEAST_FPS, name)
        self.assertEqual(self.errors(), [])

    def test_the_hub(self):
        self.measure("hub")

    def test_the_party_blowing_out_the_candles(self):
        self.measure("party")

    def test_the_gift_shop_fireworks(self):
        self.measure("gifts")

    def test_the_dress_up_celebration(self):
        self.measure("dressup")

    def test_the_card_confirmed(self):
        self.measure("card")

    def test_the_finale_card_in_the_middle(self):
        self.measure("finale")
