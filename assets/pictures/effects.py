"""The paper ribbons of the confetti rain: curled and coiled streamers, zigzags and waves, and
small squares, stars and dots of coloured paper. The game shows them at scale 0.5, so a
streamer is drawn about 70 to 120 pixels long and a scrap 35 to 65, and each is already turned
at its own angle because the party lets them fall without turning."""

import math

from assetkit import svg

RIBBON_PICTURE = "Image/GiveGifts/IMG/img_caidai_{}.png"
RIBBON_COUNT = 23
MARGIN = 4

RED = "#ff4d5e"
ORANGE = "#ff9f1c"
YELLOW = "#ffd23f"
LIME = "#9be564"
GREEN = "#2ec4b6"
SKY = "#4cc9f0"
BLUE = "#4361ee"
PURPLE = "#9d4edd"
PINK = "#ff5d8f"
MAGENTA = "#f72585"
CORAL = "#ff8c69"
MINT = "#7ae7c7"
GOLD = "#ffc300"

# (shape, colour, length or size, turn in degrees) of ribbons 1 to 23.
RIBBONS = (
    ("curl", RED, 112, 20), ("coil", BLUE, 112, -15), ("zigzag", YELLOW, 100, 35),
    ("square", PINK, 40, 20), ("star", GOLD, 52, 10), ("wave", PURPLE, 116, -30),
    ("dot", SKY, 36, 0), ("coil", MAGENTA, 100, 25), ("zigzag", GREEN, 104, -40),
    ("triangle", ORANGE, 46, 15), ("curl", LIME, 104, -60), ("strip", CORAL, 72, 50),
    ("diamond", MINT, 46, 0), ("coil", ORANGE, 96, 60), ("star", PINK, 48, -20),
    ("curl", BLUE, 110, 150), ("square", YELLOW, 42, -35), ("zigzag", PURPLE, 92, 80),
    ("wave", RED, 100, 40), ("dot", MAGENTA, 34, 0), ("strip", SKY, 66, -55),
    ("coil", GREEN, 106, 5), ("star", PURPLE, 50, 30),
)


def ribbon_path(n: int) -> str:
    return RIBBON_PICTURE.format(n)


def _turn(points, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(x * c - y * s, x * s + y * c) for x, y in points]


def _band(centre, widths, faces, front, back):
    """A paper band along a centre line: its width at each point and which face shows (True:
    the front) give the twist. Returns (polygons with their fills, the outline polygon)."""
    left, right = [], []
    for i, (x, y) in enumerate(centre):
        ax, ay = centre[max(i - 1, 0)]
        bx, by = centre[min(i + 1, len(centre) - 1)]
        tx, ty = bx - ax, by - ay
        length = math.hypot(tx, ty) or 1
        nx, ny = -ty / length, tx / length
        h = widths[i] / 2
        left.append((x + nx * h, y + ny * h))
        right.append((x - nx * h, y - ny * h))
    pieces = []
    for i in range(len(centre) - 1):
        quad = [left[i], left[i + 1], right[i + 1], right[i]]
        pieces.append((quad, front if faces[i] else back))
    return pieces, left + right[::-1]


def _twisted(centre, width, twists):
    """Widths and faces of a band that turns over `twists` half-turns along its length."""
    n = len(centre)
    widths, faces = [], []
    for i in range(n):
        c = math.cos(math.pi * twists * i / (n - 1) + 0.35)
        widths.append(width * max(abs(c), 0.12))
        faces.append(c >= 0)
    return widths, faces


def streamer(shape, length):
    """Centre line, widths and faces of a streamer, centred on the origin."""
    steps = 48
    ts = [i / steps for i in range(steps + 1)]
    width = length * 0.16
    if shape == "curl":  # a loop and a half of a curled streamer
        r = length * 0.2
        centre = [(r * math.cos(5.2 * t + 0.3) + (t - 0.5) * length * 0.45,
                   r * math.sin(5.2 * t + 0.3) * 1.25 + (t - 0.5) * length * 0.35) for t in ts]
        widths, faces = _twisted(centre, width, 2)
    elif shape == "coil":  # a tight spring of curling ribbon
        r = length * 0.16
        centre = [(r * math.sin(2 * math.pi * 2.5 * t), (t - 0.5) * length * 0.92) for t in ts]
        widths, faces = _twisted(centre, width * 0.9, 5)
    elif shape == "wave":
        centre = [(length * 0.12 * math.sin(2 * math.pi * 1.5 * t), (t - 0.5) * length * 0.95)
                  for t in ts]
        widths, faces = _twisted(centre, width, 1)
    elif shape == "zigzag":  # folded paper: each leg shows the other face
        legs = 6
        centre = [((length * 0.14) * (1 if i % 2 else -1), (i / legs - 0.5) * length * 0.92)
                  for i in range(legs + 1)]
        widths = [width * 1.1] * len(centre)
        faces = [i % 2 == 0 for i in range(len(centre))]
    else:  # "strip": a short scrap with one twist
        centre = [(0, (t - 0.5) * length) for t in ts]
        widths, faces = _twisted(centre, length * 0.3, 1)
    return centre, widths, faces


def scrap(shape, size):
    """Outline of a flat scrap of paper, centred on the origin."""
    r = size / 2
    if shape == "square":
        return [(-r, -r * 0.9), (r * 0.95, -r), (r, r * 0.95), (-r * 0.92, r)]
    if shape == "star":
        return svg.star_points(0, 0, r, r * 0.45)
    if shape == "triangle":
        return [(0, -r), (r * 0.95, r * 0.7), (-r * 0.95, r * 0.7)]
    if shape == "diamond":
        return [(0, -r), (r * 0.7, 0), (0, r), (-r * 0.7, 0)]
    return [(r * math.cos(2 * math.pi * i / 24), r * math.sin(2 * math.pi * i / 24) * 0.8)
            for i in range(24)]  # "dot": a round disc seen a little from the side


def _placed(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def ribbon(n: int) -> str:
    shape, colour, size, turn = RIBBONS[n - 1]
    back = svg.shade(colour, 0.76)
    edge = svg.shade(colour, 0.52)
    if shape in ("curl", "coil", "wave", "zigzag", "strip"):
        centre, widths, faces = streamer(shape, size)
        centre = _turn(centre, turn)
        pieces, outline = _band(centre, widths, faces, colour, back)
        extent = outline
    else:
        outline = _turn(scrap(shape, size), turn)
        pieces = []
        extent = outline
    xs = [x for x, _ in extent]
    ys = [y for _, y in extent]
    w = math.ceil(max(xs) - min(xs) + 2 * MARGIN)
    h = math.ceil(max(ys) - min(ys) + 2 * MARGIN)
    dx, dy = MARGIN - min(xs), MARGIN - min(ys)
    body = ""
    defs = ""
    if pieces:
        for quad, fill in pieces:
            # A hairline of the fill's own colour closes the seams between the pieces.
            body += svg.polygon(_placed(quad, dx, dy), fill, fill, 0.8)
        body += svg.polygon(_placed(outline, dx, dy), "none", edge, 1.6)
    else:
        placed = _placed(outline, dx, dy)
        pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in placed)
        defs = f'<clipPath id="paper"><polygon points="{pts}"/></clipPath>'
        body += svg.polygon(placed, colour, edge, 2)
        # The paper catches the light on one half.
        body += svg.polygon([(0, 0), (w, 0), (0, h)], "#ffffff", None,
                            extra='opacity="0.3" clip-path="url(#paper)"')
    return svg.doc(w, h, body, defs)


def pictures() -> dict[str, str]:
    return {ribbon_path(n): ribbon(n) for n in range(1, RIBBON_COUNT + 1)}
