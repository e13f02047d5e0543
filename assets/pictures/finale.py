"""The finale: a warm room for the child, the framed gift panel with its red stage and the
stencil of its opening, the toy train's scenery, the three envelopes, the light that shines
round the card, the dark veil, and the flowers and music notes the gifts throw out."""

from assetkit import svg
from assetkit.svg import INK

from . import common

FOLDER = "Image/GameOver"
ROOM = f"{FOLDER}/bg.png"
FRAME = f"{FOLDER}/frame.png"
STAGE = f"{FOLDER}/redBg.png"
STENCIL = f"{FOLDER}/4.png"
SCENERY = f"{FOLDER}/map.png"
SHADOW = f"{FOLDER}/shadow.png"
LIGHT = f"{FOLDER}/light.png"
THORN = f"{FOLDER}/lightThorn.png"
FLOWER = "Image/GiveGifts/IMG/flower_{}.png"
NOTE = "Image/GiveGifts/IMG/img_yinfu_{}.png"

# The stage (and the stencil that clips it) and the frame round it; the frame's opening is a
# little smaller than the stage so that its rim hides the stage's edge.
STAGE_SIZE = (744, 650)
FRAME_BORDER = 50
FRAME_SIZE = (STAGE_SIZE[0] + 2 * FRAME_BORDER, STAGE_SIZE[1] + 2 * FRAME_BORDER)
OPENING_INSET = 10
STAGE_RADIUS = 46
# The scenery: two copies scroll across the stage with about 50 units of overlap, so each copy
# is flat at both ends and the join never shows.
SCENERY_SIZE = (1350, 650)
SCENERY_FLAT_ENDS = 120
# An envelope: the body, and the open flap above it.
ENVELOPE_BODY = (940, 600)
ENVELOPE_FLAP = 300
ENVELOPE_COLOURS = {1: ("#ff8fb8", "#ff4d8d"), 2: ("#8fd8ff", "#3aa6cf"),
                    3: ("#ffe27a", "#f4b400")}
LIGHT_SIZE = 1000
THORN_SIZE = 1300


def envelope_closed_picture(e):
    return f"{FOLDER}/envelope_{e}_closed.png"


def envelope_back_picture(e):
    return f"{FOLDER}/envelope_{e}_back.png"


def envelope_front_picture(e):
    return f"{FOLDER}/envelope_{e}_front.png"


def room():
    w, h = 1920, 1080
    floor_top = h - 250
    wall = svg.rect(0, 0, w, floor_top, 0, "#ffd9b3", None)
    # Wallpaper of small hearts and dots in rows.
    paper = "".join(
        svg.heart(x + (60 if (y // 150) % 2 else 0), y, 34, "#ffb3a7", None)
        for x in range(60, w, 240) for y in range(150, floor_top - 60, 150))
    paper += "".join(
        svg.circle(x + (60 if (y // 150) % 2 else 0), y, 7, "#ffc8a0", None)
        for x in range(180, w, 240) for y in range(225, floor_top - 60, 150))
    lamp = (svg.polyline([(1760, 0), (1760, 170)], INK, 5)
            + svg.path("M 1700 250 L 1820 250 L 1790 170 L 1730 170 Z", "#ffd23f")
            + svg.ellipse(1760, 262, 40, 14, "#fff3b0", None, extra='opacity="0.9"'))
    floor = svg.rect(0, floor_top, w, 250, 0, "#d98c4a", None) + "".join(
        svg.rect(0, y, w, 4, 0, "#b86f33", None) for y in range(floor_top + 50, h, 60))
    skirting = svg.rect(0, floor_top - 14, w, 26, 0, "#fff4e0", INK, 4)
    rug = (svg.ellipse(430, h - 110, 330, 66, "#ff8fa3", INK, 6)
           + svg.ellipse(430, h - 110, 250, 44, "#ffd1dc", INK, 4))
    balloons = "".join(
        svg.path(f"M {x} {y + 62} q -20 70 6 150", "none", INK, 3)
        + svg.ellipse(x, y, 52, 62, c) + svg.ellipse(x - 16, y - 22, 12, 18, "#ffffff", None,
                                                     extra='opacity="0.5"')
        for x, y, c in ((90, 300, "#ff5d8f"), (175, 240, "#ffd23f"), (1850, 420, "#4cc9f0")))
    presents = "".join(present(x, y, bw, bh, c, r)
                       for x, y, bw, bh, c, r in ((1688, 880, 150, 130, "#ff85b3", "#ffd23f"),
                                                  (1830, 910, 80, 100, "#4cc9f0", "#ff5d8f"),
                                                  (1712, 780, 100, 100, "#80ed99", "#b388eb")))
    return svg.doc(w, h, wall + paper + lamp + floor + skirting + rug + balloons + presents
                   + common.bunting(w, 20))


def present(x, y, w, h, colour, ribbon):
    """A wrapped present standing with its foot at y (picture coordinates, y down)."""
    top = y - h
    return (svg.rect(x, top, w, h, 10, colour, INK, 5)
            + svg.rect(x + w / 2 - 9, top, 18, h, 0, ribbon, INK, 3)
            + svg.rect(x - 6, top - 4, w + 12, 24, 8, svg.shade(colour, 0.85), INK, 5)
            + svg.rect(x + w / 2 - 9, top - 4, 18, 24, 0, ribbon, INK, 3)
            + svg.path(f"M {x + w / 2} {top - 4} C {x + w / 2 - 40} {top - 44} "
                       f"{x + w / 2 - 50} {top + 4} {x + w / 2} {top - 4} Z", ribbon, INK, 4)
            + svg.path(f"M {x + w / 2} {top - 4} C {x + w / 2 + 40} {top - 44} "
                       f"{x + w / 2 + 50} {top + 4} {x + w / 2} {top - 4} Z", ribbon, INK, 4))


def frame():
    """The gold frame of the gift panel, with a bow on top; its opening is transparent."""
    w, h = FRAME_SIZE
    b, i = FRAME_BORDER, OPENING_INSET
    ow, oh = STAGE_SIZE[0] - 2 * i, STAGE_SIZE[1] - 2 * i
    ox, oy = b + i, b + i
    r = STAGE_RADIUS - i
    outer = (f"M 14 40 Q 14 14 40 14 L {w - 40} 14 Q {w - 14} 14 {w - 14} 40 "
             f"L {w - 14} {h - 40} Q {w - 14} {h - 14} {w - 40} {h - 14} L 40 {h - 14} "
             f"Q 14 {h - 14} 14 {h - 40} Z")
    hole = (f"M {ox + r} {oy} L {ox + ow - r} {oy} Q {ox + ow} {oy} {ox + ow} {oy + r} "
            f"L {ox + ow} {oy + oh - r} Q {ox + ow} {oy + oh} {ox + ow - r} {oy + oh} "
            f"L {ox + r} {oy + oh} Q {ox} {oy + oh} {ox} {oy + oh - r} L {ox} {oy + r} "
            f"Q {ox} {oy} {ox + r} {oy} Z")
    body = svg.path(outer + " " + hole, "#ffc83d", INK, 8, extra='fill-rule="evenodd"')
    body += svg.path(hole, "none", "#b87800", 6)
    body += "".join(svg.star(x, y, 16, "#fff3b0", "#b87800", 3)
                    for x, y in ((32, 32), (w - 32, 32), (32, h - 32), (w - 32, h - 32)))
    body += "".join(svg.circle(x, 32, 6, "#fff3b0", "#b87800", 2)
                    for x in range(110, w - 100, 80) if abs(x - w / 2) > 90)
    body += "".join(svg.circle(x, h - 32, 6, "#fff3b0", "#b87800", 2) for x in range(110, w - 100, 80))
    # The bow over the top edge.
    cx = w / 2
    body += (svg.path(f"M {cx} 34 C {cx - 90} -10 {cx - 100} 80 {cx} 40 Z", "#ff4d6d", INK, 5)
             + svg.path(f"M {cx} 34 C {cx + 90} -10 {cx + 100} 80 {cx} 40 Z", "#ff4d6d", INK, 5)
             + svg.circle(cx, 36, 16, "#ff85a1", INK, 5))
    return svg.doc(w, h, body)


def stage():
    """The red stage the gift stands on: curtains at the sides, a spotlight, a wooden floor."""
    w, h = STAGE_SIZE
    defs = ('<radialGradient id="spot" cx="0.5" cy="0.45" r="0.55">'
            '<stop offset="0" stop-color="#ff8a7a"/><stop offset="1" stop-color="#b3202e"/>'
            '</radialGradient>')
    body = svg.rect(0, 0, w, h, 0, "url(#spot)", None)
    body += "".join(svg.star(x, y, 12, "#ffd98a", None)
                    for x, y in ((150, 90), (300, 60), (460, 95), (600, 70), (220, 190),
                                 (530, 200), (372, 150)))
    floor_y = h - 120
    body += (svg.rect(0, floor_y, w, 120, 0, "#c77d4a", None)
             + "".join(svg.rect(x, floor_y, 4, 120, 0, "#a8612f", None) for x in range(60, w, 90))
             + svg.rect(0, floor_y - 8, w, 16, 0, "#ffd23f", INK, 4))
    for side in (1, -1):
        x0 = 0 if side == 1 else w
        body += svg.path(
            f"M {x0} 0 L {x0 + side * 120} 0 Q {x0 + side * 60} {h * 0.45} {x0 + side * 110} "
            f"{floor_y} L {x0} {floor_y} Z", "#8e1b2b", INK, 5)
        body += svg.path(f"M {x0 + side * 40} 10 Q {x0 + side * 20} {h * 0.45} "
                         f"{x0 + side * 45} {floor_y - 10}", "none", "#6d1120", 5)
    body += svg.path(f"M 0 0 L {w} 0 L {w} 46 Q {w * 0.75} 80 {w / 2} 46 Q {w * 0.25} 80 0 46 Z",
                     "#8e1b2b", INK, 5)
    return svg.doc(w, h, body, defs)


def stencil():
    w, h = STAGE_SIZE
    return svg.doc(w, h, svg.rect(0, 0, w, h, STAGE_RADIUS, "#ffffff", None))


def scenery():
    """Countryside for the toy train: sky, hills, trees and a track. Both ends are plain ground
    and sky of the same height, so two copies join without a seam however they overlap."""
    w, h = SCENERY_SIZE
    defs, sky = common.sky_parts(w, h, "#7fd3ff", "#e4f7ff")
    ground_y = h - 170
    flat = SCENERY_FLAT_ENDS
    hills = f"M 0 {ground_y} L {flat} {ground_y} "
    for x0, peak in ((flat, 170), (flat + 370, 230), (flat + 740, 150)):
        hills += f"Q {x0 + 185} {ground_y - peak} {x0 + 370} {ground_y} "
    hills += f"L {w} {ground_y} L {w} {h} L 0 {h} Z"
    body = sky + svg.path(hills, "#8fd16f", INK, 5)
    body += svg.rect(0, ground_y, w, h - ground_y, 0, "#6fbf4f", None)
    body += svg.rect(0, ground_y, w, 4, 0, INK, None)
    for x in (flat + 120, flat + 480, flat + 830, flat + 1010):
        body += (svg.rect(x - 10, ground_y - 70, 20, 74, 4, "#9c6b3f", INK, 4)
                 + svg.circle(x, ground_y - 100, 48, "#3fa34d", INK, 5)
                 + svg.circle(x - 16, ground_y - 116, 12, "#7fd36f", None))
    for x in (flat + 300, flat + 660):
        body += "".join(svg.circle(x + dx, ground_y + 20, 9, c, INK, 2)
                        for dx, c in ((0, "#ff5d8f"), (26, "#ffd23f"), (52, "#b388eb")))
    track_y = h - 60
    body += svg.rect(0, track_y - 26, w, 52, 0, "#c9a27e", None)
    body += "".join(svg.rect(x, track_y - 30, 22, 60, 3, "#8a5a33", None) for x in range(10, w, 60))
    body += svg.rect(0, track_y - 18, w, 8, 0, "#7d7d7d", None)
    body += svg.rect(0, track_y + 10, w, 8, 0, "#7d7d7d", None)
    return svg.doc(w, h, body, defs)


def envelope_closed(e):
    """The closed envelope seen from the back: the flap folded down to the middle."""
    w, h = ENVELOPE_BODY
    paper, edge = ENVELOPE_COLOURS[e]
    body = svg.rect(8, 8, w - 16, h - 16, 30, paper, INK, 8)
    body += svg.polyline([(14, h - 20), (w / 2, h * 0.52), (w - 14, h - 20)], INK, 6)
    body += svg.path(f"M 12 20 L {w / 2} {h * 0.58} L {w - 12} 20 Z", svg.shade(paper, 0.9), INK, 7)
    body += decoration(e, w, h * 0.82, 40)
    return svg.doc(w, h, body)


def envelope_back(e):
    """The inside of the open envelope with its flap standing up above it."""
    w = ENVELOPE_BODY[0]
    h = ENVELOPE_BODY[1] + ENVELOPE_FLAP
    paper, edge = ENVELOPE_COLOURS[e]
    top = ENVELOPE_FLAP
    body = svg.path(f"M 12 {top + 20} L {w / 2} 14 L {w - 12} {top + 20} Z", svg.shade(paper, 0.92),
                    INK, 7)
    body += svg.rect(8, top + 8, w - 16, h - top - 16, 30, svg.shade(edge, 0.75), INK, 8)
    body += svg.rect(40, top + 40, w - 80, h - top - 80, 20, svg.shade(edge, 0.6), None,
                     extra='opacity="0.5"')
    return svg.doc(w, h, body)


def envelope_front(e):
    """The front pocket of the open envelope, in front of the card."""
    w, h = ENVELOPE_BODY
    paper, edge = ENVELOPE_COLOURS[e]
    pocket = (f"M 8 {h * 0.22} L {w / 2} {h * 0.55} L {w - 8} {h * 0.22} L {w - 8} {h - 38} "
              f"Q {w - 8} {h - 8} {w - 38} {h - 8} L 38 {h - 8} Q 8 {h - 8} 8 {h - 38} Z")
    body = svg.path(pocket, paper, INK, 8)
    body += svg.polyline([(14, h - 20), (w / 2, h * 0.62), (w - 14, h - 20)], svg.shade(paper, 0.8), 5)
    body += decoration(e, w, h * 0.86, 34)
    return svg.doc(w, h, body)


def decoration(e, w, y, size):
    xs = (w * 0.18, w * 0.32, w * 0.68, w * 0.82)
    if e == 1:
        return "".join(svg.heart(x, y, size * 2, "#ffffff", INK, 4) for x in xs)
    if e == 2:
        return "".join(svg.star(x, y, size, "#ffffff", INK, 4) for x in xs)
    return "".join(svg.circle(x, y, size * 0.45, "#ff8c42", INK, 4)
                   + "".join(svg.circle(x + dx, y + dy, size * 0.4, "#ffffff", INK, 3)
                             for dx, dy in ((0, -size * 0.7), (size * 0.7, 0), (0, size * 0.7),
                                            (-size * 0.7, 0)))
                   + svg.circle(x, y, size * 0.4, "#ff8c42", INK, 3) for x in xs)


def shadow():
    return common.mask(1920, 1080, 0.62)


def light():
    s = LIGHT_SIZE
    defs = ('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#fff6c8" stop-opacity="0.95"/>'
            '<stop offset="0.45" stop-color="#ffd86b" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffb347" stop-opacity="0"/></radialGradient>')
    return svg.doc(s, s, svg.circle(s / 2, s / 2, s / 2, "url(#glow)", None), defs)


def thorn():
    """Rays of light round a centre, in two warm colours, fading outwards."""
    s = THORN_SIZE
    c = s / 2
    defs = ('<radialGradient id="rays" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0.1" stop-color="#ffffff" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
            '<mask id="fade"><rect width="100%" height="100%" fill="url(#rays)"/></mask>')
    rays = ""
    n = 16
    for k in range(n):
        a0 = 360 / n * k
        colour = "#ffe27a" if k % 2 == 0 else "#ffb3c6"
        rays += svg.group(svg.polygon([(c, c), (c - 70, 0), (c + 70, 0)], colour, None),
                          f"rotate({a0} {c} {c})")
    return svg.doc(s, s, svg.group(rays, extra='mask="url(#fade)"'), defs)


FLOWER_COLOURS = ("#ff5d8f", "#ffd23f", "#b388eb", "#ff8c42", "#4cc9f0", "#ff4d6d")


def flower(n):
    """Flower n: its own colour and number of petals."""
    s = 120
    c = s / 2
    petals = 4 + n % 3 + (1 if n > 3 else 0)
    colour = FLOWER_COLOURS[n - 1]
    body = "".join(svg.group(svg.ellipse(c, c - 30, 17, 28, colour, INK, 4),
                             f"rotate({360 / petals * k} {c} {c})") for k in range(petals))
    body += svg.circle(c, c, 18, "#fff3b0" if n % 2 else "#ffb703", INK, 4)
    return svg.doc(s, s, body)


NOTE_COLOURS = ("#ff5d8f", "#4cc9f0", "#80ed99", "#ffd23f")


def note(n):
    """Music note n: a crotchet, a quaver, two joined quavers, two joined semiquavers."""
    w, h = 130, 160
    colour = NOTE_COLOURS[n - 1]
    head = lambda x, y: svg.ellipse(x, y, 24, 17, colour, INK, 5, extra=f'transform="rotate(-20 {x} {y})"')
    stem = lambda x, y: svg.rect(x + 16, y - 110, 10, 110, 3, colour, INK, 4)
    if n == 1:
        body = stem(40, 130) + head(40, 130)
    elif n == 2:
        body = (stem(40, 130) + svg.path("M 60 22 Q 100 50 90 96 Q 86 64 60 56 Z", colour, INK, 4)
                + head(40, 130))
    else:
        beams = 1 if n == 3 else 2
        body = stem(26, 136) + stem(86, 120)
        for b in range(beams):
            y = 22 + 24 * b
            body += svg.polygon([(40, y + 4), (104, y - 12), (104, y + 6), (40, y + 22)], colour, INK, 4)
        body += head(26, 136) + head(86, 120)
    return svg.doc(w, h, body)


def pictures():
    out = {
        ROOM: room(),
        FRAME: frame(),
        STAGE: stage(),
        STENCIL: stencil(),
        SCENERY: scenery(),
        SHADOW: shadow(),
        LIGHT: light(),
        THORN: thorn(),
    }
    for e in ENVELOPE_COLOURS:
        out[envelope_closed_picture(e)] = envelope_closed(e)
        out[envelope_back_picture(e)] = envelope_back(e)
        out[envelope_front_picture(e)] = envelope_front(e)
    for n in range(1, 7):
        out[FLOWER.format(n)] = flower(n)
    for n in range(1, 5):
        out[NOTE.format(n)] = note(n)
    return out
