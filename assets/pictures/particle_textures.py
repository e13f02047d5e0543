"""The pictures particles are drawn with. Each is white (or nearly), because a particle's colour
multiplies its picture: one white star becomes gold, pink or blue stars. Shapes that are seen over
the light rooms of the game keep a grey rim, which the colour turns into a darker edge of the same
hue; glints and sparks have soft glows instead."""

import math

from assetkit import svg

FOLDER = "Image/Particle"
STAR = f"{FOLDER}/star.png"
SPARKLE = f"{FOLDER}/sparkle.png"
SPARK = f"{FOLDER}/spark.png"
HEART = f"{FOLDER}/heart.png"
FLAME = f"{FOLDER}/flame.png"
SMOKE = f"{FOLDER}/smoke.png"
SNOWFLAKE = f"{FOLDER}/snowflake.png"
PAPER = f"{FOLDER}/paper.png"

RIM = "#8f8a86"  # becomes a darker shade of whatever colour a particle has


def _radial(ident, stops) -> str:
    body = "".join(
        f'<stop offset="{o}" stop-color="#ffffff" stop-opacity="{a}"/>' for o, a in stops
    )
    return f'<radialGradient id="{ident}" cx="0.5" cy="0.5" r="0.5">{body}</radialGradient>'


def star() -> str:
    s = 96
    c = s / 2
    shine = svg.polygon(svg.star_points(c - 6, c - 4, 16, 7), "#ffffff", None,
                        extra='opacity="0.9"')
    return svg.doc(s, s, svg.star(c, c + 4, 42, "#f4f1ee", RIM, 5, r_in=19) + shine)


def sparkle() -> str:
    """A four-pointed glint over a soft glow."""
    s = 96
    c = s / 2
    rays = []
    for long_r, short_r, turn in ((46, 6, 0), (26, 4, 45)):
        pts = []
        for i in range(8):
            r = long_r if i % 2 == 0 else short_r
            a = math.radians(turn - 90 + i * 45)
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        rays.append(svg.polygon(pts, "#ffffff", None))
    defs = _radial("g", ((0, 0.7), (0.3, 0.3), (0.65, 0)))
    return svg.doc(s, s, svg.circle(c, c, c, "url(#g)", None) + "".join(rays), defs)


def spark() -> str:
    """A firework spark: a hot core with eight thin rays of two lengths and a faint glow."""
    s = 64
    c = s / 2
    pts = []
    for i in range(32):
        a = math.radians(i * 360 / 32 - 90)
        r = (30, 3, 18, 3)[i % 4]
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    defs = _radial("g", ((0, 0.8), (0.25, 0.35), (0.6, 0)))
    return svg.doc(s, s, svg.circle(c, c, c, "url(#g)", None) + svg.polygon(pts, "#ffffff", None)
                   + svg.circle(c, c, 5, "#ffffff", None), defs)


def heart() -> str:
    s = 96
    body = (svg.heart(s / 2, s / 2 - 2, 118, "#f4f1ee", RIM, 5)
            + svg.ellipse(30, 30, 10, 6, "#ffffff", None,
                          extra='opacity="0.95" transform="rotate(-35 30 30)"'))
    return svg.doc(s, s, body)


def flame() -> str:
    """A soft teardrop, pointed at the top, whose round foot lies at the middle of the picture:
    a particle is placed by its middle, so a flame born on the wick stands on it. Particles are
    square, so the picture is too."""
    s = 96
    defs = (
        '<radialGradient id="g" cx="0.5" cy="0.7" r="0.6">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
        '<stop offset="0.7" stop-color="#ffffff" stop-opacity="0.95"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0.2"/></radialGradient>'
        '<filter id="b" x="-0.3" y="-0.3" width="1.6" height="1.6">'
        '<feGaussianBlur stdDeviation="1.8"/></filter>'
    )
    d = "M 48 4 C 54 20 66 32 66 44 C 66 56 58 62 48 62 C 38 62 30 56 30 44 C 30 32 42 20 48 4 Z"
    return svg.doc(s, s, svg.path(d, "url(#g)", None, extra='filter="url(#b)"'), defs)


def smoke() -> str:
    """A lumpy, blurred puff."""
    s = 96
    defs = ('<filter id="b" x="-0.2" y="-0.2" width="1.4" height="1.4">'
            '<feGaussianBlur stdDeviation="5"/></filter>')
    lumps = "".join(
        svg.circle(x, y, r, "#f2f2f4", None)
        for x, y, r in ((48, 54, 24), (32, 46, 16), (62, 40, 17), (44, 34, 15), (66, 60, 14),
                        (30, 62, 13))
    )
    return svg.doc(s, s, svg.group(lumps, extra='filter="url(#b)" opacity="0.85"'), defs)


def snowflake() -> str:
    s = 64
    c = s / 2
    arms = ""
    for i in range(6):
        a = math.radians(i * 60)
        ex, ey = c + 26 * math.cos(a), c + 26 * math.sin(a)
        mx, my = c + 15 * math.cos(a), c + 15 * math.sin(a)
        arms += f'<line x1="{c}" y1="{c}" x2="{ex:.2f}" y2="{ey:.2f}"/>'
        for side in (-1, 1):
            b = a + side * math.radians(40)
            arms += (f'<line x1="{mx:.2f}" y1="{my:.2f}" x2="{mx + 9 * math.cos(b):.2f}" '
                     f'y2="{my + 9 * math.sin(b):.2f}"/>')
    # A pale blue rim, so that white flakes show over white and stay white over colours.
    rim = f'<g stroke="#9fb8d8" stroke-width="7" stroke-linecap="round">{arms}</g>'
    core = f'<g stroke="#ffffff" stroke-width="4" stroke-linecap="round">{arms}</g>'
    return svg.doc(s, s, rim + core + svg.circle(c, c, 5, "#ffffff", None))


def paper() -> str:
    """A square scrap of paper with a fold, for confetti thrown by an effect."""
    s = 48
    body = (svg.polygon([(6, 8), (42, 5), (43, 41), (5, 43)], "#f4f1ee", RIM, 3)
            + svg.polygon([(6, 8), (42, 5), (5, 43)], "#ffffff", None, extra='opacity="0.7"'))
    return svg.doc(s, s, body)


def pictures() -> dict[str, str]:
    return {
        STAR: star(),
        SPARKLE: sparkle(),
        SPARK: spark(),
        HEART: heart(),
        FLAME: flame(),
        SMOKE: smoke(),
        SNOWFLAKE: snowflake(),
        PAPER: paper(),
    }
