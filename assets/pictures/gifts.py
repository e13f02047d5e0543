"""The gift shop: the wide shop backdrop with its rack and table, the clouds, the gift buttons of
the rack, the shopping cart, the six gift boxes (carousel picture, back, front and lid), the option
cells and strips, the padlock, the selection frame and the buttons of the level.

The sizes and places the scene file relies on are the constants below (scenes/gifts.py imports
them). The confetti ribbons of the same folder are in effects.py.
"""

from __future__ import annotations

from assetkit import svg
from assetkit.svg import INK

from . import common, gift_toys

FOLDER = "Image/GiveGifts"

# The backdrop spans x −600 to 1920 of "bg": the rack stands in the part seen first (the shop
# starts scrolled 600 to the right), the table in the part seen once the cart has driven on.
SHOP_SIZE = (2520, 1080)
SHOP_LEFT = -600
TABLE_TOP = 260          # the boxes stand on it
TABLE_SPAN = (600, 1320)  # in "bg" coordinates
RACK_SIZE = (540, 860)
RACK_SHELVES = (600, 330, 60)  # top of each shelf board, in the rack picture (y up)
GIFT_BUTTON = 400        # buttons rest at scale 0.5 (gift 4 at 0.4, so its picture is larger)
CELL = 194               # option cell; the piece sits in its middle (97, 97)
BOX_CELL = 200
STRIP_SIZE = (220, 715)
BOX_HOOD = (240, 335)
LOCK_SIZE = (120, 130)
BOX_BACK = (284, 300)
BOX_FRONT = (284, 260)
BOX_LID = (330, 90)
BOX_THUMB = 170

BOX_COLOURS = (("#e63946", "#ffd23f", "dots"), ("#4361ee", "#ffffff", "stripes"),
               ("#2ec4b6", "#fff3a0", "stars"), ("#9d4edd", "#ffc8f0", "dots"),
               ("#ff9f1c", "#ffffff", "stripes"), ("#ff5d8f", "#fff0a0", "stars"))


def shop():
    w, h = SHOP_SIZE
    defs, sky = common.sky_parts(w, h, "#8fd8ff", "#e6f7ff")
    ground = svg.rect(0, h - 200, w, 200, 0, "#f4c27a", None) + "".join(
        svg.rect(x, h - 200, 120, 200, 0, "#eab066", None) for x in range(0, w, 240))
    wall = svg.rect(0, 300, w, h - 500, 0, "#fff4dc", INK, 0) + "".join(
        svg.rect(x, 300, 70, h - 500, 0, "#ffeac2", None) for x in range(0, w, 140))
    awning = ""
    for k, x in enumerate(range(0, w, 120)):
        c = "#ff5d8f" if k % 2 == 0 else "#ffffff"
        awning += svg.path(f"M {x} 230 L {x + 120} 230 L {x + 120} 300 Q {x + 60} 350 {x} 300 Z",
                           c, INK, 5)
    awning += svg.rect(0, 215, w, 22, 0, "#c9184a", INK, 5)
    sign = (svg.rect(1050, 60, 420, 130, 30, "#ffd23f", INK, 8)
            + sign_toys(1260, 125)
            + svg.polyline([(1130, 190), (1130, 215)], INK, 8)
            + svg.polyline([(1390, 190), (1390, 215)], INK, 8))
    window = ""
    for x in (160, 1500, 2150):
        window += (svg.rect(x, 380, 240, 200, 20, "#c8ecff", INK, 7)
                   + svg.polyline([(x + 120, 380), (x + 120, 580)], INK, 5)
                   + svg.polyline([(x, 480), (x + 240, 480)], INK, 5)
                   + svg.star(x + 60, 430, 18, "#ffd23f") + svg.heart(x + 180, 530, 40))
    # The table, seen in the middle of the screen once the shop has scrolled.
    tx0, tx1 = (v - SHOP_LEFT for v in TABLE_SPAN)
    top = h - TABLE_TOP
    table = (svg.rect(tx0 + 40, top, 30, TABLE_TOP - 20, 6, "#a0522d", INK, 6)
             + svg.rect(tx1 - 70, top, 30, TABLE_TOP - 20, 6, "#a0522d", INK, 6)
             + svg.rect(tx0 + 10, top + 30, tx1 - tx0 - 20, 80, 14, "#ffb3c6", INK, 6)
             + "".join(svg.path(f"M {x} {top + 110} Q {x + 40} {top + 150} {x + 80} {top + 110}",
                                "#ffb3c6", INK, 5) for x in range(tx0 + 10, tx1 - 80, 80))
             + svg.rect(tx0, top - 8, tx1 - tx0, 40, 14, "#c8824a", INK, 7))
    return svg.doc(w, h, sky + wall + window + ground + awning + sign + table
                   + common.bunting(w, 330, n=24), defs)


def sign_toys(cx, cy):
    """The shop's sign: a teddy's face, a ball and a little present, so that it reads as a toy
    shop without a word."""
    bear = (svg.circle(cx - 128, cy - 34, 18, "#c68b59", INK, 5)
            + svg.circle(cx - 72, cy - 34, 18, "#c68b59", INK, 5)
            + svg.circle(cx - 100, cy, 44, "#c68b59", INK, 6)
            + svg.ellipse(cx - 100, cy + 16, 20, 14, "#f3d2b3", INK, 4)
            + svg.circle(cx - 116, cy - 10, 6, INK, None) + svg.circle(cx - 84, cy - 10, 6, INK, None)
            + svg.circle(cx - 100, cy + 10, 6, INK, None))
    ball = (svg.circle(cx, cy, 40, "#4cc9f0", INK, 6)
            + svg.path(f"M {cx - 40} {cy} Q {cx} {cy - 24} {cx + 40} {cy}", "none", "#ffffff", 8)
            + svg.path(f"M {cx - 36} {cy + 16} Q {cx} {cy - 6} {cx + 36} {cy + 16}", "none",
                       "#ff5d8f", 8)
            + svg.circle(cx, cy, 40, "none", INK, 6))
    return bear + ball + little_present(cx + 112, cy + 4, 1.5)


def little_present(cx, cy, k=1.0):
    """A small wrapped present, for headers and signs."""
    return svg.group(svg.rect(-26, -8, 52, 30, 4, "#ffd23f", INK, 4)
                     + svg.rect(-30, -18, 60, 14, 4, "#ffb703", INK, 4)
                     + svg.rect(-5, -18, 10, 40, 0, "#4cc9f0", None)
                     + svg.path("M 0 -18 C -18 -34 -26 -22 -12 -16 Z", "#4cc9f0", INK, 3)
                     + svg.path("M 0 -18 C 18 -34 26 -22 12 -16 Z", "#4cc9f0", INK, 3),
                     f"translate({cx},{cy}) scale({k})")


def cloud(scale):
    w, h = int(360 * scale), int(180 * scale)
    s = scale
    body = (svg.circle(110 * s, 110 * s, 60 * s, "#ffffff", INK, 5)
            + svg.circle(190 * s, 80 * s, 75 * s, "#ffffff", INK, 5)
            + svg.circle(265 * s, 115 * s, 55 * s, "#ffffff", INK, 5)
            + svg.rect(70 * s, 110 * s, 230 * s, 55 * s, 27 * s, "#ffffff", None)
            + svg.path(f"M {70 * s} {140 * s} L {300 * s} {140 * s}", "none", "#ffffff", 20 * s)
            + svg.path(f"M {58 * s} {150 * s} Q {60 * s} {167 * s} {90 * s} {167 * s} "
                       f"L {290 * s} {167 * s} Q {318 * s} {165 * s} {318 * s} {135 * s}",
                       "none", INK, 5))
    return svg.doc(w, h, body)


def rack():
    w, h = RACK_SIZE
    out = (svg.rect(10, 10, w - 20, h - 20, 30, "#c8824a", INK, 8)
           + svg.rect(40, 40, w - 80, h - 80, 20, "#ffe8c7", INK, 5))
    for top in RACK_SHELVES:
        y = h - top
        out += svg.rect(20, y, w - 40, 34, 10, "#a0522d", INK, 6)
        out += svg.rect(30, y + 5, w - 60, 8, 4, "#ffffff", None, extra='opacity="0.3"')
    out += svg.rect(150, 0, 240, 58, 20, "#ff5d8f", INK, 6) + little_present(270, 30)
    return svg.doc(w, h, out)


def glow():
    s = 260
    return svg.doc(s, s, (
        '<defs><radialGradient id="g"><stop offset="0" stop-color="#fff27a" stop-opacity="1"/>'
        '<stop offset="0.7" stop-color="#ffd23f" stop-opacity="0.6"/>'
        '<stop offset="1" stop-color="#ffd23f" stop-opacity="0"/></radialGradient></defs>'
        + svg.circle(s / 2, s / 2, s / 2, "url(#g)", None)
        + "".join(svg.star(x, y, 16, "#ffffff") for x, y in ((40, 60), (220, 70), (200, 215)))))


def gift_button(g, size):
    """The gift on the rack: the toy over the shadow of its plate."""
    drawing, extent = gift_toys.toy(g)
    extra = {4: gift_toys.fit(4, gift_toys.music_box), 6: gift_toys.fit(6, gift_toys.sails)}.get(g)
    if extra:
        more = extra(0)[1]
        extent = (min(extent[0], more[0]), max(extent[1], more[1]), min(extent[2], more[2]),
                  max(extent[3], more[3]))
    x0, x1, y0, y1 = extent
    span = max(x1 - x0, y1 - y0)
    k = size * 0.78 / span
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if extra:
        under = extra(0)[0]
        drawing = under + drawing if g == 4 else drawing + under
    toy = svg.group(drawing,
                    f"translate({size / 2},{size * 0.5}) scale({k:.4f},{-k:.4f}) "
                    f"translate({-cx},{-cy})")
    plate = (svg.ellipse(size / 2, size * 0.86, size * 0.4, size * 0.08, "#000000", None,
                         extra='opacity="0.18"'))
    return svg.doc(size, size, plate + toy)


def cart_body():
    """The cart seen from the side: the basket (its top at y 330 of "car-1"), the handle."""
    w, h = 440, 360
    out = svg.path("M 20 20 L 70 20 L 110 90", "none", INK, 12)
    out += svg.path("M 20 20 L 70 20 L 110 90", "none", "#c0c0c0", 7)
    out += svg.polygon([(60, 70), (420, 70), (380, 250), (110, 250)], "#ff5d8f", INK, 8)
    for x in range(110, 400, 45):
        out += svg.polyline([(x, 80), (x - 10 + (x - 110) * 0.05, 245)], "#ffffff", 5)
    out += svg.polyline([(80, 130), (405, 130)], "#ffffff", 5)
    out += svg.polyline([(95, 190), (392, 190)], "#ffffff", 5)
    out += svg.rect(100, 250, 290, 22, 8, "#c0c0c0", INK, 6)
    out += svg.polyline([(130, 272), (130, 310)], INK, 8) + svg.polyline([(360, 272), (360, 310)],
                                                                        INK, 8)
    return svg.doc(w, h, out)


def cart_front():
    """The lower front of the basket, drawn over the gift so that it sits inside."""
    w, h = 330, 110
    out = svg.polygon([(8, 8), (322, 8), (300, 102), (30, 102)], "#ff85b3", INK, 7)
    for x in range(40, 300, 45):
        out += svg.polyline([(x, 14), (x - 4, 96)], "#ffffff", 5)
    return svg.doc(w, h, out)


def wheel():
    s = 90
    return svg.doc(s, s, svg.circle(45, 45, 38, "#444444", INK, 6)
                   + svg.circle(45, 45, 18, "#ffd23f", INK, 5)
                   + svg.polyline([(45, 12), (45, 78)], "#ffffff", 5)
                   + svg.polyline([(12, 45), (78, 45)], "#ffffff", 5))


def box_face(w, h, colour, accent, kind, lid=False):
    out = svg.rect(6, 6, w - 12, h - 12, 12, colour, INK, 7)
    pat = ""
    if kind == "dots":
        pat = "".join(svg.circle(x, y, 8, accent, None, extra='opacity="0.8"')
                      for y in range(24, h - 10, 36) for x in range(24 + (y // 36 % 2) * 18,
                                                                     w - 10, 36))
    elif kind == "stripes":
        pat = "".join(svg.rect(x, 12, 14, h - 24, 0, accent, None, extra='opacity="0.55"')
                      for x in range(24, w - 20, 40))
    else:
        pat = "".join(svg.star(x, y, 11, accent, None)
                      for y in range(28, h - 14, 46) for x in range(28 + (y // 46 % 2) * 22,
                                                                     w - 14, 46))
    out += pat + svg.rect(w / 2 - 18, 6, 36, h - 12, 0, accent, INK, 5)
    if lid:
        out += svg.rect(6, 6, w - 12, h - 12, 12, "none", INK, 7)
    return out


def box_thumb(n):
    colour, accent, kind = BOX_COLOURS[n - 1]
    s = BOX_THUMB
    body = svg.group(box_face(130, 95, colour, accent, kind), "translate(20,62)")
    body += svg.group(box_face(150, 34, svg.shade(colour, 0.85), accent, kind, True),
                      "translate(10,36)")
    body += svg.group(gift_toys.bow(0, 0, 60, accent), "translate(85,36) scale(1,-1)")
    return svg.doc(s, s, body)


def box_back(n):
    colour, accent, kind = BOX_COLOURS[n - 1]
    w, h = BOX_BACK
    inside = svg.shade(colour, 0.6)
    return svg.doc(w, h, svg.rect(6, 6, w - 12, h - 12, 14, inside, INK, 7)
                   + svg.rect(20, 20, w - 40, 60, 10, svg.shade(colour, 0.75), None))


def box_front(n):
    colour, accent, kind = BOX_COLOURS[n - 1]
    w, h = BOX_FRONT
    return svg.doc(w, h, box_face(w, h, colour, accent, kind))


def box_lid(n):
    colour, accent, kind = BOX_COLOURS[n - 1]
    w, h = BOX_LID
    bow = svg.group(gift_toys.bow(0, 0, 70, accent), f"translate({w / 2},30) scale(1,-1)")
    return svg.doc(w, h, svg.group(box_face(w, h - 30, svg.shade(colour, 0.85), accent, kind,
                                            True), "translate(0,30)") + bow)


def cell(colour):
    s = CELL
    return svg.doc(s, s, svg.rect(8, 8, s - 16, s - 16, 36, colour, INK, 6)
                   + svg.rect(20, 20, s - 40, s - 40, 28, "#ffffff", None, extra='opacity="0.6"'))


def option_cell(i):
    s = CELL
    colour = ("#ffd1e3", "#c8f0ff", "#dcffe4")[i - 1]
    return svg.doc(s, s, svg.rect(8, 8, s - 16, s - 16, 36, colour, INK, 6)
                   + svg.rect(20, 20, s - 40, s - 40, 28, "#ffffff", None, extra='opacity="0.6"'))


def box_cell():
    s = BOX_CELL
    return svg.doc(s, s, svg.rect(8, 8, s - 16, s - 16, 40, "#fff4dc", INK, 6))


def selection_frame():
    s = BOX_CELL + 14
    return svg.doc(s, s, svg.rect(7, 7, s - 14, s - 14, 44, "none", "#ff2d55", 12)
                   + svg.star(20, 20, 18, "#ffd23f") + svg.star(s - 20, s - 20, 18, "#ffd23f"))


def strip(colour, title):
    w, h = STRIP_SIZE
    return svg.doc(w, h, svg.rect(6, 6, w - 12, h - 12, 40, colour, INK, 7)
                   + svg.rect(18, 18, w - 36, h - 36, 30, "#ffffff", None, extra='opacity="0.35"'))


def belt():
    w, h = 230, 1080
    out = svg.rect(10, -20, w - 20, h + 40, 30, "#8ecae6", INK, 7)
    out += "".join(svg.rect(24, y, w - 48, 10, 5, "#ffffff", None, extra='opacity="0.4"')
                   for y in range(30, h, 80))
    return svg.doc(w, h, out)


def box_hood():
    """The hood over the top of the box carousel: the boxes ride up into it, out of sight."""
    w, h = BOX_HOOD
    body = (svg.rect(6, -20, w - 12, h + 14, 30, "#ff8fab", INK, 7)
            + svg.rect(20, 10, w - 40, h - 60, 22, "#ffb3c6", None)
            + "".join(svg.star(w / 2 + dx, 110 + dy, 20, "#ffd23f") for dx, dy in
                      ((-50, 0), (50, 40), (-30, 85), (40, 130)))
            + svg.rect(0, h - 40, w, 34, 17, "#c9184a", INK, 6)
            + svg.rect(16, h - 12, w - 32, 10, 5, "#5a1a2c", None))
    return svg.doc(w, h, body)


def lock():
    w, h = LOCK_SIZE
    return svg.doc(w, h, svg.path("M 34 62 L 34 40 Q 34 12 60 12 Q 86 12 86 40 L 86 62",
                                  "none", INK, 16)
                   + svg.path("M 34 62 L 34 40 Q 34 12 60 12 Q 86 12 86 40 L 86 62",
                              "none", "#c0c0c0", 9)
                   + svg.rect(16, 56, 88, 66, 14, "#ffc83d", INK, 7)
                   + svg.circle(60, 82, 10, INK, None) + svg.rect(56, 84, 8, 20, 3, INK, None))


def round_button(colour, sign, pressed=False):
    s = 200
    dy = 4 if pressed else 0
    return svg.doc(s, s, svg.round_base(s, colour, pressed) + sign(100, 100 + dy))


def check(cx, cy):
    return (svg.polyline([(cx - 42, cy), (cx - 12, cy + 32), (cx + 44, cy - 34)], INK, 30)
            + svg.polyline([(cx - 42, cy), (cx - 12, cy + 32), (cx + 44, cy - 34)], "#ffffff",
                           18))


def drive(cx, cy):
    return svg.arrow(cx, cy, 110, 1)


def backdrop():
    w, h = 1920, 1080
    out = svg.rect(0, 0, w, h, 0, "#fff0f6", None)
    out += "".join(svg.rect(0, y, w, 40, 0, "#ffe0ee", None) for y in range(0, h, 80))
    out += svg.ellipse(620, 900, 560, 110, "#ffd1e3", INK, 7)
    out += common.confetti(1500, h, 40, seed=11)
    return svg.doc(w, h, out)


def pictures():
    out = {
        f"{FOLDER}/shop.png": shop(),
        f"{FOLDER}/cloud_1.png": cloud(1.0),
        f"{FOLDER}/cloud_2.png": cloud(0.8),
        f"{FOLDER}/rack.png": rack(),
        f"{FOLDER}/shade.png": glow(),
        f"{FOLDER}/car.png": cart_body(),
        f"{FOLDER}/car_front.png": cart_front(),
        f"{FOLDER}/wheel.png": wheel(),
        f"{FOLDER}/boxCell.png": box_cell(),
        f"{FOLDER}/redK.png": selection_frame(),
        f"{FOLDER}/belt.png": belt(),
        f"{FOLDER}/boxHood.png": box_hood(),
        f"{FOLDER}/lock.png": lock(),
        f"{FOLDER}/bg_2.png": backdrop(),
        f"{FOLDER}/sureBtn.png": round_button("#57cc57", check),
        f"{FOLDER}/sureBtn_2.png": round_button("#57cc57", check, True),
        f"{FOLDER}/skipBtn.png": round_button("#ffb703", drive),
        f"{FOLDER}/skipBtn_2.png": round_button("#ffb703", drive, True),
    }
    for i in range(1, 4):
        out[f"{FOLDER}/cell_{i}.png"] = option_cell(i)
    for p, (colour, title) in enumerate((("#ffb3c6", "a"), ("#a0e4ff", "b"), ("#b5f5c3", "c")),
                                        start=1):
        out[f"{FOLDER}/strip_{p}.png"] = strip(colour, title)
    for g in range(1, 7):
        size = GIFT_BUTTON if g != 4 else int(GIFT_BUTTON * 1.25)
        out[f"{FOLDER}/gift_{g}.png"] = gift_button(g, size)
    for n in range(1, 7):
        out[f"{FOLDER}/giftBox{n}.png"] = box_thumb(n)
        out[f"{FOLDER}/giftBox{n}_1.png"] = box_back(n)
        out[f"{FOLDER}/giftBox{n}_2.png"] = box_front(n)
        out[f"{FOLDER}/giftBox{n}_3.png"] = box_lid(n)
    return out
