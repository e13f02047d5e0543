"""A level asked for before its package has arrived: the waiting picture with its bar shows,
never a blank or frozen screen, and the level follows once the package is in."""

import base64
import os

from harness import OPTIONS, WebGameTest, returning_player

PARTY_FILE = "Scene/BirthdayParty.csb"


class LevelWhosePackageIsOnItsWay(WebGameTest):
    def test_the_waiting_picture_shows_until_the_package_is_in_then_the_level(self):
        b = self.open(query="manual&hold=party", store=returning_player(4))
        self.assertFalse(b.evaluate(f"cakeparade.packages.ready('{PARTY_FILE}')"))
        self.start()
        self.step(430)
        self.tap_node("btnNode/startBtn")
        self.step(390)
        self.assertEqual(self.scene(), "MainInterface")
        self.tap_node("node_custom/img_1")
        self.step(40)
        self.assertEqual(self.scene(), "ResourceWait")
        for path in ("sky", "bar", "bar/fill", "cake"):
            found = self.node(path)
            self.assertIsNotNone(found, path)
            self.assertTrue(found["shown"], path)
        shots = OPTIONS.shots or os.path.join(OPTIONS.build_web, "test-shots")
        os.makedirs(shots, exist_ok=True)
        png = b.evaluate("document.getElementById('canvas').toDataURL('image/png')")
        with open(os.path.join(shots, "level-loading-waiting.png"), "wb") as f:
            f.write(base64.b64decode(png.split(",", 1)[1]))
        # Not frozen: the cake keeps hopping while the bar waits.
        heights = set()
        for _ in range(4):
            self.step(8)
            heights.add(round(self.node("cake")["bbox"][1]))
        self.assertGreater(len(heights), 1)
        self.assertLess(self.node("bar/fill")["bbox"][2], self.node("bar")["bbox"][2] * 0.95,
                        "the bar is not full while the package is held back")

        b.evaluate("cakeparade.packages.release('party')")
        b.wait_for(f"cakeparade.packages.ready('{PARTY_FILE}')", timeout=60)
        self.step(60)
        self.assertEqual(self.scene(), "BirthdayParty")
        self.step(320)
        self.assertIsNotNone(self.node("makeCake/bg_1/scroll/btn_1"), "the party plays on")
        self.assertEqual(self.errors(), [])
