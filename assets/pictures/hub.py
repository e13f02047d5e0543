"""The hub: the party-room backdrop, the four level cards, the album button and its chooser."""

from assetkit import svg
from assetkit.svg import INK

from . import common

FOLDER = "Image/MainInterface"
CARD = (480, 600)


def backdrop():
    w, h = 1920, 1080
    wall = svg.rect(0, 0, w, h, 0, "#fff1c9", None)
    stripes = "".join(svg.rect(x, 0, 60, h - 250, 0, "#ffe6a8", None) for x in range(0, w, 120))
    floor = svg.rect(0, h - 250, w, 250, 0, "#f4a261", None) + "".join(
        svg.rect(x, h - 250, 4, 250, 0, "#e08e4b", None) for x in range(0, w, 160))
    skirting = svg.rect(0, h - 262, w, 24, 0, "#ffffff", INK, 4)
    balloons = "".join(
        svg.ellipse(x, y, 50, 60, c) + svg.path(f"M {x} {y + 60} q 20 60 0 120", "none", INK, 3)
        for x, y, c in ((120, 330, "#ff5d8f"), (210, 260, "#4cc9f0"), (1710, 270, "#80ed99"),
                        (1800, 340, "#ffd23f")))
    return svg.doc(w, h, wall + stripes + floor + skirting + common.bunting(w, 20) + balloons)


def card_frame(colour, art):
    """A level card: the level's colour and a picture of what it is about. Below the picture a
    row of stars where a label would be, because the player does not read."""
    w, h = CARD
    return svg.doc(w, h, (
        svg.rect(12, 20, w - 24, h - 28, 40, "#000000", None, extra='opacity="0.22"')
        + svg.rect(12, 12, w - 24, h - 28, 40, colour, INK, 8)
        + svg.rect(40, 40, w - 80, h - 170, 26, "#ffffff", INK, 5)
        + art
        + svg.rect(60, h - 122, w - 120, 86, 43, svg.shade(colour, 0.8), INK, 5)
        + "".join(svg.star(w / 2 + dx, h - 80, 22, "#ffffff", INK, 4) for dx in (-90, 0, 90))
    ))


def party_art():
    return (svg.rect(130, 300, 220, 110, 20, "#ffb3c6")
            + svg.rect(165, 220, 150, 85, 18, "#c77dff")
            + "".join(svg.rect(x - 8, 160, 16, 62, 5, c) + svg.path(
                f"M {x} 124 Q {x + 12} 142 {x} 156 Q {x - 12} 142 {x} 124 Z", "#ffb703", "#e85d04", 4)
                for x, c in ((200, "#4cc9f0"), (240, "#80ed99"), (280, "#ffd23f")))
            + svg.ellipse(240, 410, 140, 18, "#e0e0e0")
            + svg.ellipse(105, 130, 40, 48, "#ff5d8f") + svg.ellipse(378, 150, 40, 48, "#4cc9f0"))


def gift_art():
    return (svg.rect(120, 230, 240, 180, 14, "#4cc9f0")
            + svg.rect(215, 230, 50, 180, 0, "#ffd23f")
            + svg.rect(105, 185, 270, 60, 14, "#3aa6cf")
            + svg.rect(215, 185, 50, 60, 0, "#ffd23f")
            + svg.path("M 240 185 C 180 110 140 140 170 175 Z", "#ffd23f")
            + svg.path("M 240 185 C 300 110 340 140 310 175 Z", "#ffd23f")
            + svg.star(100, 110, 22) + svg.star(380, 120, 18, "#ff5d8f"))


def dress_art():
    return (svg.path("M 240 120 q 0 -30 22 -30", "none", INK, 6)
            + svg.polyline([(150, 170), (240, 120), (330, 170)], INK, 8)
            + svg.path("M 190 170 L 290 170 L 285 250 L 360 410 L 120 410 L 195 250 Z", "#ff85b3")
            + svg.rect(192, 245, 96, 18, 9, "#ffd23f")
            + svg.polygon([(330, 90), (330, 130), (350, 112), (370, 140), (390, 112), (410, 130),
                           (410, 90)], "#ffc83d", INK, 5)
            + svg.star(95, 120, 22, "#b388eb"))


def card_art():
    return (svg.rect(105, 210, 270, 190, 14, "#ffe066")
            + svg.polygon([(105, 210), (240, 320), (375, 210)], "#ffd23f")
            + svg.polyline([(105, 400), (220, 300)], INK, 5) + svg.polyline([(375, 400), (260, 300)], INK, 5)
            + svg.heart(240, 300, 90, "#ff4d6d")
            + svg.rect(150, 95, 180, 120, 10, "#ffffff", INK, 5)
            + svg.polyline([(175, 130), (305, 130)], "#ff85b3", 6)
            + svg.polyline([(175, 160), (280, 160)], "#ff85b3", 6))


def album_button(pressed=False):
    s = 200
    dy = 4 if pressed else 0
    book = (svg.rect(50, 56 + dy, 100, 86, 10, "#ffffff", INK, 6)
            + svg.rect(62, 68 + dy, 76, 50, 6, "#7fd3ff", INK, 4)
            + svg.polygon([(66, 116 + dy), (90, 88 + dy), (108, 106 + dy), (120, 96 + dy),
                           (134, 116 + dy)], "#6fcf6a", None)
            + svg.circle(118, 80 + dy, 7, "#ffd23f", None)
            + svg.rect(44, 132 + dy, 112, 16, 6, "#ff8c42", INK, 5))
    return svg.doc(s, s, svg.round_base(s, "#b388eb", pressed) + book)


def chooser():
    w, h = 520, 280
    return svg.doc(w, h, (
        svg.path(f"M 30 20 L {w - 30} 20 Q {w - 10} 20 {w - 10} 40 L {w - 10} {h - 80} "
                 f"Q {w - 10} {h - 60} {w - 30} {h - 60} L {w - 90} {h - 60} L {w - 60} {h - 10} "
                 f"L {w - 150} {h - 60} L 30 {h - 60} Q 10 {h - 60} 10 {h - 80} L 10 40 Q 10 20 30 20 Z",
                 "#fff4d6", INK, 7)))


def reload_album_button(pressed=False):
    s = 200
    dy = 4 if pressed else 0
    person = (svg.rect(52, 46 + dy, 96, 110, 10, "#ffffff", INK, 6)
              + svg.circle(100, 86 + dy, 22, "#ffd9b8", INK, 4)
              + svg.path(f"M 68 {146 + dy} Q 100 {100 + dy} 132 {146 + dy} Z", "#ff85b3", INK, 4)
              + svg.polygon([(84, 64 + dy), (86, 48 + dy), (94, 58 + dy), (100, 44 + dy),
                             (106, 58 + dy), (114, 48 + dy), (116, 64 + dy)], "#ffc83d", INK, 3))
    return svg.doc(s, s, svg.round_base(s, "#ff85b3", pressed) + person)


def card_album_button(pressed=False):
    s = 200
    dy = 4 if pressed else 0
    env = (svg.rect(46, 64 + dy, 108, 76, 8, "#ffe066", INK, 6)
           + svg.polyline([(46, 64 + dy), (100, 108 + dy), (154, 64 + dy)], INK, 5)
           + svg.heart(100, 116 + dy, 40, "#ff4d6d", INK, 3))
    return svg.doc(s, s, svg.round_base(s, "#4cc9f0", pressed) + env)


def more_button(pressed=False):
    w, h = 200, 120
    return svg.doc(w, h, svg.button_base(w, h, "#ff8c42", pressed) + svg.text(w / 2, 52, "More", 44))


def pictures():
    out = {
        f"{FOLDER}/bg.png": backdrop(),
        f"{FOLDER}/card_1.png": card_frame("#ff5d8f", party_art()),
        f"{FOLDER}/card_2.png": card_frame("#4cc9f0", gift_art()),
        f"{FOLDER}/card_3.png": card_frame("#b388eb", dress_art()),
        f"{FOLDER}/card_4.png": card_frame("#ffb703", card_art()),
        f"{FOLDER}/albumBtn.png": album_button(),
        f"{FOLDER}/albumBtn_2.png": album_button(True),
        f"{FOLDER}/chooser.png": chooser(),
        f"{FOLDER}/reloadAlbum.png": reload_album_button(),
        f"{FOLDER}/reloadAlbum_2.png": reload_album_button(True),
        f"{FOLDER}/cardAlbum.png": card_album_button(),
        f"{FOLDER}/cardAlbum_2.png": card_album_button(True),
        f"{FOLDER}/moreGameBtn.png": more_button(),
        f"{FOLDER}/moreGameBtn_2.png": more_button(True),
    }
    return out
