"""The birthday child: body, head, eyes (open, half, closed), the blowing face, the stand, and
the dress items of Image/Reload/ (8 headwear, 8 hairstyles, 8 garments and the back layers of
garments 1, 2, 4, 6 and 8). Every item differs from the others by its shape and its colours."""

from assetkit import svg
from assetkit.svg import INK, figure_doc, upright

from .figure_layout import (BLOW_POS, CLOTH_POS, CLOTH_SHADOW_POS, DT_POS, EYE_POS,
                            GARMENTS_WITH_BACK, HAIR_POS, HEAD_POS, HEAD_RADIUS, HEADWEAR_POS)

SKIN = "#ffd9b8"
HX, HY = HEAD_POS
R = HEAD_RADIUS


def limb(points, width=32):
    return (svg.polyline(points, INK, width + 12) + svg.polyline(points, SKIN, width))


# --- the child ---------------------------------------------------------------------------------

def body():
    parts = (
        limb([(-72, 80), (-112, -10), (-128, -100)])
        + limb([(72, 80), (112, -10), (128, -100)])
        + svg.circle(-130, -108, 22, SKIN) + svg.circle(130, -108, 22, SKIN)
        + svg.rect(-50, -440, 38, 320, 14, SKIN) + svg.rect(12, -440, 38, 320, 14, SKIN)
        + svg.rect(-52, -420, 42, 40, 8, "#ffffff") + svg.rect(10, -420, 42, 40, 8, "#ffffff")
        + svg.ellipse(-40, -448, 44, 24, "#e63946") + svg.ellipse(40, -448, 44, 24, "#e63946")
        + svg.rect(-20, 70, 40, 50, 8, SKIN)
        + svg.rect(-56, -150, 112, 245, 34, SKIN)
    )
    return figure_doc((0, 0), (-160, 160, -480, 125), parts)


def head():
    parts = (
        svg.circle(HX - 106, HY - 4, 24, SKIN) + svg.circle(HX + 106, HY - 4, 24, SKIN)
        + svg.circle(HX, HY, R, SKIN)
        + svg.ellipse(HX - 62, HY - 45, 20, 12, "#ff99ac", None, extra='opacity="0.8"')
        + svg.ellipse(HX + 62, HY - 45, 20, 12, "#ff99ac", None, extra='opacity="0.8"')
        + svg.path(f"M {HX - 6} {HY - 20} Q {HX} {HY - 30} {HX + 6} {HY - 20}", "none", INK, 5)
        + svg.path(f"M {HX - 30} {HY - 55} Q {HX} {HY - 85} {HX + 30} {HY - 55}", "#d6455d", INK, 5)
    )
    return figure_doc(HEAD_POS, (HX - 136, HX + 136, HY - R - 4, HY + R + 4), parts)


def eyes(state):
    ex, ey = EYE_POS
    out = ""
    for side in (-1, 1):
        x = ex + side * 42
        if state == "open":
            out += (svg.ellipse(x, ey, 17, 21, "#ffffff", INK, 5)
                    + svg.circle(x + 2, ey - 3, 11, "#3b2418", None)
                    + svg.circle(x + 6, ey + 2, 4, "#ffffff", None))
        elif state == "half":
            out += (svg.ellipse(x, ey, 17, 21, "#ffffff", INK, 5)
                    + svg.circle(x + 2, ey - 6, 10, "#3b2418", None)
                    + svg.path(f"M {x - 19} {ey} A 19 22 0 0 1 {x + 19} {ey} Z", SKIN, INK, 5))
        else:
            out += svg.path(f"M {x - 17} {ey} Q {x} {ey - 14} {x + 17} {ey}", "none", INK, 6)
        out += svg.path(f"M {x - 16} {ey + 30} Q {x} {ey + 38} {x + 16} {ey + 30}", "none", INK, 5)
    return figure_doc(EYE_POS, (ex - 66, ex + 66, ey - 26, ey + 42), out)


def blow():
    bx, by = 0, 148
    parts = (
        svg.ellipse(bx, by, 40, 24, SKIN, None)
        + svg.circle(bx - 58, by + 14, 24, "#ffb3c1", INK, 4)
        + svg.circle(bx + 58, by + 14, 24, "#ffb3c1", INK, 4)
        + svg.ellipse(bx, by - 2, 13, 16, "#b3243d", INK, 5)
        + "".join(svg.path(f"M {bx + 24 + i * 12} {by - 10 - i * 14} q 30 -6 50 -22",
                           "none", "#7fd3ff", 6) for i in range(3))
    )
    return figure_doc(BLOW_POS, (-85, 112, 96, 186), parts)


def stand():
    x, y = DT_POS
    parts = (svg.ellipse(x, y - 8, 210, 42, "#e07aa0")
             + svg.ellipse(x, y, 210, 40, "#ffafcc")
             + "".join(svg.star(x + dx, y + dy, 12, "#ffffff", None)
                       for dx, dy in ((-120, 4), (0, 18), (120, 2), (-60, -16), (62, -14))))
    return figure_doc(DT_POS, (x - 216, x + 216, y - 54, y + 46), parts)


# --- hair: a cap over the head plus each style's own shape ------------------------------------

def cap(colour, fringe="scallop"):
    top = HY + R + 18
    d = (f"M {HX - R - 10} {HY - 5} C {HX - R - 20} {top + 10} {HX + R + 20} {top + 10} "
         f"{HX + R + 10} {HY - 5} L {HX + R - 14} {HY + 30} ")
    if fringe == "scallop":
        for i in range(5, -1, -1):
            x0 = HX - R + 14 + (i + 1) * (2 * R - 28) / 6
            x1 = HX - R + 14 + i * (2 * R - 28) / 6
            d += f"Q {(x0 + x1) / 2} {HY + 22} {x1} {HY + 48} "
    else:
        d += f"Q {HX} {HY + 10} {HX - R + 14} {HY + 48} "
    d += f"L {HX - R + 14} {HY + 30} Z"
    return svg.path(d, colour)


def hair(n):
    styles = {
        1: ("#8b5a2b", lambda c: svg.path(f"M {HX - 122} {HY + 10} L {HX - 132} {HY - 170} "
                                          f"L {HX - 82} {HY - 165} L {HX - 92} {HY + 10} Z", c)
            + svg.path(f"M {HX + 122} {HY + 10} L {HX + 132} {HY - 170} L {HX + 82} {HY - 165} "
                       f"L {HX + 92} {HY + 10} Z", c) + cap(c, "straight"),
            (HX - 140, HX + 140, HY - 175, HY + 140)),
        2: ("#2d2d3a", lambda c: svg.path(f"M {HX - 125} {HY + 20} L {HX - 128} {HY - 80} "
                                          f"Q {HX - 100} {HY - 100} {HX - 80} {HY - 70} "
                                          f"L {HX - 90} {HY + 20} Z", c)
            + svg.path(f"M {HX + 125} {HY + 20} L {HX + 128} {HY - 80} "
                       f"Q {HX + 100} {HY - 100} {HX + 80} {HY - 70} L {HX + 90} {HY + 20} Z", c)
            + cap(c, "straight"),
            (HX - 135, HX + 135, HY - 100, HY + 140)),
        3: ("#ff8c1a", lambda c: svg.circle(HX - 150, HY + 10, 44, c) + svg.circle(HX + 150, HY + 10, 44, c)
            + svg.circle(HX - 118, HY + 30, 12, "#4cc9f0") + svg.circle(HX + 118, HY + 30, 12, "#4cc9f0")
            + cap(c), (HX - 200, HX + 200, HY - 40, HY + 140)),
        4: ("#ffd166", lambda c: "".join(svg.circle(HX + dx, HY + dy, 34, c) for dx, dy in
                                         ((-110, 40), (-95, 85), (-60, 118), (-15, 132), (30, 130),
                                          (75, 112), (105, 78), (115, 35)))
            + cap(c), (HX - 150, HX + 150, HY - 10, HY + 170)),
        5: ("#e63946", lambda c: "".join(svg.polygon([(HX + x - 30, HY + 100), (HX + x, HY + 175),
                                                      (HX + x + 30, HY + 100)], c)
                                         for x in (-80, -40, 0, 40, 80))
            + cap(c, "straight"), (HX - 135, HX + 135, HY - 10, HY + 180)),
        6: ("#9b5de5", lambda c: svg.path(f"M {HX + 90} {HY + 80} C {HX + 200} {HY + 90} "
                                          f"{HX + 210} {HY - 40} {HX + 170} {HY - 110} "
                                          f"C {HX + 160} {HY - 40} {HX + 130} {HY + 20} {HX + 80} {HY + 40} Z", c)
            + svg.circle(HX + 112, HY + 70, 14, "#ffd23f") + cap(c),
            (HX - 135, HX + 215, HY - 115, HY + 140)),
        7: ("#ff70a6", lambda c: "".join(svg.ellipse(HX + s * 118, HY - 10 - i * 40, 22, 24, c)
                                         for s in (-1, 1) for i in range(5))
            + svg.circle(HX - 118, HY - 205, 10, "#80ed99") + svg.circle(HX + 118, HY - 205, 10, "#80ed99")
            + cap(c), (HX - 145, HX + 145, HY - 220, HY + 140)),
        8: ("#3a86ff", lambda c: svg.circle(HX, HY + R + 40, 48, c) + svg.rect(HX - 40, HY + R + 4, 80, 16, 8, "#ffd23f")
            + cap(c), (HX - 135, HX + 135, HY - 10, HY + R + 92)),
    }
    colour, draw, extent = styles[n]
    body = draw(colour)
    return figure_doc(HAIR_POS[n], extent, body)


# --- headwear ----------------------------------------------------------------------------------

def headwear(n):
    x, y = HEADWEAR_POS[n]
    if n == 1:  # golden crown
        pts = [(x - 75, y - 30), (x - 75, y + 30), (x - 40, y + 5), (x, y + 45), (x + 40, y + 5),
               (x + 75, y + 30), (x + 75, y - 30)]
        body = svg.polygon(pts, "#ffc83d") + "".join(
            svg.circle(x + dx, y - 12, 9, c) for dx, c in ((-40, "#ff4d6d"), (0, "#4cc9f0"),
                                                          (40, "#80ed99")))
        extent = (x - 80, x + 80, y - 50, y + 50)
    elif n == 2:  # striped party hat
        tip = (x + 20, y + 140)
        body = (svg.polygon([(x - 60, y - 10), (x + 60, y - 10), tip], "#4cc9f0")
                + svg.polyline([(x - 30, y + 40), (x + 40, y + 50)], "#ffd23f", 12)
                + svg.polyline([(x - 5, y + 90), (x + 30, y + 95)], "#ffd23f", 10)
                + svg.circle(*tip, 18, "#ff5d8f"))
        extent = (x - 70, x + 70, y - 20, y + 162)
    elif n == 3:  # big polka-dot bow at the side
        body = (svg.path(f"M {x} {y} C {x - 70} {y + 60} {x - 80} {y - 60} {x} {y} Z", "#ff4d6d")
                + svg.path(f"M {x} {y} C {x + 70} {y + 60} {x + 80} {y - 60} {x} {y} Z", "#ff4d6d")
                + svg.circle(x - 38, y + 8, 7, "#ffffff", None) + svg.circle(x + 40, y - 6, 7, "#ffffff", None)
                + svg.circle(x, y, 16, "#d6335a"))
        extent = (x - 75, x + 75, y - 60, y + 50)
    elif n == 4:  # flower clip
        body = "".join(svg.circle(x + 30 * dx, y + 30 * dy, 22, "#ffd6ff")
                       for dx, dy in ((1, 0), (0.31, 0.95), (-0.81, 0.59), (-0.81, -0.59), (0.31, -0.95)))
        body += svg.circle(x, y, 18, "#ffd23f")
        extent = (x - 60, x + 62, y - 56, y + 56)
    elif n == 5:  # star hair clip
        body = svg.star(x, y, 50, "#ffd23f", INK, 6) + svg.rect(x - 40, y - 52, 80, 14, 7, "#9b5de5")
        extent = (x - 52, x + 60, y - 56, y + 52)
    elif n == 6:  # heart hair clip
        body = upright(x, y, svg.heart(0, 0, 110, "#ff4d6d", INK, 6)) + svg.rect(
            x - 40, y - 52, 80, 14, 7, "#4cc9f0")
        extent = (x - 62, x + 62, y - 56, y + 62)
    elif n == 7:  # silver tiara with a jewel
        body = (svg.path(f"M {x - 90} {y - 30} Q {x} {y + 10} {x + 90} {y - 30} L {x + 70} {y - 10} "
                         f"L {x + 30} {y + 30} L {x} {y + 60} L {x - 30} {y + 30} L {x - 70} {y - 10} Z",
                         "#dfe7f2")
                + svg.polygon([(x, y + 45), (x + 14, y + 22), (x, y + 2), (x - 14, y + 22)], "#b388eb"))
        extent = (x - 96, x + 96, y - 40, y + 66)
    else:  # cat-ear headband
        body = (svg.path(f"M {x - 110} {y - 40} Q {x} {y + 30} {x + 110} {y - 40}", "none", "#ff8fa3", 14)
                + svg.polygon([(x - 95, y - 10), (x - 70, y + 70), (x - 35, y + 8)], "#ffffff")
                + svg.polygon([(x - 82, y), (x - 68, y + 45), (x - 48, y + 8)], "#ff8fa3", None)
                + svg.polygon([(x + 95, y - 10), (x + 70, y + 70), (x + 35, y + 8)], "#ffffff")
                + svg.polygon([(x + 82, y), (x + 68, y + 45), (x + 48, y + 8)], "#ff8fa3", None))
        extent = (x - 118, x + 118, y - 50, y + 76)
    return figure_doc((x, y), extent, body)


# --- garments (front a_n, back b_n) ----------------------------------------------------------

def sleeves(colour, length=60):
    return (svg.polygon([(-78, 92), (-120, 20), (-92, 0), (-62, 50)], colour)
            + svg.polygon([(78, 92), (120, 20), (92, 0), (62, 50)], colour)) if length else ""


def garment(n):
    cx, cy = CLOTH_POS[n]
    if n == 1:  # pink party dress with a flared skirt
        c = "#ff85b3"
        body = (sleeves(c) + svg.path("M -70 95 L 70 95 L 62 -40 L 150 -200 L -150 -200 L -62 -40 Z", c)
                + svg.path("M -150 -200 Q 0 -170 150 -200", "none", "#ffffff", 8)
                + svg.rect(-64, -52, 128, 20, 10, "#ffd23f"))
        extent = (-155, 155, -205, 100)
    elif n == 2:  # blue hero suit with a star
        c = "#3a86ff"
        body = (sleeves(c) + svg.rect(-74, -150, 148, 245, 34, c)
                + svg.star(0, 10, 40, "#ffd23f") + svg.rect(-76, -90, 152, 22, 8, "#ffd23f"))
        extent = (-125, 125, -155, 100)
    elif n == 3:  # yellow T-shirt with a smile, blue shorts
        c = "#ffd23f"
        body = (svg.rect(-70, -200, 140, 110, 20, "#4361ee") + svg.polyline([(0, -110), (0, -200)], INK, 6)
                + sleeves(c) + svg.rect(-76, -110, 152, 205, 28, c)
                + svg.circle(0, 10, 34, "#ffffff") + svg.path("M -16 0 Q 0 -16 16 0", "none", INK, 5)
                + svg.circle(-12, 18, 4, INK, None) + svg.circle(12, 18, 4, INK, None))
        extent = (-125, 125, -205, 100)
    elif n == 4:  # green princess gown
        c = "#52b788"
        # Knee-long, so that its icon stays inside its wardrobe cell.
        body = (sleeves(c) + svg.path("M -66 95 L 66 95 L 58 -40 L 160 -235 L -160 -235 L -58 -40 Z", c)
                + svg.path("M -108 -145 Q 0 -118 108 -145", "none", "#b7e4c7", 8)
                + svg.path("M -160 -235 Q 0 -208 160 -235", "none", "#ffffff", 8)
                + svg.star(0, 40, 20, "#ffd23f"))
        extent = (-165, 165, -240, 100)
    elif n == 5:  # long purple evening gown (drawn lower, to the feet)
        c = "#9b5de5"
        body = (svg.path("M -66 95 L 66 95 L 50 -60 L 120 -425 L -120 -425 L -50 -60 Z", c)
                + svg.polyline([(-50, 60), (0, 20), (50, 60)], "#e0c3fc", 8)
                + svg.path("M -120 -425 Q 0 -395 120 -425", "none", "#e0c3fc", 8)
                + "".join(svg.star(x, y, 12, "#fff3b0", None) for x, y in ((-40, -200), (35, -290), (-10, -360))))
        extent = (-125, 125, -430, 100)
    elif n == 6:  # orange hoodie with a pocket
        c = "#ff8c42"
        body = (svg.rect(-66, -200, 132, 100, 16, "#6c757d") + svg.polyline([(0, -120), (0, -200)], INK, 6)
                + sleeves(c) + svg.rect(-80, -120, 160, 215, 30, c)
                + svg.rect(-48, -100, 96, 60, 18, svg.shade(c, 0.85))
                + svg.polyline([(-18, 90), (-22, 40)], "#ffffff", 6) + svg.polyline([(18, 90), (22, 40)], "#ffffff", 6))
        extent = (-125, 125, -205, 100)
    elif n == 7:  # red and white striped sweater with a skirt
        c = "#e63946"
        stripes = "".join(svg.rect(-74, y, 148, 22, 0, "#ffffff", None) for y in (50, 0, -50))
        body = (svg.path("M -75 -110 L 75 -110 L 105 -200 L -105 -200 Z", "#2a9d8f")
                + sleeves(c) + svg.rect(-76, -115, 152, 210, 26, c) + stripes
                + svg.rect(-76, -115, 152, 210, 26, "none"))
        extent = (-125, 125, -205, 100)
    else:  # black suit with a bow tie and tails
        c = "#343a40"
        body = (svg.rect(-66, -200, 132, 100, 16, "#495057") + sleeves(c)
                + svg.rect(-78, -120, 156, 215, 26, c)
                + svg.polygon([(-30, 95), (30, 95), (0, -40)], "#ffffff")
                + svg.polygon([(0, 70), (-30, 86), (-30, 54)], "#e63946")
                + svg.polygon([(0, 70), (30, 86), (30, 54)], "#e63946")
                + svg.circle(0, -60, 7, "#ffd23f") + svg.circle(0, -90, 7, "#ffd23f"))
        extent = (-125, 125, -205, 100)
    return figure_doc((cx, cy), extent, body)


def garment_back(n):
    if n == 1:  # the back of the skirt, wider and darker
        body = svg.path("M -70 -30 L 70 -30 L 175 -215 Q 0 -190 -175 -215 Z", "#d6336c")
        extent = (-180, 180, -220, -25)
    elif n == 2:  # red cape
        body = svg.path("M -80 95 L 80 95 L 150 -260 Q 0 -230 -150 -260 Z", "#e63946")
        extent = (-155, 155, -265, 100)
    elif n == 4:  # back layer of the gown
        body = svg.path("M -66 -20 L 66 -20 L 182 -250 Q 0 -224 -182 -250 Z", "#2d6a4f")
        extent = (-187, 187, -255, -15)
    elif n == 6:  # the hood behind the neck
        body = svg.path("M -95 70 Q -110 180 0 190 Q 110 180 95 70 Z", "#e0701f")
        extent = (-112, 112, 65, 195)
    else:  # 8: coat tails
        body = (svg.polygon([(-70, -100), (-10, -100), (-40, -300)], "#212529")
                + svg.polygon([(70, -100), (10, -100), (40, -300)], "#212529"))
        extent = (-75, 75, -305, -95)
    return figure_doc(CLOTH_SHADOW_POS, extent, body)


def pictures() -> dict[str, str]:
    out = {
        "Image/Figure/body.png": body()[0],
        "Image/Figure/head.png": head()[0],
        "Image/Figure/eye_open.png": eyes("open")[0],
        "Image/Figure/eye_half.png": eyes("half")[0],
        "Image/Figure/eye_closed.png": eyes("closed")[0],
        "Image/Figure/blow.png": blow()[0],
        "Image/Figure/dt.png": stand()[0],
    }
    for n in range(1, 9):
        out[f"Image/Reload/1/headwear_{n}.png"] = headwear(n)[0]
        out[f"Image/Reload/2/hair_{n}.png"] = hair(n)[0]
        out[f"Image/Reload/3/a_{n}.png"] = garment(n)[0]
    for n in GARMENTS_WITH_BACK:
        out[f"Image/Reload/3/b_{n}.png"] = garment_back(n)[0]
    return out
