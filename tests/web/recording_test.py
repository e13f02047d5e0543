"""A session played in the page and saved with `cakeparade.recording()` plays again in the
native runner: the runner ends with the store the page has, in the scene the page shows."""

import os
import tempfile

from harness import WebGameTest, run_native_script


class RecordedSession(WebGameTest):
    def test_a_session_recorded_in_the_page_plays_again_in_the_runner(self):
        self.open()
        self.start()
        # The title after the splash, a language switch and the back key twice (the exit window
        # opens and closes), then into the intro and on to the hub, and a turn of the carousel.
        self.step(430)
        self.finger("tap", 300, 300)
        self.step(20)
        self.back()
        self.step(30)
        self.back()
        self.step(30)
        self.tap_node("btnNode/startBtn")
        self.step(420)
        self.finger("tap", 1600, 470)
        self.step(60)
        script = self.browser.evaluate("cakeparade.recording()")
        self.assertIn("\ndown 1 ", script)
        self.assertIn("\nback\n", script)

        folder = tempfile.mkdtemp(prefix="cakeparade-recording-")
        path = os.path.join(folder, "replay.script")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script + "scene\n")
        answers, native_store = run_native_script(path, folder)
        self.assertEqual(answers[-1]["scene"], self.scene())
        self.assertEqual(native_store, self.stored() or {})
        self.assertEqual(self.errors(), [])
