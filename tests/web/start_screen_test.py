"""The start screen is made of the title scene's pictures: the title in the stored language, the
big start button, no words of the page's own; and a page held upright keeps the game's 16:9
with the turning-tablet picture."""

from harness import WebGameTest, returning_player

START_JS = """
(function () {
  const start = document.getElementById('start');
  const shown = (e) => e && getComputedStyle(e).display !== 'none' && e.getBoundingClientRect().width > 0;
  const title = document.getElementById('title');
  const button = start.querySelector('.button');
  return {text: start.innerText.trim(), title: title.getAttribute('src'),
          titleLoaded: title.complete && title.naturalWidth > 0,
          button: shown(button) && button.naturalWidth > 0};
})()
"""


class StartScreen(WebGameTest):
    def test_the_title_is_the_stored_languages_picture_and_the_button_a_picture(self):
        for english, picture in ((True, "start/title-en.png"), (False, "start/title-zh.png")):
            with self.subTest(english=english):
                store = dict(returning_player(1), isConversionEnglish=english)
                b = self.open(query="", store=store)
                b.wait_for("document.getElementById('title').complete")
                seen = b.evaluate(START_JS)
                self.assertEqual(seen["text"], "", "no words on the start screen")
                self.assertEqual(seen["title"], picture)
                self.assertTrue(seen["titleLoaded"])
                self.assertTrue(seen["button"], "the start button shows")
                # The next visit asks for the same title before the progress is read.
                b.call("Page.reload")
                asked = b.wait_for("(document.getElementById('title') || {getAttribute() {}})"
                                   ".getAttribute('src')")
                self.assertEqual(asked, picture)

    def test_an_upright_window_keeps_16_9_and_asks_for_the_tablet_to_be_turned(self):
        b = self.open(query="")
        b.call("Emulation.setDeviceMetricsOverride", width=800, height=1280,
               deviceScaleFactor=1, mobile=True)
        box = b.wait_for("(function () { const r = document.getElementById('start')"
                         ".getBoundingClientRect(); return r.width === 800 && "
                         "[r.width, r.height, r.top]; })()")
        width, height, top = box
        self.assertAlmostEqual(width / height, 16 / 9, places=2)
        self.assertAlmostEqual(top, (1280 - height) / 2, delta=1)
        self.assertTrue(b.evaluate("getComputedStyle(document.getElementById('turn')).display "
                                   "!== 'none'"))
        b.call("Emulation.setDeviceMetricsOverride", width=1280, height=800,
               deviceScaleFactor=1, mobile=True)
        b.wait_for("getComputedStyle(document.getElementById('turn')).display === 'none'")
        self.assertEqual(self.errors(), [])
