"""The birthday party: the room, the table with its four spots, the wallpapers, the balloon
bunches, the dishes on their conveyor, the cake's plates, tiers, decorations and boxes, the
candles, and the panels and buttons of the level.

The cake's layers are drawn in scene coordinates around the cake's middle (x = 0), because the
game drops each layer to a fixed height of its own: a picture's centre lands on that height and
the drawing inside is placed so that the layers stack into one cake. `party_layout.py` in
scenes/ reads the same numbers.
"""

from assetkit import svg
from assetkit.svg import INK

from . import common

F = "Image/BirthdayParth"
C = f"{F}/cake"

# --- the cake: where each layer's picture stands and what it holds ------------------------
# (picture width, picture height, the height the game drops the picture's centre to)
PLATE = (660, 300, 295)
CAKE_DOWN = (600, 620, 180)
CAKE_UP = (480, 540, 365)
DECORATE = (480, 280, 560)
CAKE_BOX = (700, 600, 400)
BOX_HALF_WIDTH = 215
PLATE_TOP = 232          # the plate's face
DOWN_BOTTOM, DOWN_TOP = 240, 420
UP_TOP = {1: 567, 2: 567, 3: 552}  # the third top is lower, and its decoration lands lower too
UP_RX, UP_RY = 205, 58
# The bottom tier fits inside the cake box (430 wide), and at x = 1280 it stays clear of the
# child's hand at x = 960 + 106; the top tier keeps its width for the candles' places.
DOWN_RX, DOWN_RY = 212, 58

PLATE_COLOURS = {1: ("#e8f4ff", "#7fb8ff"), 2: ("#ffe08a", "#e0a800"), 3: ("#ffc2dc", "#ff6fa8")}
DOWN_COLOURS = {1: ("#8d5a3b", "#fff4e0"), 2: ("#ff8fb8", "#ffffff"), 3: ("#ffe38a", "#5ab8ff")}
UP_COLOURS = {1: ("#fff8ee", "#ff85b3"), 2: ("#a8f0c8", "#ffffff"), 3: ("#d2b8ff", "#ffe066")}
BOX_COLOURS = {1: ("#ff8fb8", "#ffd23f"), 2: ("#6ec6ff", "#ffffff"), 3: ("#8be08a", "#ff6f61")}

FOOD_NAMES = {1: "cupcakes", 2: "fruit salad", 3: "cookies", 4: "pizza", 5: "ice cream",
              6: "lemonade"}
FOOD_SIZE = (260, 200)
OPTION_SIZE = (376, 292)
DISH_TRAY = (240, 150)
DISH_RAIL_Y = 56  # where the rail crosses a dish's picture (y down from its top)
CONVEYOR_SIZE = (2200, 40)
PANEL_SIZE = (1531, 345)
CAKE_PANEL_SIZE = (300, 820)
CAKE_BUTTON = 220
SPOT_SIZE = (250, 170)
WALL_SIZE = (1920, 830)
ROLL_SIZE = (400, 300)
BUNCH_WHOLE = (360, 470)
BUNCH_PART = (240, 300)
CANDLE_SIZE = (20, 84)
CANDLE_COLOURS = {1: "#ff5d8f", 2: "#4cc9f0", 3: "#ffd23f", 4: "#80ed99", 5: "#b388eb"}
BALLOON_COLOURS = {1: ("#ff4d4d", "#ffd23f", "#4c9bff"), 2: ("#ff6fa8", "#c77dff", "#ff9ecb"),
                   3: ("#ffb703", "#4cc9f0", "#80ed99")}


class Canvas:
    """Draws in scene coordinates (y up) onto a picture whose centre stands at (0, centre_y)."""

    def __init__(self, w, h, centre_y):
        self.w, self.h, self.cy = w, h, centre_y

    def x(self, sx):
        return self.w / 2 + sx

    def y(self, sy):
        return self.h / 2 + self.cy - sy


def tier(cv, rx, ry, bottom, top, side, trim):
    """A round tier seen a little from above: its side, its top face and a band of trim."""
    x0, x1 = cv.x(-rx), cv.x(rx)
    yb, yt = cv.y(bottom), cv.y(top)
    body = svg.path(f"M {x0} {yt} L {x0} {yb} A {rx} {ry} 0 0 0 {x1} {yb} L {x1} {yt} Z", side)
    shine = svg.rect(x0 + rx * 0.18, yt + 10, rx * 0.14, yb - yt - 10, 8, "#ffffff", None,
                     extra='opacity="0.3"')
    band = svg.path(f"M {x0} {(yt + yb) / 2} A {rx} {ry} 0 0 0 {x1} {(yt + yb) / 2}", "none",
                    trim, 14)
    face = svg.ellipse(cv.x(0), yt, rx, ry, svg.shade(side, 1.25))
    return body + shine + band + face


def plate_picture(n):
    w, h, at = PLATE
    cv = Canvas(w, h, at)
    face, rim = PLATE_COLOURS[n]
    out = ""
    if n == 3:  # a cake stand with a foot
        out += svg.path(f"M {cv.x(-60)} {cv.y(200)} L {cv.x(-90)} {cv.y(158)} L {cv.x(90)} "
                        f"{cv.y(158)} L {cv.x(60)} {cv.y(200)} Z", rim)
    out += svg.ellipse(cv.x(0), cv.y(PLATE_TOP - 14), 300, 62, rim)
    out += svg.ellipse(cv.x(0), cv.y(PLATE_TOP), 300, 62, face)
    out += svg.ellipse(cv.x(0), cv.y(PLATE_TOP + 4), 226, 42, svg.shade(face, 0.93), rim, 4)
    if n == 2:  # a gold plate with beads round its edge
        out += "".join(svg.circle(cv.x(286 * c), cv.y(PLATE_TOP) + 56 * s, 7, "#fff1b8", INK, 2)
                       for c, s in ((-0.9, 0.42), (-0.6, 0.78), (-0.3, 0.94), (0, 1),
                                    (0.3, 0.94), (0.6, 0.78), (0.9, 0.42)))
    return svg.doc(w, h, out)


def cake_down_picture(n):
    w, h, at = CAKE_DOWN
    cv = Canvas(w, h, at)
    side, trim = DOWN_COLOURS[n]
    out = tier(cv, DOWN_RX, DOWN_RY, DOWN_BOTTOM, DOWN_TOP, side, trim)
    if n == 1:  # cream dripping over the chocolate
        out += "".join(svg.path(
            f"M {cv.x(x - 18)} {cv.y(DOWN_TOP - 8)} q 18 {40 + 10 * (i % 3)} 36 0", trim, INK, 4)
            for i, x in enumerate(range(-160, 180, 80)))
    elif n == 2:  # white dots on pink
        out += "".join(svg.circle(cv.x(x), cv.y(y), 10, trim, INK, 3)
                       for x in range(-165, 180, 66) for y in (290, 360))
    else:  # vanilla with blue stripes
        out += "".join(svg.rect(cv.x(x), cv.y(DOWN_TOP - 20), 16, DOWN_TOP - DOWN_BOTTOM - 20, 8,
                                trim, INK, 3) for x in range(-170, 180, 56))
    return svg.doc(w, h, out)


def cake_up_picture(n):
    w, h, at = CAKE_UP
    cv = Canvas(w, h, at)
    side, trim = UP_COLOURS[n]
    top = UP_TOP[n]
    out = tier(cv, UP_RX, UP_RY, DOWN_TOP, top, side, trim)
    out += "".join(svg.circle(cv.x(x), cv.y(DOWN_TOP) + 44 * (1 - (x / UP_RX) ** 2) ** 0.5, 13,
                              trim, INK, 3) for x in range(-180, 200, 45))
    if n == 3:  # stars on the lilac top
        out += "".join(svg.star(cv.x(x), cv.y((DOWN_TOP + top) / 2), 18, trim)
                       for x in (-120, -40, 40, 120))
    return svg.doc(w, h, out)


def decorate_picture(n):
    w, h, at = DECORATE
    cv = Canvas(w, h, at)
    rim = at + 7  # the top face of the first two tops; the third top is 15 lower, as is its drop
    out = ""
    pts = [(-180, 0.0), (-120, 0.75), (-60, 0.95), (0, 1.0), (60, 0.95), (120, 0.75), (180, 0.0)]
    if n == 1:  # strawberries round the front of the rim, cream behind
        out += "".join(svg.circle(cv.x(x * 0.8), cv.y(rim + 40 * f), 16, "#ffffff", INK, 3)
                       for x, f in pts)
        out += "".join(svg.path(
            f"M {cv.x(x) - 16} {cv.y(rim - 48 * f) - 10} q 16 44 32 0 q -16 -16 -32 0 Z",
            "#ff4d4d", INK, 4) + svg.path(
            f"M {cv.x(x) - 12} {cv.y(rim - 48 * f) - 12} l 12 -12 l 12 12", "#5cc85c", INK, 3)
            for x, f in pts)
    elif n == 2:  # sugar flowers
        for x, f in pts:
            cx, cy = cv.x(x), cv.y(rim - 44 * f)
            out += "".join(svg.circle(cx + dx, cy + dy, 11, "#ff9ecb", INK, 3)
                           for dx, dy in ((0, -12), (12, 0), (0, 12), (-12, 0)))
            out += svg.circle(cx, cy, 8, "#ffd23f", INK, 3)
    else:  # sprinkles and a big star on a stick
        colours = ("#ff5d8f", "#4cc9f0", "#ffd23f", "#80ed99", "#b388eb")
        out += "".join(svg.rect(cv.x(x) + 5 * (i % 3), cv.y(rim - 40 * f) - 6 + 9 * (i % 2), 18,
                                7, 3, colours[i % 5], INK, 2) for i, (x, f) in enumerate(pts))
        out += svg.polyline([(cv.x(150), cv.y(rim)), (cv.x(150), cv.y(rim + 90))], INK, 6)
        out += svg.star(cv.x(150), cv.y(rim + 100), 36, "#ffd23f")
    return svg.doc(w, h, out)


def cake_box_picture(n):
    w, h, at = CAKE_BOX
    cv = Canvas(w, h, at)
    face, ribbon = BOX_COLOURS[n]
    # 430 wide: at x = 1280 its left edge stays clear of the child's hand at x = 960 + 91.
    half = BOX_HALF_WIDTH
    x0 = cv.x(-half)
    out = svg.rect(x0, cv.y(640), 2 * half, 500, 18, face)
    out += svg.rect(x0 - 14, cv.y(660), 2 * half + 28, 80, 16, svg.shade(face, 0.85))
    out += svg.rect(cv.x(-30), cv.y(660), 60, 520, 0, ribbon)
    out += svg.rect(x0, cv.y(420), 2 * half, 60, 0, ribbon)
    bow_y = cv.y(665)
    out += svg.path(f"M {cv.x(0)} {bow_y} C {cv.x(-150)} {bow_y - 90} {cv.x(-150)} {bow_y + 30} "
                    f"{cv.x(0)} {bow_y} Z", ribbon)
    out += svg.path(f"M {cv.x(0)} {bow_y} C {cv.x(150)} {bow_y - 90} {cv.x(150)} {bow_y + 30} "
                    f"{cv.x(0)} {bow_y} Z", ribbon)
    out += svg.circle(cv.x(0), bow_y, 20, svg.shade(ribbon, 0.85))
    if n == 2:
        out += "".join(svg.star(cv.x(x), cv.y(y), 26, "#ffffff") for x, y in
                       ((-130, 540), (130, 540), (-130, 260), (130, 260)))
    elif n == 3:
        out += "".join(svg.circle(cv.x(x), cv.y(y), 16, "#ffffff", INK, 3) for x in
                       (-160, -90, 90, 160) for y in (230, 330, 530))
    else:
        out += "".join(svg.heart(cv.x(x), cv.y(y), 50, "#ffffff") for x, y in
                       ((-125, 540), (125, 540), (-125, 260), (125, 260)))
    return svg.doc(w, h, out)


def icon_button(inner_svg, size_of_inner, colour, number, pressed=False):
    """A cake panel's option: a round card holding a small copy of the layer and its number."""
    s = CAKE_BUTTON
    iw, ih = size_of_inner
    k = min((s - 60) / iw, (s - 60) / ih)
    dy = 4 if pressed else 0
    inner = inner_svg.split(">", 1)[1].rsplit("</svg>", 1)[0]
    body = (svg.round_base(s, colour, pressed)
            + svg.group(inner, f"translate({s / 2 - iw * k / 2:.1f},{s / 2 - ih * k / 2 + dy:.1f})"
                               f" scale({k:.4f})"))
    return svg.doc(s, s, body)


def header_plate(cx, cy):
    return svg.ellipse(cx, cy + 4, 44, 13, "#ffffff", INK, 4) + svg.ellipse(cx, cy + 2, 30, 7, "#dfe9ff", None)


def header_cake_down(cx, cy):
    return (svg.rect(cx - 40, cy - 12, 80, 30, 8, "#a0522d", INK, 4)
            + svg.path(f"M {cx - 40} {cy - 4} Q {cx} {cy + 6} {cx + 40} {cy - 4}", "none", "#ffb3c6", 5))


def header_cake_up(cx, cy):
    return (svg.rect(cx - 44, cy + 4, 88, 16, 6, "#a0522d", INK, 3)
            + svg.rect(cx - 30, cy - 18, 60, 24, 8, "#fff1f6", INK, 4))


def header_decoration(cx, cy):
    return (svg.rect(cx - 34, cy - 4, 68, 24, 8, "#fff1f6", INK, 4)
            + "".join(svg.circle(cx + dx, cy - 8, 8, c, INK, 3)
                      for dx, c in ((-22, "#ff5d8f"), (0, "#ffd23f"), (22, "#4cc9f0"))))


def header_box(cx, cy):
    return (svg.rect(cx - 30, cy - 10, 60, 32, 5, "#ff85b3", INK, 4)
            + svg.rect(cx - 34, cy - 20, 68, 14, 4, "#ff5d8f", INK, 4)
            + svg.rect(cx - 5, cy - 20, 10, 42, 0, "#ffd23f", None)
            + svg.circle(cx, cy - 22, 7, "#ffd23f", INK, 3))


def cake_panel(colour, header):
    """A cake panel: its colour, and in its header a picture of what the step adds."""
    w, h = CAKE_PANEL_SIZE
    body = (svg.drop_shadow(10, 10, w - 20, h - 20, 40)
            + svg.rect(10, 10, w - 20, h - 28, 40, colour, INK, 8)
            + svg.rect(30, 22, w - 60, 52, 26, svg.shade(colour, 0.8), INK, 5)
            + header(w / 2, 46))
    return svg.doc(w, h, body)


def red_frame():
    s = CAKE_BUTTON + 16
    return svg.doc(s, s, svg.circle(s / 2, s / 2, s / 2 - 8, "none", "#ff2d2d", 12))


def padlock(size=80):
    s = size
    body = (svg.path(f"M {s * 0.3} {s * 0.45} V {s * 0.3} a {s * 0.2} {s * 0.2} 0 0 1 {s * 0.4} 0 "
                     f"V {s * 0.45}", "none", INK, s * 0.1)
            + svg.rect(s * 0.15, s * 0.42, s * 0.7, s * 0.5, s * 0.1, "#ffc83d", INK, s * 0.06)
            + svg.circle(s / 2, s * 0.64, s * 0.07, INK, None))
    return svg.doc(s, s, body)


def sure_button(pressed=False):
    s = 200
    dy = 4 if pressed else 0
    tick = svg.polyline([(58, 104 + dy), (88, 136 + dy), (146, 72 + dy)], "#ffffff", 22)
    return svg.doc(s, s, svg.round_base(s, "#3cc36b", pressed) + tick)


def blow_button(pressed=False):
    """What to do, without words: a face with puffed cheeks blowing at a candle whose flame
    bends away."""
    s = 160
    dy = 4 if pressed else 0
    face = (svg.circle(52, 80 + dy, 30, "#ffd9b8", INK, 4)
            + svg.circle(36, 88 + dy, 8, "#ff99ac", None) + svg.circle(60, 90 + dy, 9, "#ff99ac", None)
            + svg.circle(42, 72 + dy, 4, INK, None) + svg.circle(58, 72 + dy, 4, INK, None)
            + svg.circle(74, 86 + dy, 7, "#b3243d", INK, 3))
    puff = "".join(svg.path(f"M 86 {y + dy} q 12 -5 22 0", "none", "#ffffff", 5)
                   for y in (78, 88, 98))
    candle = (svg.rect(114, 86 + dy, 16, 40, 4, "#ff5d8f", INK, 3)
              + svg.polyline([(122, 86 + dy), (122, 78 + dy)], INK, 3)
              + svg.path(f"M 122 {78 + dy} Q 128 {70 + dy} 140 {66 + dy} Q 132 {76 + dy} 122 {78 + dy} Z",
                         "#ffb703", INK, 2))
    return svg.doc(s, s, svg.round_base(s, "#4c9bff", pressed) + face + puff + candle)


def room():
    w, h = 1920, 1080
    wall = svg.rect(0, 0, w, h - 260, 0, "#fff3d6", None)
    dots = "".join(svg.circle(x, y, 6, "#ffe3a3", None)
                   for x in range(60, w, 120) for y in range(60, h - 300, 120))
    floor = svg.rect(0, h - 260, w, 260, 0, "#e8a766", None) + "".join(
        svg.rect(x, h - 260, 4, 260, 0, "#cf8c4d", None) for x in range(0, w, 150))
    skirting = svg.rect(0, h - 272, w, 24, 0, "#ffffff", INK, 4)
    window = (svg.rect(1420, 160, 360, 300, 16, "#bfe9ff", INK, 8)
              + svg.polyline([(1600, 160), (1600, 460)], INK, 6)
              + svg.polyline([(1420, 310), (1780, 310)], INK, 6))
    return svg.doc(w, h, wall + dots + floor + skirting + window + common.bunting(w, 16))


def table():
    w, h = 1880, 330
    top = svg.rect(10, 10, w - 20, 150, 30, "#fff7ef", INK, 8)
    cloth = svg.path(f"M 10 140 L {w - 10} 140 L {w - 30} {h - 14} L 30 {h - 14} Z", "#ff9ecb")
    scallops = "".join(svg.circle(x, h - 14, 22, "#ffffff", INK, 4) for x in range(40, w - 20, 60))
    checks = "".join(svg.rect(x, 150, 30, h - 170, 0, "#ffb8d8", None) for x in range(40, w, 90))
    return svg.doc(w, h, cloth + checks + scallops + top)


def wallpaper(n):
    w, h = WALL_SIZE
    if n == 1:  # yellow with balloons printed on it
        body = svg.rect(0, 0, w, h, 0, "#fff0a8", None) + "".join(
            svg.ellipse(x + (60 if (y // 160) % 2 else 0), y, 26, 32, c, INK, 3)
            for i, (x, y, c) in enumerate(
                (x, y, ("#ff8fb8", "#6ec6ff", "#8be08a")[(x // 160 + y // 160) % 3])
                for x in range(80, w, 160) for y in range(80, h, 160)))
    elif n == 2:  # a night-blue party wall for the neon lights
        body = svg.rect(0, 0, w, h, 0, "#3a3f8f", None) + "".join(
            svg.star(x, y, 10, "#fff1a8", None) for x in range(70, w, 210)
            for y in range(200, h, 170))
    else:  # pink stripes with a band of stars that twinkle
        body = svg.rect(0, 0, w, h, 0, "#ffd6e8", None) + "".join(
            svg.rect(x, 0, 50, h, 0, "#ffc0dc", None) for x in range(0, w, 100))
    return svg.doc(w, h, body)


def wallpaper_stars():
    w, h = WALL_SIZE
    return svg.doc(w, h, "".join(svg.star(x, y, 22, "#ffe066") for x in range(90, w, 180)
                                 for y in (120, 330, 540)))


def neon_bulbs(colours):
    w, h = 1800, 80
    line = svg.path(f"M 0 20 Q {w / 4} 60 {w / 2} 20 Q {w * 3 / 4} 60 {w} 20", "none", INK, 4)
    bulbs = "".join(svg.ellipse(x, 34 + 14 * ((x // 100) % 2), 14, 20, colours[i % len(colours)],
                                INK, 3) for i, x in enumerate(range(50, w, 100)))
    return svg.doc(w, h, line + bulbs)


def neon_sign():
    w, h = 1000, 160
    glow = "#fffbe0"
    cake = (svg.rect(w / 2 - 70, 78, 140, 50, 10, "none", glow, 8)
            + svg.rect(w / 2 - 46, 44, 92, 34, 8, "none", glow, 8)
            + "".join(svg.polyline([(w / 2 + dx, 20), (w / 2 + dx, 40)], "#ffe066", 8)
                      for dx in (-24, 0, 24)))
    hearts = "".join(svg.heart(x, 80, 90, "none", "#3ff0ff", 8) for x in (230, w - 230))
    stars = "".join(svg.star(x, 80, 34, "none", "#9dff5c", 7) for x in (90, 370, w - 370, w - 90))
    return svg.doc(w, h, svg.rect(8, 8, w - 16, h - 16, 60, "#ff3fa4", "#ffe9f7", 10)
                   + cake + hearts + stars)


def roll(n):
    """The wallpaper carried by the finger: a sample sheet of the pattern with a curled edge."""
    w, h = ROLL_SIZE
    inner = wallpaper(n).split(">", 1)[1].rsplit("</svg>", 1)[0]
    clip = (f'<clipPath id="roll{n}"><rect x="20" y="20" width="{w - 60}" height="{h - 40}" '
            f'rx="16"/></clipPath>')
    body = (svg.drop_shadow(20, 20, w - 60, h - 40, 16)
            + svg.group(svg.group(inner, "translate(20,20) scale(0.25)"),
                        extra=f'clip-path="url(#roll{n})"')
            + svg.rect(20, 20, w - 60, h - 40, 16, "none", INK, 6)
            + svg.rect(w - 52, 14, 36, h - 28, 18, "#ffffff", INK, 6))
    return svg.doc(w, h, body, clip)


def balloon(colour, r=60, string=140):
    w, h = int(r * 2 + 20), int(r * 2.4 + string + 20)
    cx = w / 2
    body = (svg.path(f"M {cx} {r * 2.4 + 10} q 22 {string / 3} -6 {string * 2 / 3} "
                     f"q -14 {string / 6} 6 {string / 3}", "none", INK, 3)
            + svg.ellipse(cx, r * 1.2 + 10, r, r * 1.2, colour)
            + svg.polygon([(cx - 9, r * 2.4 + 18), (cx, r * 2.4 + 6), (cx + 9, r * 2.4 + 18)],
                          svg.shade(colour, 0.8), INK, 3)
            + svg.ellipse(cx - r * 0.35, r * 0.7 + 10, r * 0.18, r * 0.3, "#ffffff", None,
                          extra='opacity="0.6"'))
    return svg.doc(w, h, body)


def heart_balloon(colour, size=150, string=140):
    w, h = size + 20, int(size + string + 20)
    cx = w / 2
    return svg.doc(w, h, svg.path(f"M {cx} {size * 0.9} q 22 {string / 3} -6 {string * 2 / 3} "
                                  f"q -14 {string / 6} 6 {string / 3}", "none", INK, 3)
                   + svg.heart(cx, size * 0.5, size * 1.3, colour, INK, 6))


def star_balloon(colour, size=90, string=140):
    w, h = size * 2 + 20, size * 2 + string + 20
    cx = w / 2
    return svg.doc(w, h, svg.path(f"M {cx} {size * 1.8} q 22 {string / 3} -6 {string * 2 / 3} "
                                  f"q -14 {string / 6} 6 {string / 3}", "none", INK, 3)
                   + svg.star(cx, size + 10, size, colour, INK, 6))


def bunch_balloon(n, k):
    colours = BALLOON_COLOURS[n]
    if n == 1:
        return balloon(colours[k - 1], 62)
    if n == 2:
        return heart_balloon(colours[k - 1], 150)
    return star_balloon(colours[k - 1], 70 if k < 3 else 110)


def bunch_picture(n, size, strings):
    """The balloon bunch as one picture: in the panel (no strings) or carried (with strings)."""
    w, h = size
    colours = BALLOON_COLOURS[n]
    out = ""
    # The top balloon sits low enough that the tallest shape (the round balloon, 1.2 times as
    # high as wide) keeps its top inside the picture.
    spots = ((w * 0.3, h * 0.3), (w * 0.7, h * 0.28), (w * 0.5, max(h * 0.17, w * 0.24 + 10)))
    knot = (w / 2, h - 30)
    if strings:
        out += "".join(svg.polyline([(x, y + 40), knot], INK, 3) for x, y in spots)
        out += svg.path(f"M {knot[0]} {knot[1]} l -18 22 l 36 0 Z", "#ffd23f", INK, 3)
    for (x, y), c in zip(spots, colours):
        r = w * 0.2
        if n == 1:
            out += svg.ellipse(x, y, r, r * 1.2, c)
        elif n == 2:
            out += svg.heart(x, y, r * 2.2, c, INK, 6)
        else:
            out += svg.star(x, y, r * 1.1, c, INK, 6)
    return svg.doc(w, h, out)


def option_card(colour="#fffaf0"):
    w, h = OPTION_SIZE
    return svg.doc(w, h, svg.drop_shadow(12, 12, w - 24, h - 24, 30)
                   + svg.rect(12, 12, w - 24, h - 30, 30, colour, INK, 6))


def room_panel(colour):
    w, h = PANEL_SIZE
    return svg.doc(w, h, svg.drop_shadow(8, 8, w - 16, h - 16, 50)
                   + svg.rect(8, 8, w - 16, h - 24, 50, colour, INK, 8))


def conveyor():
    """The dishes' conveyor: a rail across the top of the room from which the trays hang, so
    that nothing but the passing trays comes near the child's head."""
    w, h = CONVEYOR_SIZE
    rail = svg.rect(4, 10, w - 8, 20, 10, "#b8bdd6", INK, 5)
    bolts = "".join(svg.circle(x, 20, 5, "#ffffff", INK, 2) for x in range(40, w, 80))
    return svg.doc(w, h, rail + bolts)


def dish_tray(colour="#fffaf0"):
    """A dish's option on the conveyor: a small tray in the middle of the option's box, hung
    from the rail by two hooks."""
    w, h = OPTION_SIZE
    tw, th = DISH_TRAY
    x0, y0 = (w - tw) / 2, (h - th) / 2
    hooks = "".join(svg.polyline([(x, y0 + 4), (x, DISH_RAIL_Y)], INK, 5)
                    + svg.circle(x, DISH_RAIL_Y, 7, "#ffd23f", INK, 3)
                    for x in (x0 + 40, x0 + tw - 40))
    return svg.doc(w, h, hooks + svg.drop_shadow(x0, y0, tw, th, 26, 6)
                   + svg.rect(x0, y0, tw, th, 26, colour, INK, 6))


def food(n):
    w, h = FOOD_SIZE
    plate = svg.ellipse(w / 2, h - 50, 120, 34, "#ffffff") + svg.ellipse(
        w / 2, h - 52, 90, 22, "#f0f0f5", None)
    if n == 1:  # cupcakes
        art = "".join(svg.path(f"M {x - 34} 110 L {x - 24} 150 L {x + 24} 150 L {x + 34} 110 Z",
                               "#ffb3c6") + svg.circle(x, 92, 36, c) + svg.circle(x, 56, 9,
                                                                                   "#ff3b3b")
                      for x, c in ((80, "#fff1f6"), (180, "#c9f0ff")))
    elif n == 2:  # fruit salad
        art = (svg.path(f"M 50 90 Q {w / 2} 190 210 90 Z", "#e8f6ff")
               + "".join(svg.circle(x, y, 18, c) for x, y, c in
                         ((90, 86, "#ff4d4d"), (130, 76, "#ffd23f"), (170, 88, "#80ed99"),
                          (110, 104, "#ff9f1c"), (150, 104, "#b388eb"))))
    elif n == 3:  # cookies
        art = "".join(svg.circle(x, y, 40, "#e0a458") + "".join(
            svg.circle(x + dx, y + dy, 6, "#5a3620", None) for dx, dy in
            ((-14, -10), (12, -16), (4, 12), (-16, 14))) for x, y in ((90, 110), (170, 100),
                                                                     (130, 70)))
    elif n == 4:  # pizza
        art = (svg.polygon([(50, 130), (210, 130), (130, 30)], "#ffd166")
               + svg.path("M 50 130 Q 130 160 210 130", "#d98a3a", INK, 6)
               + "".join(svg.circle(x, y, 12, "#e63946") for x, y in
                         ((110, 100), (150, 104), (130, 70))))
    elif n == 5:  # ice cream
        art = (svg.polygon([(100, 90), (160, 90), (130, 160)], "#e0a458")
               + svg.circle(112, 78, 30, "#ff9ecb") + svg.circle(150, 78, 30, "#c9f0ff")
               + svg.circle(130, 48, 28, "#fff1b8") + svg.circle(132, 20, 8, "#ff3b3b"))
    else:  # lemonade
        art = (svg.path("M 90 40 L 170 40 L 160 150 L 100 150 Z", "#fff59e")
               + svg.rect(94, 40, 72, 20, 4, "#ffffff", INK, 4)
               + svg.circle(168, 48, 22, "#ffe066") + svg.polyline([(140, 20), (125, 120)], "#ff5d8f", 8))
    return svg.doc(w, h, plate + art)


def spot():
    w, h = SPOT_SIZE
    return svg.doc(w, h, svg.ellipse(w / 2, h / 2, w / 2 - 8, h / 2 - 8, "#ffffff", "#7a7a7a", 6,
                                     extra='fill-opacity="0.55" stroke-dasharray="18 12"'))


def target(w, h, icon):
    return svg.doc(w, h, svg.rect(8, 8, w - 16, h - 16, 40, "#ffffff", "#7a7a7a", 8,
                                  extra='fill-opacity="0.45" stroke-dasharray="30 18"') + icon)


def candle(n):
    w, h = CANDLE_SIZE
    colour = CANDLE_COLOURS[n]
    body = svg.rect(2, 14, w - 4, h - 16, 5, colour, INK, 3) + "".join(
        svg.polyline([(3, y), (w - 3, y - 8)], "#ffffff", 3) for y in range(30, h, 16))
    wick = svg.polyline([(w / 2, 2), (w / 2, 14)], INK, 3)
    return svg.doc(w, h, body + wick)


def launcher(mirror):
    """A party popper cone pointing up into the room; its mouth is where the shot leaves."""
    w, h = 440, 330
    mx = 95 if mirror else 345  # the mouth, as the salvo fires from it
    my = h - 165
    base = (mx + (-60 if mirror else 60), h - 20)
    cone = svg.polygon([(mx - 40, my), (mx + 40, my), base], "#ff5d8f")
    stripes = svg.polyline([(mx - 20, my + 40), (mx + 24, my + 30)], "#ffd23f", 8)
    return svg.doc(w, h, cone + stripes + svg.ellipse(mx, my, 40, 12, "#ffd23f"))


def pictures() -> dict[str, str]:
    out = {f"{F}/bg.png": room(), f"{F}/table.png": table(), f"{F}/lock.png": padlock(),
           f"{F}/option_card.png": option_card(), f"{F}/conveyor.png": conveyor(),
           f"{F}/dish_tray.png": dish_tray(),
           f"{F}/wallpaperPanel.png": room_panel("#ffd6a5"),
           f"{F}/balloonPanel.png": room_panel("#bde0fe"),
           f"{F}/foodLocation.png": spot(),
           f"{F}/wallpaperTarget.png": target(640, 440, svg.text(320, 220, "?", 120, "#ffffff")),
           f"{F}/balloonTarget.png": target(440, 520, svg.text(220, 260, "?", 120, "#ffffff")),
           f"{F}/blowOutBtn.png": blow_button(), f"{F}/blowOutBtn_2.png": blow_button(True),
           f"{F}/wallpaper_3_stars.png": wallpaper_stars(),
           f"{F}/neon_1.png": neon_bulbs(("#ff3fa4", "#ffe066")),
           f"{F}/neon_2.png": neon_bulbs(("#3ff0ff", "#9dff5c")),
           f"{F}/neon_3.png": neon_sign(),
           f"{F}/salvo_1.png": launcher(False), f"{F}/salvo_2.png": launcher(True),
           f"{C}/sure_btn.png": sure_button(), f"{C}/sure_btn_2.png": sure_button(True),
           f"{C}/redK.png": red_frame()}
    for n in range(1, 4):
        out[f"{F}/wallpaper_{n}.png"] = wallpaper(n)
        out[f"{F}/wallpaperRoll_{n}.png"] = roll(n)
        out[f"{F}/qiqiu_whole_{n}.png"] = bunch_picture(n, BUNCH_WHOLE, True)
        out[f"{F}/qiqiu_part_{n}.png"] = bunch_picture(n, BUNCH_PART, False)
        for k in range(1, 4):
            out[f"{F}/balloon_{n}_{k}.png"] = bunch_balloon(n, k)
        layers = {"plate": (plate_picture(n), PLATE, "#7fb8ff"),
                  "cakeDown": (cake_down_picture(n), CAKE_DOWN, "#ff9f1c"),
                  "cakeUp": (cake_up_picture(n), CAKE_UP, "#c77dff"),
                  "decorate": (decorate_picture(n), DECORATE, "#ff5d8f"),
                  "cakeBox": (cake_box_picture(n), CAKE_BOX, "#3cc36b")}
        for name, (picture, (w, h, _), colour) in layers.items():
            out[f"{C}/{name}_{n}.png"] = picture
            out[f"{C}/{name}Btn_{n}.png"] = icon_button(picture, (w, h), colour, n)
            out[f"{C}/{name}Btn_{n}_2.png"] = icon_button(picture, (w, h), colour, n, True)
    for n in range(1, 7):
        out[f"{F}/food_{n}.png"] = food(n)
    for n in range(1, 6):
        out[f"{F}/candle_{n}.png"] = candle(n)
    for step, (colour, header) in enumerate((("#7fb8ff", header_plate),
                                             ("#ff9f1c", header_cake_down),
                                             ("#c77dff", header_cake_up),
                                             ("#ff5d8f", header_decoration),
                                             ("#3cc36b", header_box)), start=1):
        out[f"{C}/panel_{step}.png"] = cake_panel(colour, header)
    return out
