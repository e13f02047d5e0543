"""The greeting-card level: the desk, six notepapers with their shapes (the card's clippers),
fifteen pattern pieces with their selection outlines and their cells, three envelopes (open,
closed, with the dashed sticker frame), three stickers, the choice panels and the buttons.

The card is drawn in scene coordinates first (y up, as the game tests touches against the
card's shape) and turned into picture coordinates by `card_point`. Every notepaper, clipper and
layout shares one picture size, CARD_SIZE, centred on CARD_CENTRE, so that the pieces of any
layout stay where they were put when the paper changes.
"""

import math

from assetkit import svg
from assetkit.svg import INK

from . import common

FOLDER = "Image/GiveGreetingCard"

CARD_SIZE = (1140, 840)
CARD_CENTRE = (787.5, 440)  # the card node's place on the desk, in the scene

# The outline of each notepaper in the scene, matching the touch test of its shape.
_RECT = [(260, 80), (1315, 80), (1315, 810), (260, 810)]
_SHIELD = [(700, 60), (880, 60), (1315, 350), (1315, 820), (260, 820), (260, 350)]
_OCTAGON = [(450, 60), (1125, 60), (1315, 250), (1315, 630), (1130, 820), (445, 820),
            (260, 630), (260, 250)]
SHAPES = {1: _RECT, 2: _RECT, 3: _RECT, 4: _SHIELD, 5: _OCTAGON, 6: _OCTAGON}

# Paper colour, border colour, pattern kind of the writing area.
PAPERS = {
    1: ("#ffd6e5", "#ff5d8f", "hearts"),
    2: ("#d9f3ff", "#4cc9f0", "stripes"),
    3: ("#e3fbe6", "#52c872", "dots"),
    4: ("#fff3c4", "#ffb703", "stars"),
    5: ("#eee2ff", "#9b6bff", "grid"),
    6: ("#ffe4cc", "#ff8c42", "waves"),
}

PATTERNS = 15
# Each pattern piece: (name, picture size, drawing function key).
PIECE_SIZE = {n: 180 for n in range(1, PATTERNS + 1)}
PIECE_SIZE.update({4: 200, 10: 220, 13: 200})

CELL_SIZE = 140
STICKER_SIZE = 260
STICKER_CELL = 221
FRAME_SIZE = 300  # the dashed frame on the envelope ("xuK")
ENVELOPE_WIDTHS = {1: 930, 2: 890, 3: 850}
ENVELOPE_BODY = 600
ENVELOPE_FLAP = 240
ENVELOPE_COLOURS = {1: ("#ffe066", "#ff5d8f"), 2: ("#9be7ff", "#3a86ff"), 3: ("#c8f7c5", "#ff8c42")}
STICKERS = {1: "#ff4d6d", 2: "#ffd23f", 3: "#b388eb"}

WINDOWS = {1: (491, 701), 2: (364, 712), 3: (261, 718)}  # view_1 .. view_3 (the panel windows)
FUNCTION_BUTTON = 150
SURE_BUTTON = 180


def card_point(x, y):
    """A scene point of the card as a point of the card pictures (SVG coordinates)."""
    w, h = CARD_SIZE
    return (x - (CARD_CENTRE[0] - w / 2), (CARD_CENTRE[1] + h / 2) - y)


def _inset(points, d):
    """A convex outline (counter-clockwise in the scene) moved inwards by d."""
    n = len(points)
    lines = []
    for i in range(n):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
        length = math.hypot(x2 - x1, y2 - y1)
        nx, ny = -(y2 - y1) / length, (x2 - x1) / length  # inward normal
        lines.append(((x1 + nx * d, y1 + ny * d), (x2 + nx * d, y2 + ny * d)))
    out = []
    for i in range(n):
        (a1, a2), (b1, b2) = lines[i - 1], lines[i]
        dax, day = a2[0] - a1[0], a2[1] - a1[1]
        dbx, dby = b2[0] - b1[0], b2[1] - b1[1]
        den = dax * dby - day * dbx
        t = ((b1[0] - a1[0]) * dby - (b1[1] - a1[1]) * dbx) / den
        out.append((a1[0] + dax * t, a1[1] + day * t))
    return out


def _pic(points):
    return [card_point(x, y) for x, y in points]


def _poly_d(points):
    return "M " + " L ".join(f"{x:.1f} {y:.1f}" for x, y in points) + " Z"


def _writing_pattern(kind, colour, clip_id):
    w, h = CARD_SIZE
    c = svg.shade(colour, 0.9)
    out = ""
    if kind == "hearts":
        out = "".join(svg.heart(x, y, 38, svg.shade(colour, 0.93), None, 0)
                      for y in range(40, h, 110) for x in range(40 + (y // 110 % 2) * 55, w, 110))
    elif kind == "stripes":
        out = "".join(svg.rect(x, 0, 30, h, 0, c, None) for x in range(0, w, 80))
    elif kind == "dots":
        out = "".join(svg.circle(x, y, 12, c, None)
                      for y in range(30, h, 70) for x in range(30 + (y // 70 % 2) * 35, w, 70))
    elif kind == "stars":
        out = "".join(svg.star(x, y, 22, svg.shade(colour, 0.92), None, 0)
                      for y in range(50, h, 120) for x in range(50 + (y // 120 % 2) * 60, w, 120))
    elif kind == "grid":
        out = "".join(svg.rect(x, 0, 4, h, 0, c, None) for x in range(0, w, 60)) + "".join(
            svg.rect(0, y, w, 4, 0, c, None) for y in range(0, h, 60))
    elif kind == "waves":
        out = "".join(svg.path(f"M 0 {y} " + " ".join(f"q 40 -30 80 0 q 40 30 80 0"
                                                      for _ in range(w // 160 + 1)),
                               "none", c, 8) for y in range(40, h, 70))
    return f'<g clip-path="url(#{clip_id})">{out}</g>'


def notepaper(n):
    """The paper: its border colour with a ring of small motifs."""
    w, h = CARD_SIZE
    paper, border, _ = PAPERS[n]
    outer = _pic(SHAPES[n])
    ring = _pic(_inset(SHAPES[n], 15))
    shadow = [(x + 10, y + 14) for x, y in outer]
    motifs = ""
    for i, (x, y) in enumerate(ring):
        nx, ny = ring[(i + 1) % len(ring)]
        steps = max(1, int(math.hypot(nx - x, ny - y) // 70))
        for s in range(steps):
            px, py = x + (nx - x) * s / steps, y + (ny - y) * s / steps
            motifs += (svg.circle(px, py, 7, "#ffffff", None) if s % 2 else
                       svg.star(px, py, 11, "#ffffff", None, 0))
    body = (svg.path(_poly_d(shadow), "#000000", None, extra='opacity="0.2"')
            + svg.path(_poly_d(outer), border, INK, 8) + motifs)
    return svg.doc(w, h, body)


def clipper(n):
    """The writing area: the card's shape inside its border, in the paper's light colour with
    its own pattern. It is also the stencil that clips the pattern pieces to the card."""
    w, h = CARD_SIZE
    paper, border, kind = PAPERS[n]
    inner = _pic(_inset(SHAPES[n], 30))
    top = max(y for _, y in SHAPES[n])
    tx, ty = card_point(787.5, top - 95)
    defs = f'<clipPath id="c{n}"><path d="{_poly_d(inner)}"/></clipPath>'
    body = (svg.path(_poly_d(inner), paper, svg.shade(border, 0.8), 5)
            + _writing_pattern(kind, paper, f"c{n}")
            + _title_motif(tx, ty, border))
    return svg.doc(w, h, body, defs)


def _title_motif(cx, cy, colour):
    """Where a card's greeting goes: a little birthday cake between two hearts, in the paper's
    border colour, so that the card greets without words the child cannot read."""
    cake = (svg.rect(cx - 48, cy - 4, 96, 40, 10, colour, INK, 6)
            + svg.rect(cx - 34, cy - 34, 68, 32, 10, "#ffffff", INK, 6)
            + svg.rect(cx - 5, cy - 62, 10, 28, 4, "#ffffff", INK, 4)
            + svg.path(f"M {cx} {cy - 86} Q {cx + 12} {cy - 70} {cx} {cy - 62} "
                       f"Q {cx - 12} {cy - 70} {cx} {cy - 86} Z", "#ffb703", INK, 4))
    hearts = svg.heart(cx - 120, cy, 70, colour, INK, 5) + svg.heart(cx + 120, cy, 70, colour, INK, 5)
    return svg.group(cake + hearts, f"translate({cx:.1f} {cy:.1f}) scale(1.1) "
                                    f"translate({-cx:.1f} {-cy:.1f})")


# --- pattern pieces --------------------------------------------------------------------------

def _balloon(c, s, colour):
    return (svg.path(f"M {c} {c + 55 * s} q {-20 * s} {30 * s} 0 {60 * s}", "none", INK, 4)
            + svg.ellipse(c, c - 10 * s, 55 * s, 68 * s, colour)
            + svg.polygon([(c - 10 * s, c + 62 * s), (c + 10 * s, c + 62 * s), (c, c + 50 * s)],
                          colour, INK, 4)
            + svg.ellipse(c - 20 * s, c - 35 * s, 12 * s, 20 * s, "#ffffff", None,
                          extra='opacity="0.6"'))


def _flower(c, s, petal, middle):
    petals = "".join(svg.circle(c + 42 * s * math.cos(a), c + 42 * s * math.sin(a), 30 * s, petal)
                     for a in (i * math.pi * 2 / 6 for i in range(6)))
    return petals + svg.circle(c, c, 28 * s, middle)


def _cupcake(c, s):
    return (svg.polygon([(c - 50 * s, c + 5 * s), (c + 50 * s, c + 5 * s), (c + 36 * s, c + 70 * s),
                         (c - 36 * s, c + 70 * s)], "#4cc9f0")
            + svg.path(f"M {c - 58 * s} {c + 8 * s} q 0 {-70 * s} {58 * s} {-70 * s} "
                       f"q {58 * s} 0 {58 * s} {70 * s} Z", "#ffb3c6")
            + svg.circle(c, c - 68 * s, 14 * s, "#ff4d6d"))


def _gift(c, s):
    return (svg.rect(c - 60 * s, c - 20 * s, 120 * s, 85 * s, 8, "#80ed99")
            + svg.rect(c - 68 * s, c - 42 * s, 136 * s, 30 * s, 8, "#52c872")
            + svg.rect(c - 12 * s, c - 42 * s, 24 * s, 107 * s, 0, "#ff4d6d")
            + svg.path(f"M {c} {c - 42 * s} C {c - 50 * s} {c - 90 * s} {c - 70 * s} {c - 50 * s} "
                       f"{c - 20 * s} {c - 42 * s} Z", "#ff4d6d")
            + svg.path(f"M {c} {c - 42 * s} C {c + 50 * s} {c - 90 * s} {c + 70 * s} {c - 50 * s} "
                       f"{c + 20 * s} {c - 42 * s} Z", "#ff4d6d"))


def _butterfly(c, s):
    return (svg.ellipse(c - 38 * s, c - 22 * s, 36 * s, 30 * s, "#b388eb")
            + svg.ellipse(c + 38 * s, c - 22 * s, 36 * s, 30 * s, "#b388eb")
            + svg.ellipse(c - 30 * s, c + 28 * s, 26 * s, 24 * s, "#ff85b3")
            + svg.ellipse(c + 30 * s, c + 28 * s, 26 * s, 24 * s, "#ff85b3")
            + svg.ellipse(c, c, 10 * s, 46 * s, "#4a2c1a", None)
            + svg.path(f"M {c} {c - 44 * s} q {-12 * s} {-22 * s} {-26 * s} {-26 * s}", "none", INK, 4)
            + svg.path(f"M {c} {c - 44 * s} q {12 * s} {-22 * s} {26 * s} {-26 * s}", "none", INK, 4))


def _note(c, s):
    return (svg.rect(c - 34 * s, c - 60 * s, 12 * s, 100 * s, 3, "#3a86ff")
            + svg.rect(c + 30 * s, c - 70 * s, 12 * s, 95 * s, 3, "#3a86ff")
            + svg.polygon([(c - 34 * s, c - 60 * s), (c + 42 * s, c - 70 * s),
                           (c + 42 * s, c - 45 * s), (c - 34 * s, c - 35 * s)], "#3a86ff")
            + svg.ellipse(c - 48 * s, c + 42 * s, 28 * s, 20 * s, "#3a86ff")
            + svg.ellipse(c + 16 * s, c + 28 * s, 28 * s, 20 * s, "#3a86ff"))


def _sun(c, s):
    rays = "".join(svg.polygon([(c + 52 * s * math.cos(a - 0.2), c + 52 * s * math.sin(a - 0.2)),
                                (c + 82 * s * math.cos(a), c + 82 * s * math.sin(a)),
                                (c + 52 * s * math.cos(a + 0.2), c + 52 * s * math.sin(a + 0.2))],
                               "#ffb703", INK, 4) for a in (i * math.pi / 5 for i in range(10)))
    face = (svg.circle(c, c, 52 * s, "#ffd23f") + svg.circle(c - 18 * s, c - 10 * s, 6 * s, INK, None)
            + svg.circle(c + 18 * s, c - 10 * s, 6 * s, INK, None)
            + svg.path(f"M {c - 22 * s} {c + 14 * s} q {22 * s} {22 * s} {44 * s} 0", "none", INK, 5))
    return rays + face


def _rainbow(c, s):
    out = ""
    for i, colour in enumerate(("#ff4d6d", "#ff8c42", "#ffd23f", "#52c872", "#4cc9f0", "#9b6bff")):
        r = (88 - i * 12) * s
        out += svg.path(f"M {c - r} {c + 30 * s} A {r} {r} 0 0 1 {c + r} {c + 30 * s}", "none",
                        colour, 13 * s)
    return (svg.path(f"M {c - 95 * s} {c + 30 * s} A {95 * s} {95 * s} 0 0 1 {c + 95 * s} {c + 30 * s}",
                     "none", INK, 4) + out
            + svg.ellipse(c - 80 * s, c + 40 * s, 30 * s, 18 * s, "#ffffff")
            + svg.ellipse(c + 80 * s, c + 40 * s, 30 * s, 18 * s, "#ffffff"))


def _crown(c, s):
    return (svg.polygon([(c - 70 * s, c + 45 * s), (c - 70 * s, c - 40 * s), (c - 35 * s, c),
                         (c, c - 60 * s), (c + 35 * s, c), (c + 70 * s, c - 40 * s),
                         (c + 70 * s, c + 45 * s)], "#ffc83d")
            + svg.circle(c, c + 18 * s, 12 * s, "#ff4d6d") + svg.circle(c - 40 * s, c + 22 * s, 9 * s, "#4cc9f0")
            + svg.circle(c + 40 * s, c + 22 * s, 9 * s, "#52c872"))


def _lollipop(c, s):
    swirl = svg.path(f"M {c} {c - 30 * s} a {12 * s} {12 * s} 0 1 1 {-1 * s} {24 * s} "
                     f"a {24 * s} {24 * s} 0 1 1 {2 * s} {-46 * s}", "none", "#ffffff", 8 * s)
    return (svg.rect(c - 6 * s, c + 10 * s, 12 * s, 75 * s, 4, "#ffffff")
            + svg.circle(c, c - 22 * s, 52 * s, "#ff5d8f") + swirl)


def _candle(c, s):
    return (svg.rect(c - 22 * s, c - 30 * s, 44 * s, 110 * s, 8, "#80ed99")
            + svg.rect(c - 22 * s, c - 5 * s, 44 * s, 14 * s, 0, "#ffffff", None)
            + svg.rect(c - 22 * s, c + 30 * s, 44 * s, 14 * s, 0, "#ffffff", None)
            + svg.path(f"M {c} {c - 95 * s} Q {c + 22 * s} {c - 60 * s} {c} {c - 38 * s} "
                       f"Q {c - 22 * s} {c - 60 * s} {c} {c - 95 * s} Z", "#ffb703", "#e85d04", 4))


def _moon(c, s):
    return (svg.path(f"M {c + 20 * s} {c - 70 * s} A {72 * s} {72 * s} 0 1 0 {c + 40 * s} {c + 62 * s} "
                     f"A {56 * s} {56 * s} 0 1 1 {c + 20 * s} {c - 70 * s} Z", "#ffe066")
            + svg.star(c + 50 * s, c - 30 * s, 16 * s, "#ffffff", INK, 3))


def _bow(c, s):
    return (svg.polygon([(c, c), (c - 75 * s, c - 45 * s), (c - 75 * s, c + 45 * s)], "#ff85b3")
            + svg.polygon([(c, c), (c + 75 * s, c - 45 * s), (c + 75 * s, c + 45 * s)], "#ff85b3")
            + svg.polygon([(c - 8 * s, c + 8 * s), (c - 35 * s, c + 80 * s), (c - 15 * s, c + 72 * s)],
                          "#ff5d8f", INK, 4)
            + svg.polygon([(c + 8 * s, c + 8 * s), (c + 35 * s, c + 80 * s), (c + 15 * s, c + 72 * s)],
                          "#ff5d8f", INK, 4)
            + svg.circle(c, c, 18 * s, "#ff5d8f"))


PIECE_NAMES = {1: "heart", 2: "star", 3: "flower", 4: "balloon", 5: "cupcake", 6: "gift",
               7: "butterfly", 8: "music note", 9: "sun", 10: "rainbow", 11: "crown",
               12: "lollipop", 13: "candle", 14: "moon", 15: "bow"}


def piece_body(n, c, s=1.0):
    """Pattern piece n drawn around (c, c) at scale s."""
    return {
        1: lambda: svg.heart(c, c + 8 * s, 150 * s, "#ff4d6d", INK, 6),
        2: lambda: svg.star(c, c + 6 * s, 82 * s, "#ffd23f", INK, 6),
        3: lambda: _flower(c, s, "#ff85b3", "#ffd23f"),
        4: lambda: _balloon(c, s * 1.1, "#4cc9f0"),
        5: lambda: _cupcake(c, s),
        6: lambda: _gift(c, s),
        7: lambda: _butterfly(c, s),
        8: lambda: _note(c, s),
        9: lambda: _sun(c, s),
        10: lambda: _rainbow(c, s * 1.15),
        11: lambda: _crown(c, s),
        12: lambda: _lollipop(c, s),
        13: lambda: _candle(c, s),
        14: lambda: _moon(c, s),
        15: lambda: _bow(c, s),
    }[n]()


def piece(n):
    size = PIECE_SIZE[n]
    return svg.doc(size, size, piece_body(n, size / 2, size / 180))


def piece_outline(n):
    """The selection outline: a glowing dashed frame with round handles at its corners."""
    size = PIECE_SIZE[n] + 24
    m = 8
    frame = (svg.rect(m, m, size - 2 * m, size - 2 * m, 24, "none", "#ffffff", 12)
             + svg.rect(m, m, size - 2 * m, size - 2 * m, 24, "none", "#00b4d8", 6,
                        extra='stroke-dasharray="18 12"'))
    handles = "".join(svg.circle(x, y, 9, "#ffffff", "#00b4d8", 4)
                      for x in (m + 4, size - m - 4) for y in (m + 4, size - m - 4))
    return svg.doc(size, size, frame + handles)


def pattern_cell():
    s = CELL_SIZE
    return svg.doc(s, s, svg.rect(8, 10, s - 16, s - 16, 26, "#000000", None, extra='opacity="0.18"')
                   + svg.rect(6, 6, s - 12, s - 16, 26, "#fffdf5", INK, 5))


# --- notepaper and envelope buttons ---------------------------------------------------------

NOTEPAPER_BUTTON = (220, 210)
ENVELOPE_BUTTON = (320, 200)


def _mini_card(n, w, h):
    """The notepaper as a small picture that fills a w x h box."""
    cw, ch = CARD_SIZE
    s = min((w - 30) / cw, (h - 40) / ch)
    ox, oy = (w - cw * s) / 2, (h - ch * s) / 2
    paper, border, kind = PAPERS[n]
    outer = _pic(SHAPES[n])
    inner = _pic(_inset(SHAPES[n], 60))
    tx, ty = card_point(787.5, 440)
    return svg.group(svg.path(_poly_d(outer), border, INK, 10 / s)
                     + svg.path(_poly_d(inner), paper, None)
                     + svg.heart(tx, ty, 300, svg.shade(border, 1.2), INK, 8 / s),
                     f"translate({ox:.1f} {oy:.1f}) scale({s:.4f})")


def notepaper_button(n, pressed=False):
    w, h = NOTEPAPER_BUTTON
    return svg.doc(w, h, svg.button_base(w, h, "#fff4d6", pressed, 30, 6)
                   + _mini_card(n, w, h - 10))


def _envelope_closed(w, h, colour, flap, frame=False):
    """A closed envelope filling w x h: the body, the side folds and the flap over them."""
    body = (svg.rect(6, 6, w - 12, h - 12, 26, colour, INK, 7)
            + svg.polyline([(12, h - 12), (w / 2, h * 0.52), (w - 12, h - 12)], svg.shade(colour, 0.8), 6)
            + svg.path(f"M 10 14 L {w / 2} {h * 0.58} L {w - 10} 14 Z", svg.shade(colour, 0.92), INK, 7)
            + svg.rect(22, h - 48, w - 44, 14, 7, flap, None, extra='opacity="0.8"'))
    return body


def envelope_button(n, pressed=False):
    w, h = ENVELOPE_BUTTON
    colour, flap = ENVELOPE_COLOURS[n]
    env = svg.group(_envelope_closed(200, 130, colour, flap), "translate(60 32)")
    return svg.doc(w, h, svg.button_base(w, h, "#fff4d6", pressed, 30, 6) + env
                   + svg.heart(160, 92, 44, flap, INK, 4))


def red_frame(w, h):
    return svg.doc(w, h, svg.rect(5, 5, w - 10, h - 10, 30, "none", "#ff3b3b", 10)
                   + svg.rect(5, 5, w - 10, h - 10, 30, "none", "#ffffff", 3,
                              extra='stroke-dasharray="12 10"'))


def padlock():
    w, h = 80, 90
    return svg.doc(w, h, svg.path("M 22 42 L 22 28 A 18 18 0 0 1 58 28 L 58 42", "none", INK, 16)
                   + svg.path("M 22 42 L 22 28 A 18 18 0 0 1 58 28 L 58 42", "none", "#c0c7d0", 9)
                   + svg.rect(8, 40, 64, 44, 10, "#ffc83d", INK, 6)
                   + svg.circle(40, 58, 7, INK, None) + svg.rect(37, 60, 6, 14, 3, INK, None))


# --- envelopes -------------------------------------------------------------------------------

def envelope_open(n):
    """The open envelope: its back, the inside and the flap standing open above it."""
    w, body_h, flap_h = ENVELOPE_WIDTHS[n], ENVELOPE_BODY, ENVELOPE_FLAP
    h = body_h + flap_h
    colour, flap = ENVELOPE_COLOURS[n]
    top = flap_h
    return svg.doc(w, h, (
        svg.rect(14, top + 16, w - 20, body_h - 20, 30, "#000000", None, extra='opacity="0.2"')
        + svg.path(f"M 10 {top + 10} L {w / 2} 12 L {w - 10} {top + 10} Z", svg.shade(colour, 0.9), INK, 7)
        + svg.rect(6, top + 6, w - 12, body_h - 12, 30, svg.shade(colour, 0.78), INK, 7)
        + svg.rect(26, top + 24, w - 52, 40, 16, svg.shade(colour, 0.62), None)))


def envelope_front(n):
    """The pocket in front of the card: the folds that hide the card once it is in."""
    w, h = ENVELOPE_WIDTHS[n], ENVELOPE_BODY
    colour, flap = ENVELOPE_COLOURS[n]
    return svg.doc(w, h, (
        svg.path(f"M 6 90 L {w * 0.5} {h * 0.62} L 6 {h - 30} Z", svg.shade(colour, 0.95), INK, 7)
        + svg.path(f"M {w - 6} 90 L {w * 0.5} {h * 0.62} L {w - 6} {h - 30} Z", svg.shade(colour, 0.95), INK, 7)
        + svg.path(f"M 6 {h - 30} Q 6 {h - 6} 36 {h - 6} L {w - 36} {h - 6} Q {w - 6} {h - 6} {w - 6} {h - 30} "
                   f"L {w * 0.5} {h * 0.45} Z", colour, INK, 7)
        + "".join(svg.heart(x, h - 60, 40, flap, INK, 4) for x in (w * 0.3, w * 0.5, w * 0.7))))


def envelope_closed(n):
    w, h = ENVELOPE_WIDTHS[n], ENVELOPE_BODY
    colour, flap = ENVELOPE_COLOURS[n]
    return svg.doc(w + 14, h + 16, (
        svg.rect(14, 18, w - 6, h - 6, 30, "#000000", None, extra='opacity="0.2"')
        + _envelope_closed(w, h, colour, flap)
        + "".join(svg.heart(x, h - 70, 40, flap, INK, 4) for x in (w * 0.2, w * 0.8))))


def sticker(n):
    s = STICKER_SIZE
    c = s / 2
    colour = STICKERS[n]
    edge = svg.polygon([(c + (c - 6) * math.cos(a) * (1 if i % 2 else 0.9),
                         c + (c - 6) * math.sin(a) * (1 if i % 2 else 0.9))
                        for i, a in enumerate(j * math.pi / 12 for j in range(24))], "#ffffff", INK, 6)
    face = svg.circle(c, c, c - 30, colour)
    art = {1: svg.heart(c, c + 6, 140, "#ffffff", INK, 6),
           2: svg.star(c, c + 4, 70, "#ffffff", INK, 6),
           3: _flower(c, 0.9, "#ffffff", "#ffd23f")}[n]
    return svg.doc(s, s, edge + face + art)


def sticker_cell():
    s = STICKER_CELL
    return svg.doc(s, s, svg.rect(10, 12, s - 20, s - 20, 34, "#000000", None, extra='opacity="0.18"')
                   + svg.rect(8, 8, s - 16, s - 20, 34, "#fffdf5", INK, 6))


def sticker_frame():
    s = FRAME_SIZE
    return svg.doc(s, s, svg.rect(12, 12, s - 24, s - 24, 40, "#ffffff", None, extra='opacity="0.35"')
                   + svg.rect(12, 12, s - 24, s - 24, 40, "none", "#ffffff", 10,
                              extra='stroke-dasharray="26 16"')
                   + svg.rect(12, 12, s - 24, s - 24, 40, "none", INK, 3,
                              extra='stroke-dasharray="26 16"'))


# --- panels, desk and buttons ----------------------------------------------------------------

def window_stencil(k):
    w, h = WINDOWS[k]
    return svg.doc(w, h, svg.rect(0, 0, w, h, 36, "#ffffff", None))


def panel_frame(k, colour):
    w, h = WINDOWS[k]
    fw, fh = w + 50, h + 50
    return svg.doc(fw, fh, svg.rect(6, 14, fw - 12, fh - 18, 50, "#000000", None, extra='opacity="0.22"')
                   + svg.rect(6, 6, fw - 12, fh - 16, 50, colour, INK, 7)
                   + svg.rect(25, 25, w, h, 36, svg.shade(colour, 1.55), INK, 5))


def desk():
    w, h = 1920, 1080
    wall = svg.rect(0, 0, w, h, 0, "#fde2e4", None) + "".join(
        svg.rect(x, 0, 48, 300, 0, "#fcd0d6", None) for x in range(0, w, 96))
    top = svg.rect(0, 240, w, h - 240, 0, "#d9a066", None) + "".join(
        svg.rect(0, y, w, 6, 0, "#c98b55", None) for y in range(320, h, 130))
    edge = svg.rect(0, 232, w, 22, 0, "#b9773f", INK, 5)
    crayons = "".join(svg.rect(60 + i * 36, 1000 - i * 6, 26, 110, 8, c, INK, 4)
                      for i, c in enumerate(("#ff4d6d", "#ffd23f", "#4cc9f0", "#52c872")))
    return svg.doc(w, h, wall + common.bunting(w, 20) + top + edge + crayons)


def round_button(colour, art, size, pressed=False, disabled=False):
    face = "#b8b8b8" if disabled else colour
    return svg.doc(size, size, svg.round_base(size, face, pressed)
                   + svg.group(art, f"translate(0 {4 if pressed else 0})"))


def _check(c, s):
    return svg.polyline([(c - 34 * s, c + 2 * s), (c - 8 * s, c + 28 * s), (c + 38 * s, c - 26 * s)],
                        "#ffffff", 20 * s) + svg.polyline(
        [(c - 34 * s, c + 2 * s), (c - 8 * s, c + 28 * s), (c + 38 * s, c - 26 * s)], INK, 5 * s)


def _bin(c, s):
    return (svg.rect(c - 28 * s, c - 18 * s, 56 * s, 58 * s, 8, "#ffffff", INK, 5)
            + svg.rect(c - 36 * s, c - 32 * s, 72 * s, 14 * s, 5, "#ffffff", INK, 5)
            + svg.rect(c - 10 * s, c - 42 * s, 20 * s, 10 * s, 3, "#ffffff", INK, 4)
            + "".join(svg.rect(x - 3 * s, c - 8 * s, 6 * s, 38 * s, 3, INK, None)
                      for x in (c - 14 * s, c, c + 14 * s)))


def _dice(c, s):
    return (svg.rect(c - 34 * s, c - 34 * s, 68 * s, 68 * s, 14, "#ffffff", INK, 5)
            + "".join(svg.circle(c + dx * s, c + dy * s, 7 * s, INK, None)
                      for dx, dy in ((-17, -17), (17, 17), (0, 0), (17, -17), (-17, 17))))


def _reset(c, s):
    return (svg.path(f"M {c + 30 * s} {c - 10 * s} A {32 * s} {32 * s} 0 1 0 {c + 22 * s} {c + 24 * s}",
                     "none", "#ffffff", 14 * s)
            + svg.polygon([(c + 44 * s, c - 26 * s), (c + 38 * s, c + 6 * s), (c + 12 * s, c - 12 * s)],
                          "#ffffff", INK, 4))


FUNCTION_ART = {"holdBtn": ("#52c872", _check), "deleteBtn": ("#ff5d5d", _bin),
                "randomBtn": ("#9b6bff", _dice), "resettingBtn": ("#ff8c42", _reset)}


def function_button(name, pressed=False, disabled=False):
    colour, art = FUNCTION_ART[name]
    s = FUNCTION_BUTTON
    return round_button(colour, art(s / 2, s / 150), s, pressed, disabled)


def sure_button(pressed=False):
    s = SURE_BUTTON
    return svg.doc(s, s, svg.round_base(s, "#3ddc84", pressed)
                   + svg.group(_check(s / 2, s / 130) + svg.star(s - 40, 40, 18, "#ffd23f", INK, 3),
                               f"translate(0 {4 if pressed else 0})"))


def flash_frame():
    """The camera's viewfinder: white corners round the card and a soft white veil."""
    w, h = 1920, 1080
    corners = ""
    for x, y, dx, dy in ((230, 40, 1, 1), (1345, 40, -1, 1), (230, 1040, 1, -1), (1345, 1040, -1, -1)):
        corners += svg.polyline([(x, y + dy * 120), (x, y), (x + dx * 120, y)], "#ffffff", 18)
    return svg.doc(w, h, svg.rect(0, 0, w, h, 0, "#ffffff", None, extra='opacity="0.45"') + corners)


def album_icon():
    s = 220
    return svg.doc(s, s, svg.rect(20, 30, s - 40, s - 50, 20, "#b388eb", INK, 7)
                   + svg.rect(44, 50, s - 88, s - 100, 12, "#ffffff", INK, 5)
                   + svg.heart(s / 2, s / 2 - 6, 70, "#ff4d6d", INK, 4)
                   + svg.rect(30, s - 40, s - 60, 18, 8, "#ffd23f", INK, 5))


def pictures():
    out = {f"{FOLDER}/desk.png": desk()}
    for n in range(1, 7):
        out[f"{FOLDER}/notepaper_{n}.png"] = notepaper(n)
        out[f"{FOLDER}/clipper_{n}.png"] = clipper(n)
        out[f"{FOLDER}/notepaperBtn_{n}.png"] = notepaper_button(n)
        out[f"{FOLDER}/notepaperBtn_{n}_2.png"] = notepaper_button(n, True)
    for n in range(1, PATTERNS + 1):
        out[f"{FOLDER}/img_pattern_{n}.png"] = piece(n)
        out[f"{FOLDER}/pattern_{n}.png"] = piece_outline(n)
    out[f"{FOLDER}/patternCell.png"] = pattern_cell()
    for n in range(1, 4):
        out[f"{FOLDER}/envelope_{n}_open.png"] = envelope_open(n)
        out[f"{FOLDER}/envelope_{n}_front.png"] = envelope_front(n)
        out[f"{FOLDER}/envelope_{n}_closed.png"] = envelope_closed(n)
        out[f"{FOLDER}/envelopeBtn_{n}.png"] = envelope_button(n)
        out[f"{FOLDER}/envelopeBtn_{n}_2.png"] = envelope_button(n, True)
        out[f"{FOLDER}/paster_{n}.png"] = sticker(n)
        out[f"{FOLDER}/view_{n}.png"] = window_stencil(n)
    out[f"{FOLDER}/pasterCell.png"] = sticker_cell()
    out[f"{FOLDER}/xuK.png"] = sticker_frame()
    out[f"{FOLDER}/redK_notepaper.png"] = red_frame(*NOTEPAPER_BUTTON)
    out[f"{FOLDER}/redK_envelope.png"] = red_frame(*ENVELOPE_BUTTON)
    out[f"{FOLDER}/lock.png"] = padlock()
    out[f"{FOLDER}/panel_notepaper.png"] = panel_frame(1, "#ff85b3")
    out[f"{FOLDER}/panel_pattern.png"] = panel_frame(1, "#4cc9f0")
    out[f"{FOLDER}/panel_envelope.png"] = panel_frame(2, "#ffb703")
    out[f"{FOLDER}/panel_paster.png"] = panel_frame(3, "#9b6bff")
    for name in FUNCTION_ART:
        out[f"{FOLDER}/{name}.png"] = function_button(name)
        out[f"{FOLDER}/{name}_2.png"] = function_button(name, True)
        out[f"{FOLDER}/{name}_3.png"] = function_button(name, disabled=True)
    out[f"{FOLDER}/sureBtn.png"] = sure_button()
    out[f"{FOLDER}/sureBtn_2.png"] = sure_button(True)
    out[f"{FOLDER}/zhaoXiang.png"] = flash_frame()
    out[f"{FOLDER}/album.png"] = album_icon()
    return out
