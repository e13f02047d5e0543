"""The intro cut-scene: the child's room, the thought bubbles of the party to come (the third one
gains a cake and a present), and the skip button."""

from assetkit import svg
from assetkit.svg import INK

from . import common, entrance

FOLDER = "Image/PassingAnimation"


def backdrop():
    w, h = 1920, 1080
    wall = svg.rect(0, 0, w, h, 0, "#e9dcff", None) + "".join(
        svg.circle(x, y, 10, "#d7c4ff", None) for x in range(60, w, 160) for y in range(60, h - 260, 160))
    window = ""
    floor = svg.rect(0, h - 260, w, 260, 0, "#c58b5b", None) + "".join(
        svg.rect(0, y, w, 4, 0, "#a8714a", None) for y in range(h - 200, h, 60))
    rug = svg.ellipse(560, h - 110, 380, 70, "#ff99c8", INK, 6)
    return svg.doc(w, h, wall + window + floor + rug)


def bubble(size):
    c = size / 2
    return svg.doc(size, size, svg.circle(c, c, c - 8, "#ffffff", INK, 6))


def cloud():
    w, h = 940, 620
    body = ""
    for cx, cy, r in ((200, 260, 160), (420, 196, 180), (680, 220, 170), (800, 360, 130),
                      (620, 470, 150), (330, 470, 150), (140, 390, 120), (470, 330, 220)):
        body += svg.circle(cx, cy, r, "#ffffff", INK, 8)
    for cx, cy, r in ((200, 260, 152), (420, 196, 172), (680, 220, 162), (800, 360, 122),
                      (620, 470, 142), (330, 470, 142), (140, 390, 112), (470, 330, 212)):
        body += svg.circle(cx, cy, r, "#ffffff", None)
    # Party flags across the top of the thought: the party to come, without a word.
    body += svg.group(common.bunting(460, 0, n=7), "translate(240,96)")
    return svg.doc(w, h, body)


def present():
    w, h = 300, 300
    return svg.doc(w, h, (
        svg.rect(50, 130, 200, 150, 12, "#80ed99") + svg.rect(130, 130, 40, 150, 0, "#ff5d8f")
        + svg.rect(36, 95, 228, 50, 12, "#5fd47f") + svg.rect(130, 95, 40, 50, 0, "#ff5d8f")
        + svg.path("M 150 95 C 100 30 70 60 95 88 Z", "#ff5d8f")
        + svg.path("M 150 95 C 200 30 230 60 205 88 Z", "#ff5d8f")))


def skip_button(pressed=False):
    w, h = 300, 170
    dy = 6 if pressed else 0
    return svg.doc(w, h, svg.button_base(w, h, "#3ec46d", pressed, radius=60)
                   + svg.polygon([(80, 36 + dy), (80, 110 + dy), (148, 73 + dy)], "#ffffff", INK, 6)
                   + svg.polygon([(148, 36 + dy), (148, 110 + dy), (216, 73 + dy)], "#ffffff", INK, 6)
                   + svg.rect(218, 36 + dy, 14, 74, 5, "#ffffff", INK, 6))


def pictures():
    return {
        f"{FOLDER}/bg.png": backdrop(),
        f"{FOLDER}/img_1.png": bubble(90),
        f"{FOLDER}/img_2.png": bubble(150),
        f"{FOLDER}/img_3.png": cloud(),
        f"{FOLDER}/cake.png": entrance.cake(),
        f"{FOLDER}/present.png": present(),
        f"{FOLDER}/skipBtn.png": skip_button(),
        f"{FOLDER}/skipBtn_2.png": skip_button(True),
    }
