"""The party in the browser: from the hub into the party, the plate panel's entrance, a plate
chosen and confirmed and the cake-bottom panel reached, each stop compared with the native
runner."""

from harness import WebGameTest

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
]

STORE = {"isFirstPlay": True, "isFirstSS": False, "isPlaySound": True,
         "isConversionEnglish": True, "currentLevel": 4, "goldCoins_num": 30,
         "cardImage_id": 1, "reloadImage_id": 1, "currentHeadwear_id": 1,
         "currentHair_id": 1, "currentCloth_id": 1}


class PartyInBrowser(WebGameTest):
    def test_the_party_is_played_as_in_the_runner(self):
        self.play_walk("party", WALK, {"hub": "MainInterface", "plate_panel": "BirthdayParty",
                                       "plate_chosen": "BirthdayParty",
                                       "bottom_panel": "BirthdayParty"}, STORE)
