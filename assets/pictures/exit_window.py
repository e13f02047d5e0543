"""The back-key exit window: the panel, its question and the Yes / No buttons.

The window is 610 x 330; the game puts the title at (305.17, 229.49), "Yes" at (440.44, 83.87)
and "No" at (160.05, 82.37) in the window's own coordinates, so the art leaves room there.

The question and the buttons are words a parent reads, so they come in both languages: the
English pictures at the paths the game names, the Chinese ones under returnWindow/Chinese/ with
the same file names. The window picks one set from the language setting.
"""

from assetkit import svg

WINDOW = (610, 330)
BUTTON = (210, 100)
TITLE = (460, 84)
FOLDERS = {"English": "returnWindow", "Chinese": "returnWindow/Chinese"}
WORDS = {
    "English": {"title": "Leave the game?", "yes": "Yes", "no": "No"},
    "Chinese": {"title": "退出吗？", "yes": "是", "no": "否"},
}


def window() -> str:
    w, h = WINDOW
    body = (
        svg.rect(10, 18, w - 20, h - 26, 40, "#000000", None, extra='opacity="0.25"')
        + svg.rect(10, 10, w - 20, h - 26, 40, "#fff4d6", svg.INK, 7)
        + svg.rect(26, 26, w - 52, h - 58, 28, "none", "#ffb3c6", 5, extra='stroke-dasharray="14 10"')
        + svg.star(44, 44, 18, "#ffd23f") + svg.star(w - 44, 44, 18, "#ffd23f")
    )
    return svg.doc(w, h, body)


def words(language, x, y, s, size, fill) -> str:
    """The words in one language, centred on (x, y)."""
    if language == "Chinese":
        return svg.chinese(x, y, s, size * 1.25, fill, svg.INK)
    return svg.text(x, y, s, size, fill, svg.INK, size * 0.2)


def title(language) -> str:
    w, h = TITLE
    return svg.doc(w, h, words(language, w / 2, h / 2 - 2, WORDS[language]["title"], 46, "#ff5d8f"))


def button(language, answer, colour, pressed) -> str:
    w, h = BUTTON
    dy = 6 if pressed else 0
    return svg.doc(w, h, svg.button_base(w, h, colour, pressed)
                   + words(language, w / 2, h / 2 - 4 + dy, WORDS[language][answer], 44, "#ffffff"))


def pictures() -> dict[str, str]:
    out = {"returnWindow/window.png": window()}
    for language, folder in FOLDERS.items():
        out[f"{folder}/title.png"] = title(language)
        for answer, name, colour in (("yes", "confirm", "#3ec46d"), ("no", "cancel", "#ff5d5d")):
            out[f"{folder}/{name}_1.png"] = button(language, answer, colour, False)
            out[f"{folder}/{name}_2.png"] = button(language, answer, colour, True)
    return out
