"""The dress-up level in the browser: from the hub into the level, a tab, a change of clothes,
the confirm and the reward back to the hub, compared with the native runner picture by
picture; and the photograph kept in the browser's storage for the album."""

from harness import WebGameTest

# A player who has been to the hub before and left the dress-up card in the middle.
STORE = {"isFirstPlay": True, "currentLevel": 2, "goldCoins_num": 30,
         "currentHeadwear_id": 1, "currentHair_id": 1, "currentCloth_id": 1,
         "reloadImage_id": 1, "cardImage_id": 1}

# In frames after the start tap. The shots fall where no particle or ribbon is on the screen,
# since their random parts need not agree between the two sides.
WALK = [
    ("frames", 430), ("tapnode", "btnNode/startBtn"), ("frames", 390), ("shot", "hub"),
    ("tapnode", "node_custom/img_3"), ("frames", 80), ("shot", "dressup"),
    ("tapnode", "scroll/btn_3"), ("frames", 40), ("shot", "clothes"),
    ("tapnode", "dress_3/clipper/panel/spr_2"), ("frames", 200), ("shot", "suit"),
    ("tapnode", "sure_btn"), ("frames", 20), ("shot", "confirmed"),
    ("frames", 520), ("shot", "back_in_the_hub"),
]


class DressUpInBrowser(WebGameTest):
    def test_the_level_is_played_from_the_hub_to_the_hub_as_in_the_runner(self):
        self.play_walk("dressup", WALK, {"hub": "MainInterface", "dressup": "Reloading",
                                         "clothes": "Reloading", "suit": "Reloading",
                                         "confirmed": "Reloading",
                                         "back_in_the_hub": "MainInterface"}, STORE)
        stored = self.stored()
        self.assertEqual(stored.get("currentCloth_id"), 2)
        self.assertEqual(stored.get("goldCoins_num"), 35)

    def test_a_photograph_is_kept_for_the_album(self):
        self.open(store=STORE)
        self.start()
        self.step(430)
        self.tap_node("btnNode/startBtn")
        self.step(390)
        self.tap_node("node_custom/img_3")
        self.step(80)
        self.assertEqual(self.scene(), "Reloading")
        self.tap_node("photographBtn")
        self.step(160)
        self.assertEqual(self.stored().get("reloadImage_id"), 2)
        files = self.browser.evaluate("Module.FS.readdir('/data')")
        self.assertIn("reloadImage_1.png", files)
        self.tap_node("returnBtn")
        self.step(40)
        self.tap_node("albumBtn")
        self.step(30)
        self.tap_node("albumBtn/spr/reloadAlbum")
        self.step(30)
        picture = self.node("bg_2/imgSpr")
        self.assertIsNotNone(picture)
        self.assertTrue(picture["shown"], "the album shows the photograph")
        self.assertEqual(self.errors(), [])
