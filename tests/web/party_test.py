"""The party in the browser: from the hub into the party, the five cake panels, the wallpaper
and the balloons dragged into place, four dishes carried onto the table, the cake opened, the
candles blown out and the reward's way back to the hub, each stop compared with the native
runner."""

from harness import WebGameTest, returning_player

# The hub centres the party (the store says it was the last one played); the frames are counted
# from the start tap. The last picture is taken after the confirm's star shower has died away,
# whose particles may fall differently in the page and in the runner.
WALK = [
    ("frames", 430), ("tapnode", "btnNode/startBtn"), ("frames", 390),
    ("shot", "hub"),
    ("tapnode", "node_custom/img_1"), ("frames", 380),
    ("shot", "plate_panel"),
    ("tapnode", "makeCake/bg_1/scroll/btn_1"), ("frames", 60),
    ("shot", "plate_chosen"),
    ("tapnode", "makeCake/sure_btn"), ("frames", 250),
    ("shot", "bottom_panel"),
    ("tapnode", "bg_2/scroll/btn_1"), ("frames", 36), ("tapnode", "makeCake/sure_btn"),
    ("frames", 192),
    ("tapnode", "bg_3/scroll/btn_1"), ("frames", 36), ("tapnode", "makeCake/sure_btn"),
    ("frames", 192),
    ("tapnode", "bg_4/scroll/btn_1"), ("frames", 36), ("tapnode", "makeCake/sure_btn"),
    ("frames", 348),
    ("tapnode", "bg_5/scroll/btn_1"), ("frames", 36), ("tapnode", "makeCake/sure_btn"),
    ("frames", 270), ("shot", "wallpaper_panel"),
    ("drag", (484, 215, 450, 700, 24)), ("frames", 186),
    ("drag", (484, 215, 1470, 700, 24)), ("frames", 210),
    ("drag", (678, 710, 220, 220, 18)), ("frames", 18),
    ("drag", (490, 710, 490, 220, 18)), ("frames", 18),
    ("drag", (400, 710, 760, 220, 18)), ("frames", 18),
    ("drag", (429, 710, 1700, 220, 18)), ("frames", 150), ("shot", "table_set"),
    # The figure walks to the cake, the box rocks and opens, the candles are lit and blown out.
    ("frames", 288), ("tap", (1280, 400)), ("frames", 456),
    ("down", (1500, 960)), ("frames", 72), ("up", (1500, 960)), ("frames", 18),
    ("down", (1500, 960)), ("frames", 60), ("up", (1500, 960)),
    # The reward credits itself and the game goes back to the hub.
    ("frames", 1020), ("shot", "back_at_the_hub"),
]

STORE = returning_player(4)


class PartyInBrowser(WebGameTest):
    def test_the_party_is_played_as_in_the_runner(self):
        self.play_walk("party", WALK, {"hub": "MainInterface", "plate_panel": "BirthdayParty",
                                       "plate_chosen": "BirthdayParty",
                                       "bottom_panel": "BirthdayParty",
                                       "wallpaper_panel": "BirthdayParty",
                                       "table_set": "BirthdayParty",
                                       "back_at_the_hub": "MainInterface"}, STORE)
