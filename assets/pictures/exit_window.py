"""The back-key exit window: the panel, its question and the Yes / No buttons.

The window is 610 x 330; the game puts the title at (305.17, 229.49), "Yes" at (440.44, 83.87)
and "No" at (160.05, 82.37) in the window's own coordinates, so the art leaves room there.
"""

from assetkit import svg

WINDOW = (610, 330)
BUTTON = (210, 100)


def window() -> str:
    w, h = WINDOW
    body = (
        svg.rect(10, 18, w - 20, h - 26, 40, "#000000", None, extra='opacity="0.25"')
        + svg.rect(10, 10, w - 20, h - 26, 40, "#fff4d6", svg.INK, 7)
        + svg.rect(26, 26, w - 52, h - 58, 28, "none", "#ffb3c6", 5, extra='stroke-dasharray="14 10"')
        + svg.star(44, 44, 18, "#ffd23f") + svg.star(w - 44, 44, 18, "#ffd23f")
    )
    return svg.doc(w, h, body)


def title() -> str:
    body = (
        svg.text(230, 40, "Leave the game?", 46, "#ff5d8f", svg.INK, 9)
    )
    return svg.doc(460, 84, body)


def button(label, colour, pressed) -> str:
    w, h = BUTTON
    dy = 6 if pressed else 0
    return svg.doc(w, h, svg.button_base(w, h, colour, pressed)
                   + svg.text(w / 2, h / 2 - 4 + dy, label, 44, "#ffffff", svg.INK, 8))


def pictures() -> dict[str, str]:
    return {
        "returnWindow/window.png": window(),
        "returnWindow/title.png": title(),
        "returnWindow/confirm_1.png": button("Yes", "#3ec46d", False),
        "returnWindow/confirm_2.png": button("Yes", "#3ec46d", True),
        "returnWindow/cancel_1.png": button("No", "#ff5d5d", False),
        "returnWindow/cancel_2.png": button("No", "#ff5d5d", True),
    }
