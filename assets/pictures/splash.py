"""The studio-logo splash: the gift box (parts packed in one sprite-frame sheet), the paper
pieces that burst out of it, the "Pebble" logo and the backdrop. Laid out for 1136 x 640."""

from assetkit import svg

from . import common

SHEET_PICTURE = "Loading/Plist.png"
SHEET_FILE = "Loading/Plist.plist"
LAYOUT = (1136, 640)
PEBBLE_SIZE = (440, 230)

RED = "#ff4f6d"
RIBBON = "#ffd23f"


def box_back():
    w, h = 300, 80
    return w, h, svg.rect(6, 6, w - 12, h - 12, 18, "#8c1c33", svg.INK, 6)


def box_front():
    w, h = 330, 240
    dots = "".join(
        svg.circle(x, y, 12, "#ff8fa3", None)
        for x, y in ((50, 70), (95, 170), (250, 80), (285, 180), (60, 205), (245, 205))
    )
    body = (
        svg.rect(6, 6, w - 12, h - 12, 16, RED, svg.INK, 7)
        + dots
        + svg.rect(w / 2 - 28, 6, 56, h - 12, 0, RIBBON, svg.INK, 6)
        + svg.rect(6, 6, w - 12, 26, 10, svg.shade(RED, 0.8), svg.INK, 6)
    )
    return w, h, body


def box_lid():
    w, h = 370, 180
    band_top = 100
    bow = (
        svg.path("M 185 100 C 120 20 70 40 90 80 C 100 105 150 105 185 100 Z", RIBBON)
        + svg.path("M 185 100 C 250 20 300 40 280 80 C 270 105 220 105 185 100 Z", RIBBON)
        + svg.circle(185, 96, 20, svg.shade(RIBBON, 0.85))
    )
    body = (
        bow
        + svg.rect(6, band_top, w - 12, 70, 18, svg.shade(RED, 0.9), svg.INK, 7)
        + svg.rect(w / 2 - 30, band_top, 60, 70, 0, RIBBON, svg.INK, 6)
    )
    return w, h, body


def box_shadow():
    w, h = 420, 60
    return w, h, svg.ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, "#000000", None,
                             extra='opacity="0.25"')


def sparkle():
    w = h = 260
    rays = "".join(
        svg.polygon([(130, 130), (130 + 125 * c, 130 + 125 * s), (130 + 110 * c2, 130 + 110 * s2)],
                    "#fff3a0", None, extra='opacity="0.85"')
        for c, s, c2, s2 in _rays(12)
    )
    return w, h, rays + svg.star(130, 130, 60, "#fffbe0", None)


def _rays(n):
    import math

    for i in range(n):
        a, b = math.radians(i * 360 / n), math.radians(i * 360 / n + 12)
        yield math.cos(a), math.sin(a), math.cos(b), math.sin(b)


PARTS = {
    "box_back.png": box_back,
    "box_front.png": box_front,
    "box_lid.png": box_lid,
    "box_shadow.png": box_shadow,
    "sparkle.png": sparkle,
}


def sheet_layout():
    """Frame name -> [x, y, w, h] in the sheet picture, parts side by side with a gap."""
    frames, x, height = {}, 0, 0
    for name, part in PARTS.items():
        w, h, _ = part()
        frames[name] = [x, 0, w, h]
        x += w + 4
        height = max(height, h)
    return frames, x - 4, height


def sheet():
    frames, w, h = sheet_layout()
    body = ""
    for name, part in PARTS.items():
        fx, fy, fw, fh = frames[name]
        _, _, inner = part()
        body += f'<svg x="{fx}" y="{fy}" width="{fw}" height="{fh}" viewBox="0 0 {fw} {fh}">{inner}</svg>'
    return svg.doc(w, h, body)


def sheet_json():
    frames, _, _ = sheet_layout()
    return {"format": "cakeparade-frames", "version": 1, "texture": SHEET_PICTURE, "frames": frames}


def paper_pieces():
    """Four light paper shapes; the splash tints most of them with a random colour."""
    edge = "#c9b8a8"
    return {
        "Loading/Zhi1.png": svg.doc(48, 24, svg.rect(3, 3, 42, 18, 5, "#ffffff", edge, 3)),
        "Loading/Zhi2.png": svg.doc(34, 34, svg.circle(17, 17, 14, "#fff8e8", edge, 3)),
        "Loading/Zhi3.png": svg.doc(40, 40, svg.star(20, 21, 17, "#fffbe6", edge, 3)),
        "Loading/Zhi4.png": svg.doc(40, 36, svg.polygon([(4, 32), (36, 32), (20, 4)], "#f4fbff",
                                                        edge, 3)),
    }


def pebble():
    w, h = PEBBLE_SIZE
    defs = (
        '<linearGradient id="stone" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#8fd3e8"/><stop offset="1" stop-color="#3f8fb5"/>'
        "</linearGradient>"
    )
    body = (
        svg.path("M 40 120 C 30 40 150 14 240 22 C 360 30 425 70 415 130 C 405 200 300 216 210 212 "
                 "C 110 208 48 190 40 120 Z", "url(#stone)", svg.INK, 8)
        + svg.ellipse(150, 60, 80, 18, "#ffffff", None, extra='opacity="0.45"')
        + svg.text(w / 2 + 4, 124, "Pebble", 84, "#ffffff", svg.INK, 12)
        + svg.star(392, 40, 20, "#ffd23f") + svg.star(36, 196, 14, "#ffd23f")
    )
    return svg.doc(w, h, body, defs)


def backdrop():
    w, h = LAYOUT
    defs, sky = common.sky_parts(w, h, "#ffd6e8", "#fff6d6")
    floor = svg.rect(0, h * 0.78, w, h * 0.22, 0, "#ffc2a8", None) + svg.rect(
        0, h * 0.78, w, 8, 0, "#f29e82", None)
    return svg.doc(w, h, sky + floor + common.confetti(w, h, 50, 3, top_only=True), defs)


def pictures() -> dict[str, str]:
    out = {SHEET_PICTURE: sheet(), "Loading/pebble.png": pebble(), "Loading/bg.png": backdrop()}
    out.update(paper_pieces())
    return out
