"""The front end in the browser: the start screen and the first tap, sound,
tests/scripts/frontend_walk.script played as in the native runner, saving, and the exit window."""

import time

from harness import WebGameTest

class FrontEndInBrowser(WebGameTest):
    def test_a_tap_starts_the_splash_and_its_sounds_are_decoded(self):
        b = self.open(query="")
        self.assertEqual(b.evaluate("cakeparade.audioState()"), "none",
                         "no sound may start before the first tap")
        self.assertTrue(b.evaluate("document.getElementById('start').classList.contains('shown')"))
        self.start()
        self.assertEqual(self.scene(), "Android_Google_LoadingLayer")
        b.wait_for("cakeparade.audioState() === 'running'")
        decoded = b.wait_for(
            "cakeparade.decodedSounds().length >= 1 && cakeparade.decodedSounds()", timeout=20)
        self.assertTrue(any(path.startswith("/res/Loading/sound/") for path in decoded), decoded)
        self.assertEqual(b.evaluate("cakeparade.failedSounds()"), {})
        # Real time: the splash hands over to the title after 6 s.
        b.wait_for("cakeparade.scene() === 'EntranceInterface'", timeout=20)
        self.assertEqual(self.errors(), [])

    def test_the_front_end_walk_plays_as_in_the_runner(self):
        self.play_script("frontend_walk.script")

    def test_the_language_and_the_coins_survive_a_browser_killed_half_a_second_later(self):
        # A browser of this test's own, on a profile folder: it is killed, and its storage read
        # again by the next one.
        self.open(own_browser=True)
        self.start()
        self.step(420)
        self.assertEqual(self.scene(), "EntranceInterface")
        english_before = bool((self.stored() or {}).get("isConversionEnglish", False))
        self.tap_node("btnNode/conversionBtn")
        self.tap_node("btnNode/startBtn")
        self.step(400)
        self.assertEqual(self.scene(), "MainInterface")
        time.sleep(0.5)
        self.browser.process.kill()  # no page-hide, no unload: only what was synced counts
        self.browser.process.wait()
        self.browser.ws.close()
        self.browser = None
        self.open(own_browser=True)
        stored = self.stored()
        self.assertIsNotNone(stored, "nothing reached the browser's storage")
        self.assertEqual(stored.get("isConversionEnglish"), not english_before)
        self.assertEqual(stored.get("goldCoins_num"), 30)

    def test_escape_opens_the_exit_window_and_yes_returns_to_the_start_screen(self):
        b = self.open()
        self.start()
        self.step(420)
        for kind in ("keyDown", "keyUp"):
            b.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape",
                   windowsVirtualKeyCode=27, nativeVirtualKeyCode=27)
        self.step(2)
        window = self.node("Yes")
        self.assertIsNotNone(window, "the exit window did not open")
        self.assertTrue(window["shown"])
        self.tap_node("Yes")
        self.step(1)
        b.wait_for("cakeparade.state() === 'waiting'")
        self.assertTrue(b.evaluate("document.getElementById('start').classList.contains('shown')"))
        self.start()
        self.step(1)
        self.assertEqual(self.scene(), "Android_Google_LoadingLayer")
        self.assertEqual(self.errors(), [])

    def test_two_fingers_reach_the_game_as_two_touches(self):
        b = self.open()
        b.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.start()
        self.step(420)
        fingers = [{"x": 500, "y": 500, "id": 1}, {"x": 700, "y": 500, "id": 2}]
        b.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=fingers)
        self.step(1)
        self.assertEqual(b.evaluate("cakeparade.fingers()"), 2)
        moved = [{"x": 450, "y": 500, "id": 1}, {"x": 750, "y": 500, "id": 2}]
        b.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=moved)
        self.step(1)
        self.assertEqual(b.evaluate("cakeparade.fingers()"), 2)
        b.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.step(1)
        self.assertEqual(b.evaluate("cakeparade.fingers()"), 0)
        self.assertEqual(self.scene(), "EntranceInterface", "no mouse click was made of the touches")
        self.assertEqual(self.errors(), [])

    def test_a_hidden_tab_is_the_background_and_showing_it_the_foreground(self):
        b = self.open()
        self.start()
        self.step(60)
        other = b.call("Target.createTarget", url="about:blank")["targetId"]
        b.wait_for("document.visibilityState === 'hidden'")
        self.assertFalse(b.evaluate("cakeparade.animating()"))
        frames = b.evaluate("cakeparade.frames()")
        self.step(30)
        self.assertEqual(b.evaluate("cakeparade.frames()"), frames, "time stands still meanwhile")
        b.call("Target.closeTarget", targetId=other)
        b.wait_for("document.visibilityState === 'visible'")
        self.assertTrue(b.evaluate("cakeparade.animating()"))
        self.step(30)
        self.assertEqual(b.evaluate("cakeparade.frames()"), frames + 30)
        self.assertEqual(self.errors(), [])
