"""Pictures shared by several scenes: the gold coin, the coin counter and its digits, the
return button, and the plain full-screen backdrops."""

from assetkit import svg

# The coin counter's character map: the digits 0-9 in one row of equal cells. Scene files name
# these numbers in their AtlasLabel ("itemWidth", "itemHeight", "startChar" "0").
DIGIT_WIDTH = 44
DIGIT_HEIGHT = 60
DIGITS_PICTURE = "Image/MainInterface/number.png"
# The counter's minus sign, one cell of the same size and style. It is a picture of its own
# because the map starts at "0" and "-" comes before it: the game puts it in the empty cell the
# label leaves for "-".
MINUS_PICTURE = "Image/MainInterface/minus.png"
COIN_PICTURE = "Image/MainInterface/goldCoins.png"
COIN_SIZE = 120
COUNTER_PICTURE = "Image/MainInterface/goldCoinsBg.png"
COUNTER_SIZE = (330, 110)
RETURN_PICTURE = "Image/Common/returnBtn.png"
RETURN_PRESSED = "Image/Common/returnBtn_2.png"
RETURN_SIZE = 200
CAMERA_PICTURE = "Image/Common/photographBtn.png"
CAMERA_PRESSED = "Image/Common/photographBtn_2.png"


def digits(color="#ffffff") -> str:
    w, h = DIGIT_WIDTH, DIGIT_HEIGHT
    body = "".join(
        svg.text(w * i + w / 2, h / 2 + 1, str(i), 50, color, svg.INK, 8) for i in range(10)
    )
    return svg.doc(w * 10, h, body)


def minus() -> str:
    w, h = DIGIT_WIDTH, DIGIT_HEIGHT
    return svg.doc(w, h, svg.text(w / 2, h / 2 + 1, "\u2212", 50, "#ffffff", svg.INK, 8))


def coin_picture() -> str:
    c = COIN_SIZE / 2
    return svg.doc(COIN_SIZE, COIN_SIZE, svg.coin(c, c - 3, c - 8))


def counter_picture() -> str:
    w, h = COUNTER_SIZE
    body = (
        svg.rect(8, 14, w - 16, h - 24, (h - 24) / 2, "#000000", None, extra='opacity="0.2"')
        + svg.rect(8, 8, w - 16, h - 24, (h - 24) / 2, "#fff4d6", svg.INK, 6)
        + svg.rect(100, 20, w - 124, h - 48, (h - 48) / 2, "#f5d9a8", None)
        + svg.coin(56, 51, 40)
    )
    return svg.doc(w, h, body)


def return_button(pressed=False) -> str:
    s = RETURN_SIZE
    return svg.doc(s, s, svg.round_base(s, "#ff8c42", pressed) +
                   svg.back_arrow(s / 2, s / 2 + (4 if pressed else 0), 110))


def camera_button(pressed=False) -> str:
    """The photograph button of the levels that take pictures: a camera on a round face."""
    s = 200
    dy = 4 if pressed else 0
    camera = (svg.rect(46, 70 + dy, 108, 76, 14, "#ffffff", svg.INK, 6)
              + svg.rect(78, 54 + dy, 44, 20, 6, "#ffffff", svg.INK, 5)
              + svg.circle(100, 108 + dy, 24, "#7fd3ff", svg.INK, 6)
              + svg.circle(138, 86 + dy, 6, "#ff5d5d", None))
    return svg.doc(s, s, svg.round_base(s, "#ffb703", pressed) + camera)


def sky(w, h, top="#7fd3ff", bottom="#d9f3ff") -> str:
    """A soft sky gradient with round clouds."""
    defs, body = sky_parts(w, h, top, bottom)
    return svg.doc(w, h, body, defs)


def sky_parts(w, h, top="#7fd3ff", bottom="#d9f3ff") -> tuple[str, str]:
    """The defs and the body of `sky`, to draw more over it."""
    defs = (
        f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
        "</linearGradient>"
    )
    body = svg.rect(0, 0, w, h, 0, "url(#sky)", None)
    for cx, cy, s in ((0.15, 0.16, 1.0), (0.72, 0.1, 0.8), (0.9, 0.3, 0.6), (0.4, 0.28, 0.5)):
        x, y, r = cx * w, cy * h, 60 * s * w / 1920 * 1.6
        body += svg.group(
            svg.circle(x, y, r, "#ffffff", None)
            + svg.circle(x + r * 0.9, y + r * 0.2, r * 0.75, "#ffffff", None)
            + svg.circle(x - r * 0.9, y + r * 0.25, r * 0.7, "#ffffff", None)
            + svg.rect(x - r * 1.5, y + r * 0.2, r * 3.1, r * 0.75, r * 0.35, "#ffffff", None),
            extra='opacity="0.9"',
        )
    return defs, body


def bunting(w, y, colours=("#ff5d8f", "#ffd23f", "#4cc9f0", "#80ed99", "#b388eb"), n=14) -> str:
    """A string of triangular party flags across the top of a wall."""
    out = svg.path(f"M 0 {y} Q {w / 2} {y + 70} {w} {y}", "none", svg.INK, 5)
    for i in range(n):
        t = (i + 0.5) / n
        x = t * w
        yy = y + 140 * t * (1 - t)
        out += svg.polygon([(x - 40, yy), (x + 40, yy), (x, yy + 80)], colours[i % len(colours)])
    return out


def confetti(w, h, count=60, seed=7, top_only=False) -> str:
    """Scattered confetti dots and strips (a fixed pattern, the same on every build)."""
    colours = ("#ff5d8f", "#ffd23f", "#4cc9f0", "#80ed99", "#b388eb", "#ff8c42")
    x = seed
    out = ""
    for i in range(count):
        x = (x * 1103515245 + 12345) % 2**31
        px = x % w
        x = (x * 1103515245 + 12345) % 2**31
        py = x % (h // 2 if top_only else h)
        c = colours[i % len(colours)]
        if i % 3 == 0:
            out += svg.circle(px, py, 7, c, None, extra='opacity="0.8"')
        else:
            out += svg.rect(px, py, 26, 9, 4, c, None,
                            extra=f'opacity="0.8" transform="rotate({(i * 37) % 180} {px} {py})"')
    return out


def mask(w=1920, h=1080, opacity=0.6) -> str:
    return svg.doc(w, h, svg.rect(0, 0, w, h, 0, "#1b1030", None, extra=f'opacity="{opacity}"'))


def pictures() -> dict[str, str]:
    return {
        DIGITS_PICTURE: digits(),
        MINUS_PICTURE: minus(),
        COIN_PICTURE: coin_picture(),
        COUNTER_PICTURE: counter_picture(),
        RETURN_PICTURE: return_button(),
        RETURN_PRESSED: return_button(pressed=True),
        CAMERA_PICTURE: camera_button(),
        CAMERA_PRESSED: camera_button(pressed=True),
    }
