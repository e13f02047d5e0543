"""The six gifts of the gift shop and the three wrapping parts of each, with three options per part.

Every piece is drawn in the gift's own coordinates (y up, the origin where the game places the
gift) and its picture is centred on the middle of what it shows, so a sprite placed at that
middle in the gift's scene file lands where it is drawn, and the same picture sits centred in an
option cell of the strip. The gifts are the ones the voices name: 1 flowers, 2 teddy bear,
3 doll, 4 music box, 5 toy train, 6 pinwheel.

The scene module (scenes/gifts.py) takes the node positions from `gift_layout`, which is why the
geometry lives here and not in the scene file.
"""

from __future__ import annotations

from assetkit import svg
from assetkit.svg import INK

FOLDER = "Image/GiveGifts"

# Option colours (main, light) and the ribbon colour of each option.
PAPER = (("#ff85b3", "#ffd1e3"), ("#4cc9f0", "#c8f0ff"), ("#80ed99", "#dcffe4"))
RIBBON = ("#e63946", "#ffc300", "#9d4edd")
PATTERNS = ("dots", "stripes", "stars")


def _f(v: float) -> str:
    return f"{v:.2f}".rstrip("0").rstrip(".")


def d_rect(x0, y0, x1, y1) -> str:
    return f"M {_f(x0)} {_f(y0)} L {_f(x1)} {_f(y0)} L {_f(x1)} {_f(y1)} L {_f(x0)} {_f(y1)} Z"


def d_poly(points) -> str:
    return "M " + " L ".join(f"{_f(x)} {_f(y)}" for x, y in points) + " Z"


def pattern(kind, box, colour) -> str:
    """Dots, stripes or little stars over a box (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = box
    out = ""
    if kind == "dots":
        row = 0
        y = y0 + 14
        while y < y1:
            x = x0 + (20 if row % 2 else 0) + 10
            while x < x1:
                out += svg.circle(x, y, 9, colour, None)
                x += 40
            y += 34
            row += 1
    elif kind == "stripes":
        x = x0 - (y1 - y0)
        while x < x1:
            out += svg.polygon([(x, y0), (x + 18, y0), (x + 18 + (y1 - y0), y1), (x + (y1 - y0), y1)],
                               colour, None)
            x += 46
    else:
        row = 0
        y = y0 + 20
        while y < y1:
            x = x0 + (26 if row % 2 else 0) + 16
            while x < x1:
                out += star(x, y, 13, colour, None)
                x += 52
            y += 44
            row += 1
    return out


_clip = [0]


def patterned(d, box, main, light, kind, stroke_width=7) -> str:
    """A shape filled with a colour and a pattern clipped to it, outlined in ink."""
    _clip[0] += 1
    cid = f"c{_clip[0]}"
    return (f'<defs><clipPath id="{cid}"><path d="{d}"/></clipPath></defs>'
            + svg.path(d, main, None)
            + svg.group(pattern(kind, box, light), extra=f'clip-path="url(#{cid})"')
            + svg.path(d, "none", INK, stroke_width))


def bow(cx, cy, size, colour) -> str:
    """A ribbon bow with two loops, two tails and a knot."""
    s = size / 100
    c2 = svg.shade(colour, 0.75)
    loop_l = (f"M {_f(cx)} {_f(cy)} C {_f(cx - 70 * s)} {_f(cy + 60 * s)} {_f(cx - 95 * s)} "
              f"{_f(cy - 10 * s)} {_f(cx - 60 * s)} {_f(cy - 25 * s)} Z")
    loop_r = (f"M {_f(cx)} {_f(cy)} C {_f(cx + 70 * s)} {_f(cy + 60 * s)} {_f(cx + 95 * s)} "
              f"{_f(cy - 10 * s)} {_f(cx + 60 * s)} {_f(cy - 25 * s)} Z")
    tails = (svg.polygon([(cx - 8 * s, cy - 5 * s), (cx - 45 * s, cy - 75 * s),
                          (cx - 25 * s, cy - 70 * s), (cx - 20 * s, cy - 85 * s),
                          (cx + 2 * s, cy - 10 * s)], c2, INK, 5)
             + svg.polygon([(cx + 8 * s, cy - 5 * s), (cx + 45 * s, cy - 75 * s),
                            (cx + 25 * s, cy - 70 * s), (cx + 20 * s, cy - 85 * s),
                            (cx - 2 * s, cy - 10 * s)], c2, INK, 5))
    return (tails + svg.path(loop_l, colour, INK, 6) + svg.path(loop_r, colour, INK, 6)
            + svg.ellipse(cx, cy - 2 * s, 17 * s, 15 * s, c2, INK, 6))


def band(x0, x1, y, height, colour) -> str:
    """A straight ribbon band across a wrapping, with a light edge."""
    return (svg.rect(x0, y - height / 2, x1 - x0, height, 4, colour, INK, 6)
            + svg.rect(x0 + 6, y + height / 2 - 9, x1 - x0 - 12, 5, 2, "#ffffff", None,
                       extra='opacity="0.45"'))


def tag(cx, cy, colour, number_mark) -> str:
    """A gift tag on a string, with a heart, a star or a flower on it."""
    body = (svg.path(f"M {_f(cx - 20)} {_f(cy + 45)} Q {_f(cx - 40)} {_f(cy + 75)} {_f(cx - 60)} "
                     f"{_f(cy + 70)}", "none", INK, 4)
            + svg.polygon([(cx - 45, cy + 30), (cx + 35, cy + 50), (cx + 55, cy - 30),
                           (cx - 25, cy - 50), (cx - 60, cy - 5)], "#fffaf0", INK, 6)
            + svg.circle(cx - 40, cy + 18, 6, "#ffffff", INK, 3))
    return body + mark(cx + 2, cy - 2, 26, colour, number_mark)


def mark(cx, cy, r, colour, kind) -> str:
    if kind == 0:
        return svg.group(svg.heart(0, 0, r * 2.2, colour),
                         f"translate({_f(cx)},{_f(cy)}) scale(1,-1)")
    if kind == 1:
        return star(cx, cy, r * 1.1, colour, INK, 5)
    petals = "".join(svg.circle(cx + r * 0.6 * dx, cy + r * 0.6 * dy, r * 0.48, colour, INK, 4)
                     for dx, dy in ((0, 1), (0.95, 0.31), (0.59, -0.81), (-0.59, -0.81),
                                    (-0.95, 0.31)))
    return petals + svg.circle(cx, cy, r * 0.4, "#ffd23f", INK, 4)


def star(cx, cy, r, fill, stroke=INK, width=5) -> str:
    """A five-pointed star pointing up in the gift's coordinates (y up)."""
    return svg.polygon(svg.star_points(cx, cy, r, r * 0.45, turn=90), fill, stroke, width)


def shine(x, y, w, h) -> str:
    return svg.ellipse(x, y, w, h, "#ffffff", None, extra='opacity="0.5"')


# --- the toys -------------------------------------------------------------------------------

def flowers() -> str:
    # The blooms end at y 315: on the finale's stage (the gift at y 325 of 650) they stay in view.
    out = ""
    for x0, x1, top in ((-8, -75, 210), (0, 0, 255), (8, 75, 210)):
        out += svg.path(f"M {x0} -60 Q {(x0 + x1) / 2} {top / 2} {x1} {top}", "none", "#3a9a3a", 12)
    out += svg.ellipse(-45, 130, 30, 13, "#57cc57", INK, 4) + svg.ellipse(45, 115, 30, 13,
                                                                          "#57cc57", INK, 4)
    for cx, cy, c in ((-75, 210, "#ff4d6d"), (0, 255, "#ffd23f"), (75, 210, "#b388eb")):
        out += "".join(svg.circle(cx + 32 * dx, cy + 32 * dy, 28, c, INK, 5)
                       for dx, dy in ((0, 1), (0.95, 0.31), (0.59, -0.81), (-0.59, -0.81),
                                      (-0.95, 0.31)))
        out += svg.circle(cx, cy, 20, "#ff9f1c", INK, 5)
    return out


def teddy() -> str:
    fur, light = "#c68642", "#f1c27d"
    out = (svg.circle(-65, 245, 32, fur, INK, 6) + svg.circle(65, 245, 32, fur, INK, 6)
           + svg.circle(-65, 245, 16, light, None) + svg.circle(65, 245, 16, light, None))
    out += svg.ellipse(-105, -10, 34, 60, fur, INK, 6) + svg.ellipse(105, -10, 34, 60, fur, INK, 6)
    out += svg.ellipse(-55, -110, 45, 34, fur, INK, 6) + svg.ellipse(55, -110, 45, 34, fur, INK, 6)
    out += svg.ellipse(0, -20, 100, 115, fur, INK, 7) + svg.ellipse(0, -40, 62, 72, light, None)
    out += svg.circle(0, 190, 85, fur, INK, 7) + svg.ellipse(0, 165, 38, 28, light, INK, 4)
    out += svg.ellipse(0, 180, 12, 9, INK, None) + svg.circle(-30, 210, 9, INK, None)
    out += svg.circle(30, 210, 9, INK, None)
    out += svg.path("M -14 158 Q 0 148 14 158", "none", INK, 4)
    return out


def doll() -> str:
    out = svg.path("M -75 300 Q -110 160 -80 80 L 80 80 Q 110 160 75 300 Z", "#8b4513", INK, 6)
    out += svg.rect(-14, 95, 28, 40, 8, "#ffd9b8", INK, 5)
    out += svg.path("M -35 110 L 35 110 L 110 -120 L -110 -120 Z", "#ff5d8f", INK, 7)
    out += svg.rect(-45, 60, 90, 16, 8, "#ffffff", INK, 4)
    out += svg.ellipse(-95, 40, 20, 55, "#ffd9b8", INK, 5) + svg.ellipse(95, 40, 20, 55,
                                                                          "#ffd9b8", INK, 5)
    out += svg.rect(-50, -175, 26, 60, 10, "#ffd9b8", INK, 5) + svg.rect(24, -175, 26, 60, 10,
                                                                         "#ffd9b8", INK, 5)
    out += svg.circle(0, 205, 70, "#ffd9b8", INK, 7)
    out += svg.path("M -72 215 Q -60 300 0 285 Q 60 300 72 215 Q 40 250 0 245 Q -40 250 -72 215 Z",
                    "#8b4513", INK, 5)
    out += svg.circle(-25, 205, 8, INK, None) + svg.circle(25, 205, 8, INK, None)
    out += svg.circle(-40, 185, 10, "#ff9aa2", None) + svg.circle(40, 185, 10, "#ff9aa2", None)
    out += svg.path("M -16 170 Q 0 158 16 170", "none", "#c9184a", 5)
    return out


def dancer() -> str:
    """The little dancer that turns on top of the music box."""
    out = svg.rect(-8, 120, 16, 40, 4, "#c0c0c0", INK, 4)
    out += svg.path("M -70 190 Q 0 230 70 190 Q 0 160 -70 190 Z", "#ff85b3", INK, 5)
    out += svg.path("M -16 195 L 16 195 L 10 250 L -10 250 Z", "#ff85b3", INK, 5)
    out += svg.polyline([(-6, 190), (-12, 160)], INK, 6) + svg.polyline([(6, 190), (14, 160)], INK, 6)
    out += svg.polyline([(-10, 245), (-45, 285)], "#ffd9b8", 9)
    out += svg.polyline([(10, 245), (45, 285)], "#ffd9b8", 9)
    out += svg.circle(0, 272, 20, "#ffd9b8", INK, 5) + svg.circle(0, 296, 11, "#8b4513", INK, 4)
    return out


def train() -> str:
    """The engine runs to the right, the way the finale's scenery says it goes (the scenery
    scrolls left): cab at the back, boiler and lamp in front, and the chimney standing where the
    finale makes its stars, (55, 200), so that they puff out of it."""
    out = svg.rect(-180, -40, 360, 40, 10, "#444444", INK, 6)
    out += svg.rect(-30, 0, 200, 130, 14, "#e63946", INK, 7)
    out += svg.rect(-180, 0, 150, 210, 14, "#4361ee", INK, 7)
    out += svg.rect(-160, 120, 110, 70, 10, "#c8f0ff", INK, 5)
    out += svg.rect(-200, 205, 190, 24, 10, "#ffd23f", INK, 6)
    out += svg.path("M 30 130 L 80 130 L 92 192 L 18 192 Z", "#444444", INK, 6)
    out += svg.rect(12, 186, 86, 20, 8, "#ffd23f", INK, 5)
    out += svg.circle(185, 40, 16, "#ffd23f", INK, 5)
    for x, r in ((-120, 42), (0, 42), (120, 42)):
        out += svg.circle(x, -40, r, "#ffd23f", INK, 7) + svg.circle(x, -40, 12, INK, None)
    return out


def pinwheel_stick() -> str:
    return (svg.rect(-11, -245, 22, 360, 10, "#ffd23f", INK, 6)
            + svg.rect(-11, -245, 22, 40, 8, "#ff9f1c", INK, 5))


TOYS = {1: flowers, 2: teddy, 3: doll, 4: dancer, 5: train, 6: pinwheel_stick}


# --- the wrapping parts ---------------------------------------------------------------------
# Each returns the body of option i (0-based) and its extent (x0, x1, y0, y1), the same extent
# for the three options so that they share one node position.

def cone(i):
    main, light = PAPER[i]
    d = d_poly([(-175, 235), (175, 235), (30, -100), (-30, -100)])
    return patterned(d, (-175, -100, 175, 235), main, light, PATTERNS[i]) + svg.path(
        "M -175 235 Q 0 200 175 235", "none", INK, 5), (-180, 180, -105, 240)


def cone_bow(i):
    c = RIBBON[i]
    return band(-70, 70, 40, 30, c) + bow(0, 45, 95, c), (-100, 100, -45, 105)


def cone_tag(i):
    return tag(120, 110, RIBBON[(i + 1) % 3], i), (55, 180, 55, 185)


def bag_back(i):
    main, light = PAPER[i]
    d = ("M -150 -170 L 150 -170 Q 175 60 120 250 L 60 330 L -60 330 L -120 250 "
         "Q -175 60 -150 -170 Z")
    # Clear cellophane with a light print: the bear inside and the hearts rising behind the
    # bag both show through it.
    return svg.group(patterned(d, (-175, -170, 175, 330), light, main, PATTERNS[i]),
                     extra='opacity="0.45"') + svg.path(d, "none", INK, 7), (
        -180, 180, -175, 335)


def bag_front(i):
    main, _ = PAPER[i]
    d = "M -150 -170 L 150 -170 Q 170 -40 140 40 L -140 40 Q -170 -40 -150 -170 Z"
    # Nearly clear, tinted only at its rim, so that the bear's legs stay their own colour.
    return (svg.path(d, main, INK, 7, extra='fill-opacity="0.16"')
            + svg.path("M -150 -170 L 150 -170 Q 156 -130 152 -110 L -152 -110 Q -156 -130 -150 -170 Z",
                       main, None, extra='opacity="0.45"')
            + shine(-90, -60, 18, 60) + shine(95, -90, 10, 35)), (-175, 175, -175, 45)


def bag_band(i):
    c = RIBBON[i]
    return band(-75, 75, 305, 30, c), (-80, 80, 285, 325)


def bag_bow(i):
    c = RIBBON[i]
    return bow(0, 315, 100, c), (-100, 100, 225, 380)


def bag_medal(i):
    cx, cy = ((-7, -52), (-6.5, -21), (-4.5, -46))[i]
    colour = ("#ff4d6d", "#ffc300", "#b388eb")[i]
    body = svg.circle(cx, cy, 46, "#ffffff", INK, 6) + mark(cx, cy, 28, colour, i)
    return body, (cx - 52, cx + 52, cy - 52, cy + 52)


def doll_box(i):
    main, light = PAPER[i]
    outer = d_rect(-175, -200, 175, 330)
    window = (svg.rect(-130, -150, 260, 400, 30, "#fff8fb", INK, 6, extra='fill-opacity="0.9"')
              + svg.path("M -175 330 Q 0 390 175 330 Z", svg.shade(main, 0.8), INK, 6))
    return patterned(outer, (-175, -200, 175, 330), main, light, PATTERNS[i]) + window, (
        -180, 180, -205, 365)


def doll_sash(i):
    c = RIBBON[i]
    return (svg.polygon([(-180, 120), (-120, 170), (180, -130), (120, -180)], c, INK, 6)
            + svg.polygon([(-165, 135), (-135, 160), (160, -130), (130, -155)], "#ffffff", None,
                          extra='opacity="0.3"')), (-185, 185, -185, 175)


def doll_rosette(i):
    c = RIBBON[(i + 1) % 3]
    petals = "".join(svg.circle(130 + 34 * dx, 250 + 34 * dy, 24, c, INK, 5)
                     for dx, dy in ((1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0), (-0.5, -0.87),
                                    (0.5, -0.87)))
    return petals + mark(130, 250, 24, "#ffffff", i), (80, 180, 200, 300)


def music_box(i):
    main, light = PAPER[i]
    d = d_rect(-170, -40, 170, 120)
    return (patterned(d, (-170, -40, 170, 120), main, light, PATTERNS[i])
            + svg.rect(-185, 105, 370, 30, 10, svg.shade(main, 0.75), INK, 6)
            + svg.rect(-185, -50, 370, 22, 8, svg.shade(main, 0.75), INK, 6)
            + svg.rect(170, 20, 30, 14, 6, "#c0c0c0", INK, 4)
            + svg.circle(205, 27, 14, "#c0c0c0", INK, 4)), (-190, 225, -55, 140)


def music_ribbon(i):
    c = RIBBON[i]
    return (svg.rect(-18, -45, 36, 175, 4, c, INK, 6) + band(-185, 185, 40, 30, c)
            + bow(0, 45, 80, c)), (-190, 190, -50, 130)


def music_dome(i):
    tint = ("#ffe6f2", "#e0f7ff", "#e8ffe8")[i]
    d = "M -150 128 L 150 128 L 150 280 Q 150 430 0 430 Q -150 430 -150 280 Z"
    return (svg.path(d, tint, INK, 7, extra='fill-opacity="0.45"')
            + shine(-85, 320, 16, 55) + star(95, 360, 16, "#ffffff", None)
            + svg.rect(-160, 118, 320, 20, 8, RIBBON[i], INK, 5)), (-165, 165, 110, 435)


def crate(i):
    main, light = PAPER[i]
    d = d_rect(-195, -90, 195, 70)
    return (patterned(d, (-195, -90, 195, 70), main, light, PATTERNS[i])
            + svg.rect(-205, 60, 410, 22, 8, svg.shade(main, 0.75), INK, 6)), (-210, 210, -95, 85)


def crate_ribbon(i):
    c = RIBBON[i]
    return (svg.rect(-20, -92, 40, 170, 4, c, INK, 6)
            + svg.polygon([(-200, -40), (200, 30), (200, 55), (-200, -15)], c, INK, 6)), (
        -205, 205, -95, 80)


def crate_bow(i):
    c = RIBBON[(i + 1) % 3]
    return bow(0, 75, 90, c), (-90, 90, -5, 135)


def sails(i):
    main, light = PAPER[i]
    out = ""
    for k in range(4):
        blade = d_poly([(0, 0), (0, 140), (110, 110)])
        out += svg.group(
            svg.path(blade, main if k % 2 == 0 else light, INK, 6)
            + svg.group(pattern(PATTERNS[i], (0, 0, 120, 140), "#ffffff"),
                        extra='opacity="0.35"'),
            f"translate(0,110) rotate({k * 90})")
    return out, (-145, 145, -35, 255)


def streamers(i):
    c = RIBBON[i]
    out = svg.rect(-22, -60, 44, 30, 6, c, INK, 5)
    for dx, c2 in ((-60, c), (0, svg.shade(c, 1.4)), (60, c)):
        out += svg.path(f"M 0 -45 Q {dx} -100 {dx * 0.6} -160 Q {dx * 1.3} -200 {dx} -235",
                        "none", INK, 14) + svg.path(
            f"M 0 -45 Q {dx} -100 {dx * 0.6} -160 Q {dx * 1.3} -200 {dx} -235", "none", c2, 8)
    return out, (-90, 90, -245, -25)


def cap(i):
    c = RIBBON[(i + 1) % 3]
    return svg.circle(0, 110, 30, c, INK, 6) + mark(0, 110, 18, "#ffffff", i), (-36, 36, 74, 146)


# (node, picture prefix, drawing) of the parts of each gift, by part letter. A node may take its
# picture from another prefix than the strip shows (the part-art table of the level).
PARTS = {
    1: {"a": [("a", "a-", cone)], "b": [("b", "d-", cone_bow)], "c": [("c", "c-", cone_tag)]},
    2: {"a": [("a", "g-", bag_back), ("a_1", "f-", bag_front)],
        "b": [("b", "e-", bag_bow), ("b_1", "d-", bag_band)], "c": [("c", "c-", bag_medal)]},
    3: {"a": [("a", "a-", doll_box)], "b": [("b", "d-", doll_sash)],
        "c": [("c", "e-", doll_rosette)]},
    4: {"a": [("a-", "a-", music_box)], "b": [("b", "b-", music_ribbon)],
        "c": [("c", "c-", music_dome)]},
    5: {"a": [("a", "a-", crate)], "b": [("b", "b-", crate_ribbon)], "c": [("c", "c-", crate_bow)]},
    6: {"a": [("a", "a-", sails)], "b": [("b", "b-", streamers)], "c": [("c", "c-", cap)]},
}

# What the option cell of each strip shows, when it is not the part's own art: the drawings are
# put together into one thumbnail (gift 2's bag and bow), or shown small (gift 3's ribbon and
# rosette, which are carried as their full-size art).
STRIP_MIX = {(2, "a"): (bag_back, bag_front), (2, "b"): (bag_band, bag_bow)}
STRIP_SMALL = {(3, "b"): 0.35, (3, "c"): 0.9}

# Where the drop target of each part lies (x0, x1, y0, y1) and the handle the gift is carried by.
TARGETS = {
    1: {1: (-180, 180, -105, 240), 2: (-100, 100, -45, 105), 3: (55, 180, 55, 185)},
    2: {1: (-180, 180, -175, 335), 2: (-100, 100, 225, 380), 3: (-60, 60, -80, 10)},
    3: {1: (-180, 180, -205, 365), 2: (-185, 185, -185, 175), 3: (80, 180, 200, 300)},
    4: {1: (-190, 190, -55, 140), 2: (-190, 190, -50, 130), 3: (-165, 165, 110, 435)},
    5: {1: (-210, 210, -95, 85), 2: (-205, 205, -95, 80), 3: (-90, 90, -5, 135)},
    6: {1: (-145, 145, -35, 255), 2: (-90, 90, -245, -25), 3: (-36, 36, 74, 146)},
}
HANDLES = {1: (-160, 160, -100, 220), 2: (-160, 160, -160, 250), 3: (-160, 160, -180, 300),
           4: (-180, 180, -50, 300), 5: (-190, 190, -90, 200), 6: (-140, 140, -150, 250)}
TOY_EXTENTS = {1: (-140, 140, -70, 315), 2: (-150, 150, -150, 290), 3: (-120, 120, -185, 305),
               4: (-75, 75, 115, 312), 5: (-210, 210, -90, 245), 6: (-15, 15, -250, 120)}

# Each gift is drawn at this scale about its origin (the flowers are drawn short enough), so that at scale 1 on the finale's stage
# (650 high, the gift's origin at the stage point the finale gives it: y 325 for gifts 1 to 3,
# 250 for 4, 315 for 5, 430 for 6) its top stays at least 10 below the stage's top edge. The
# points the finale makes effects at in the gift (the doll's stars, the dome's snow, the train's
# chimney) stay inside the drawings.
GIFT_SCALE = {1: 1.0, 2: 0.83, 3: 0.86, 4: 0.89, 5: 1.0, 6: 0.82}


def scale_extent(g, extent):
    """An extent at the gift's scale, in whole units so that node positions stay exact."""
    k = GIFT_SCALE[g]
    return tuple(round(v * k) for v in extent)


def fit(g, drawing):
    """A part's drawing (option i -> (body, extent)) at the gift's scale."""
    k = GIFT_SCALE[g]

    def scaled_drawing(i):
        body, extent = drawing(i)
        return svg.group(body, f"scale({k})"), scale_extent(g, extent)
    return scaled_drawing


def toy(g):
    """The gift's toy at the gift's scale: (body, extent)."""
    return svg.group(TOYS[g](), f"scale({GIFT_SCALE[g]})"), scale_extent(g, TOY_EXTENTS[g])


PARTS = {g: {letter: [(name, prefix, fit(g, draw)) for name, prefix, draw in nodes]
             for letter, nodes in letters.items()} for g, letters in PARTS.items()}
STRIP_MIX = {key: tuple(fit(key[0], draw) for draw in draws) for key, draws in STRIP_MIX.items()}
TARGETS = {g: {n: scale_extent(g, e) for n, e in targets.items()} for g, targets in TARGETS.items()}
HANDLES = {g: scale_extent(g, e) for g, e in HANDLES.items()}
TOY_EXTENTS = {g: scale_extent(g, e) for g, e in TOY_EXTENTS.items()}


def picture(body, extent):
    """(svg, width, height, centre) of a drawing in gift coordinates."""
    x0, x1, y0, y1 = extent
    centre = ((x0 + x1) / 2, (y0 + y1) / 2)
    doc, w, h = svg.figure_doc(centre, extent, body)
    return doc, w, h, centre


def target_body(extent) -> str:
    x0, x1, y0, y1 = extent
    r = min(x1 - x0, y1 - y0) * 0.2
    return (svg.rect(x0 + 4, y0 + 4, x1 - x0 - 8, y1 - y0 - 8, r, "#ffffff", "#ffffff", 8,
                     extra='fill-opacity="0.35" stroke-dasharray="22 14"')
            + svg.rect(x0 + 12, y0 + 12, x1 - x0 - 24, y1 - y0 - 24, r, "none", "#fff3a0", 4,
                       extra='stroke-dasharray="10 12"'))


def scaled(body, factor, extent):
    x0, x1, y0, y1 = extent
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return (svg.group(body, f"translate({_f(cx)},{_f(cy)}) scale({factor}) "
                            f"translate({_f(-cx)},{_f(-cy)})"),
            (cx + (x0 - cx) * factor, cx + (x1 - cx) * factor, cy + (y0 - cy) * factor,
             cy + (y1 - cy) * factor))


def gift_layout(g):
    """The gift's pictures and where their nodes go: {"toy": (path, centre), node: (picture of
    option 1, centre), "targets": {n: (path, centre)}, "handle": (x0, x1, y0, y1)}."""
    out = {"toy": (f"{FOLDER}/{g}/toy.png", centre_of(TOY_EXTENTS[g]))}
    for letter, nodes in PARTS[g].items():
        for name, prefix, draw in nodes:
            _, extent = draw(0)
            out[(letter, name)] = (f"{FOLDER}/{g}/{prefix}1.png", centre_of(extent), prefix)
    out["targets"] = {n: (f"{FOLDER}/{g}/target_{n}.png", centre_of(e))
                      for n, e in TARGETS[g].items()}
    out["handle"] = HANDLES[g]
    return out


def centre_of(extent):
    x0, x1, y0, y1 = extent
    return ((x0 + x1) / 2, (y0 + y1) / 2)


def size_of(extent, margin=6):
    """The pixel size figure_doc gives a drawing centred on the middle of its extent."""
    import math
    x0, x1, y0, y1 = extent
    return 2 * math.ceil((x1 - x0) / 2 + margin), 2 * math.ceil((y1 - y0) / 2 + margin)


def part_extent(g, letter, name):
    for n, _, draw in PARTS[g][letter]:
        if n == name:
            return draw(0)[1]
    raise KeyError(name)


def pictures():
    out = {}
    for g in range(1, 7):
        out[f"{FOLDER}/{g}/toy.png"] = picture(*toy(g))[0]
        for n, extent in TARGETS[g].items():
            out[f"{FOLDER}/{g}/target_{n}.png"] = picture(target_body(extent), extent)[0]
        for letter, nodes in PARTS[g].items():
            for i in range(3):
                for _, prefix, draw in nodes:
                    body, extent = draw(i)
                    out[f"{FOLDER}/{g}/{prefix}{i + 1}.png"] = picture(body, extent)[0]
                strip = f"{FOLDER}/{g}/{letter}-{i + 1}.png"
                if (g, letter) in STRIP_MIX:
                    bodies = [draw(i) for draw in STRIP_MIX[(g, letter)]]
                    extent = (min(e[0] for _, e in bodies), max(e[1] for _, e in bodies),
                              min(e[2] for _, e in bodies), max(e[3] for _, e in bodies))
                    out[strip] = picture("".join(b for b, _ in bodies), extent)[0]
                elif (g, letter) in STRIP_SMALL:
                    body, extent = nodes[0][2](i)
                    out[strip] = picture(*scaled(body, STRIP_SMALL[(g, letter)], extent))[0]
                elif nodes[0][1] != f"{letter}-":
                    out[strip] = picture(*nodes[0][2](i))[0]
    return out
