"""The photo album: the dimming mask that takes stray touches, the two album pages (dress-up
photos and card pictures), the frame around dress-up photos, and the paging and delete buttons."""

from assetkit import svg
from assetkit.svg import INK

from . import common

FOLDER = "Image/Album"
PAGE = (1700, 1000)
PHOTO_CENTRE = (850, 492)  # in the page picture (SVG coordinates, y down)
PHOTO = (1029, 579)        # a 1920 x 1080 photo at the album's scale 0.536


def page(colour, icon):
    w, h = PAGE
    cx, cy = PHOTO_CENTRE
    pw, ph = PHOTO[0] + 50, PHOTO[1] + 50
    return svg.doc(w, h, (
        svg.rect(10, 22, w - 20, h - 32, 60, "#000000", None, extra='opacity="0.25"')
        + svg.rect(10, 10, w - 20, h - 32, 60, colour, INK, 8)
        + svg.rect(40, 40, w - 80, h - 92, 44, "none", svg.shade(colour, 1.5), 8,
                   extra='stroke-dasharray="22 14"')
        + svg.rect(cx - pw / 2, cy - ph / 2, pw, ph, 24, "#fffdf5", INK, 6)
        # Under the photo: what the page shows while it holds none.
        + svg.group(take_a_photo(0, 0), f"translate({cx},{cy + 10}) scale(1.3)")
        + svg.rect(cx - 150, 44, 300, 96, 48, svg.shade(colour, 0.8), INK, 6)
        + svg.group(icon(0, 0), f"translate({cx},{92}) scale(1.35)")
        + svg.heart(cx - 250, 96, 60, "#ffffff") + svg.heart(cx + 250, 96, 60, "#ffffff")
        + svg.rect(cx - 200, h - 160, 400, 100, 50, "#fff4d6", INK, 6)
        + svg.polyline([(cx + 14, h - 136), (cx - 14, h - 84)], INK, 9)
    ))


def camera_icon(x, y):
    return (svg.rect(x - 40, y - 26, 80, 56, 12, "#4cc9f0", INK, 5)
            + svg.rect(x - 16, y - 38, 32, 14, 4, "#4cc9f0", INK, 4)
            + svg.circle(x, y + 2, 17, "#ffffff", INK, 5))


def envelope_icon(x, y):
    return (svg.rect(x - 40, y - 28, 80, 56, 8, "#ffe066", INK, 5)
            + svg.polyline([(x - 40, y - 28), (x, y + 4), (x + 40, y - 28)], INK, 5))


def photo_frame():
    w, h = PHOTO[0] + 90, PHOTO[1] + 90
    return svg.doc(w, h, (
        svg.rect(24, 24, w - 48, h - 48, 18, "none", "#ff85b3", 26)
        + svg.rect(11, 11, w - 22, h - 22, 24, "none", INK, 4)
        + svg.rect(37, 37, w - 74, h - 74, 10, "none", INK, 4)
        + "".join(svg.heart(x, y, 70, "#ff4d6d") for x, y in ((40, 40), (w - 40, 40),
                                                              (40, h - 40), (w - 40, h - 40)))
    ))


def take_a_photo(cx, cy):
    """A camera taking a picture, flash and all: it says "take a photo" without a word."""
    camera = (svg.rect(cx - 110, cy - 62, 220, 142, 24, "#ffb703", INK, 7)
              + svg.rect(cx - 44, cy - 88, 88, 34, 10, "#ffb703", INK, 6)
              + svg.circle(cx, cy + 8, 50, "#ffffff", INK, 7)
              + svg.circle(cx, cy + 8, 32, "#7fd3ff", INK, 5)
              + svg.circle(cx - 10, cy - 2, 9, "#ffffff", None)
              + svg.rect(cx + 62, cy - 48, 30, 18, 6, "#ffffff", INK, 4))
    flash = "".join(svg.polyline([(cx + 77 + 26 * dx, cy - 66 + 26 * dy),
                                  (cx + 77 + 46 * dx, cy - 66 + 46 * dy)], "#ffd23f", 8)
                    for dx, dy in ((0, -1), (0.7, -0.7), (1, 0)))
    return camera + flash


def empty_photo():
    """The picture sprite's own picture, for the moment before a photo is given to it."""
    w, h = 480, 270
    return svg.doc(w, h, svg.rect(4, 4, w - 8, h - 8, 16, "#fff4d6", INK, 6)
                   + svg.heart(60, 60, 50, "#ff85b3") + svg.heart(w - 60, h - 50, 50, "#ff85b3")
                   + take_a_photo(w / 2, h / 2 + 10))


def round_button(colour, icon, pressed=False):
    s = 170
    dy = 4 if pressed else 0
    return svg.doc(s, s, svg.round_base(s, colour, pressed) + svg.group(icon, f"translate(0,{dy})"))


def trash_can():
    return (svg.rect(56, 62, 58, 66, 8, "#ffffff", INK, 6)
            + svg.rect(46, 50, 78, 14, 6, "#ffffff", INK, 6)
            + svg.rect(72, 40, 26, 12, 5, "#ffffff", INK, 5)
            + "".join(svg.polyline([(x, 74), (x, 116)], INK, 5) for x in (72, 85, 98)))


def share_icon():
    return (svg.circle(60, 85, 14, "#ffffff", INK, 5) + svg.circle(110, 58, 14, "#ffffff", INK, 5)
            + svg.circle(110, 112, 14, "#ffffff", INK, 5)
            + svg.polyline([(72, 78), (98, 64)], INK, 6) + svg.polyline([(72, 92), (98, 106)], INK, 6))


def pictures():
    out = {
        f"{FOLDER}/mask.png": common.mask(),
        f"{FOLDER}/bg_1.png": page("#ff85b3", camera_icon),
        f"{FOLDER}/bg_2.png": page("#4cc9f0", envelope_icon),
        f"{FOLDER}/photoFrame.png": photo_frame(),
        f"{FOLDER}/photo_empty.png": empty_photo(),
    }
    for name, colour, icon in (("left", "#4cc9f0", svg.arrow(85, 82, 90, -1)),
                               ("right", "#4cc9f0", svg.arrow(85, 82, 90, 1)),
                               ("delete", "#ff5d5d", trash_can()),
                               ("share", "#3ec46d", share_icon())):
        out[f"{FOLDER}/{name}.png"] = round_button(colour, icon)
        out[f"{FOLDER}/{name}_2.png"] = round_button(colour, icon, True)
    return out
