"""The dress-up level in the browser: tests/scripts/dressup_walk.script played in the page and in
the native runner (the tabs, a change of clothes, a purchase, the photograph, the confirm and the
reward back to the hub, the album), the scenes, the stores and the marked pictures of both sides
agreeing; and the photograph kept in the browser's storage for the album."""

from harness import WebGameTest

# A player who has been to the hub before and left the dress-up card in the middle.
STORE = {"isFirstPlay": True, "currentLevel": 2, "goldCoins_num": 30,
         "currentHeadwear_id": 1, "currentHair_id": 1, "currentCloth_id": 1,
         "reloadImage_id": 1, "cardImage_id": 1}


class DressUpInBrowser(WebGameTest):
    def test_the_dressup_walk_plays_as_in_the_runner(self):
        stored = self.play_script("dressup_walk.script")
        files = self.browser.evaluate("Module.FS.readdir('/data')")
        self.assertIn("reloadImage_1.png", files, "the photograph is in the browser's storage")
        self.assertEqual(stored.get("reloadImage_id"), 2)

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
