"""The dress-up level: the dressing room, the wardrobe with its three tabs (hats, hair, clothes),
the item panel and its cells (frame, highlight, padlock), the panel's clipping shape, the confirm
button, the album icon and the camera's flash frame. The clothes themselves are the figure's
pictures (pictures/figure.py); the cells show them as icons."""

from assetkit import svg
from assetkit.svg import INK

from . import common

FOLDER = "Image/Reload"
BACKGROUND = f"{FOLDER}/bg.png"
WARDROBE = f"{FOLDER}/bg_2.png"
WARDROBE_SIZE = (250, 640)
PANEL_FRAME = f"{FOLDER}/bg_3.png"
# The frame's middle is (297, 304): the clipping node the game adds at that point of the frame
# then sits in the middle of the picture.
PANEL_FRAME_SIZE = (594, 608)
STENCIL = f"{FOLDER}/bg_4.png"
# The stencil is centred on the frame's middle. Its opaque part is the panel area the touches use
# (545 x 550); the picture is 550 wide so that the middle of the picture is the middle of the
# frame, and its last 5 columns are clear.
STENCIL_SIZE = (550, 550)
STENCIL_OPAQUE_WIDTH = 545
CELL = f"{FOLDER}/cell.png"
CELL_SIZE = 230
CELL_HIGHLIGHT = f"{FOLDER}/redK.png"
CELL_HIGHLIGHT_SIZE = 246
PADLOCK = f"{FOLDER}/lock.png"
TAB_SIZE = (200, 170)
TAB_HIGHLIGHT = f"{FOLDER}/tab_redK.png"
TAB_HIGHLIGHT_SIZE = (216, 186)
CONFIRM = f"{FOLDER}/sure_btn.png"
CONFIRM_PRESSED = f"{FOLDER}/sure_btn_2.png"
ALBUM_ICON = f"{FOLDER}/album.png"
FLASH = f"{FOLDER}/zhaoXiang.png"

TAB_COLOURS = {1: "#ffb703", 2: "#ff70a6", 3: "#4cc9f0"}
HIGHLIGHT = "#ff3d6e"


def tab_picture(n):
    return f"{FOLDER}/btn_{n}.png"


def tab_pressed_picture(n):
    return f"{FOLDER}/btn_{n}_2.png"


# --- the room -------------------------------------------------------------------------------

def backdrop():
    w, h = 1920, 1080
    floor_y = 880  # SVG y of the top of the floor
    wall = svg.rect(0, 0, w, h, 0, "#fde2f3", None)
    # Soft lilac stripes with small hearts between them: a child's room wallpaper.
    stripes = "".join(svg.rect(x, 0, 70, floor_y, 0, "#f6cdea", None) for x in range(0, w, 140))
    hearts = "".join(svg.heart(x + 105, y, 26, "#ffffff", None)
                     for x in range(0, w, 140) for y in (260, 520, 780) if (x // 140 + y // 260) % 2)
    floor = (svg.rect(0, floor_y, w, h - floor_y, 0, "#e9a66b", None)
             + "".join(svg.rect(x, floor_y, 4, h - floor_y, 0, "#d38d52", None)
                       for x in range(0, w, 150)))
    skirting = svg.rect(0, floor_y - 14, w, 26, 0, "#ffffff", INK, 4)
    # A round rug under the child, and the spotlight of a little stage behind.
    rug = (svg.ellipse(960, 1010, 430, 70, "#c77dff", INK, 6)
           + svg.ellipse(960, 1004, 360, 52, "#e0aaff", None)
           + "".join(svg.star(960 + dx, 1004 + dy, 14, "#ffffff", None)
                     for dx, dy in ((-260, 6), (-130, -24), (0, 18), (130, -22), (260, 4))))
    glow = svg.ellipse(960, 520, 420, 460, "#ffffff", None, extra='opacity="0.45"')
    # A tall oval mirror on the wall behind the child, in a golden frame.
    mirror = (svg.ellipse(960, 470, 300, 380, "#ffc83d", INK, 8)
              + svg.ellipse(960, 470, 262, 342, "#d8f3ff", INK, 5)
              + svg.path("M 820 260 Q 860 200 920 180", "none", "#ffffff", 18,
                         extra='opacity="0.8"')
              + svg.path("M 800 330 Q 815 300 835 285", "none", "#ffffff", 12,
                         extra='opacity="0.8"')
              + svg.star(960, 88, 34, "#ff5d8f"))
    # Curtains gathered at both sides of the window-wide wall, and bunting across the top.
    curtain = ""
    for side in (-1, 1):
        x0 = 0 if side < 0 else w
        curtain += svg.path(
            f"M {x0} 0 L {x0 - side * 170} 0 Q {x0 - side * 120} 360 {x0 - side * 40} 560 "
            f"Q {x0 - side * 90} 700 {x0 - side * 60} {floor_y} L {x0} {floor_y} Z", "#ff85b3")
        curtain += svg.circle(x0 - side * 62, 560, 16, "#ffd23f")
    return svg.doc(w, h, wall + stripes + hearts + floor + skirting + glow + mirror + rug
                   + curtain + common.bunting(w, 10))


# --- the wardrobe and its tabs ------------------------------------------------------------------

def wardrobe():
    w, h = WARDROBE_SIZE
    body = (
        svg.rect(10, 30, w - 20, h - 40, 34, "#000000", None, extra='opacity="0.2"')
        + svg.rect(10, 20, w - 20, h - 36, 34, "#b5651d", INK, 7)
        + svg.rect(26, 36, w - 52, h - 68, 24, "#ffe8c2", INK, 5)
        # A little crown on top, so the frame reads as a wardrobe.
        + svg.polygon([(w / 2 - 50, 30), (w / 2 - 50, 0 + 6), (w / 2 - 25, 20), (w / 2, 2),
                       (w / 2 + 25, 20), (w / 2 + 50, 6), (w / 2 + 50, 30)], "#ffc83d", INK, 5)
    )
    return svg.doc(w, h, body)


def hat_icon(cx, cy):
    """A striped party hat."""
    return (svg.polygon([(cx - 44, cy + 40), (cx + 44, cy + 40), (cx + 6, cy - 58)], "#4cc9f0")
            + svg.polyline([(cx - 24, cy + 4), (cx + 30, cy + 10)], "#ffffff", 10)
            + svg.polyline([(cx - 10, cy - 26), (cx + 18, cy - 22)], "#ffffff", 8)
            + svg.circle(cx + 6, cy - 60, 14, "#ff5d8f")
            + svg.rect(cx - 52, cy + 34, 104, 16, 8, "#ffd23f"))


def hair_icon(cx, cy):
    """A girl's head with pigtails."""
    return (svg.circle(cx - 52, cy + 10, 20, "#ff8c1a") + svg.circle(cx + 52, cy + 10, 20, "#ff8c1a")
            + svg.circle(cx, cy + 6, 44, "#ffd9b8")
            + svg.path(f"M {cx - 46} {cy + 2} C {cx - 50} {cy - 52} {cx + 50} {cy - 52} "
                       f"{cx + 46} {cy + 2} Q {cx} {cy - 22} {cx - 46} {cy + 2} Z", "#ff8c1a")
            + svg.circle(cx - 15, cy + 14, 5, INK, None) + svg.circle(cx + 15, cy + 14, 5, INK, None)
            + svg.path(f"M {cx - 12} {cy + 28} Q {cx} {cy + 38} {cx + 12} {cy + 28}", "none", INK, 4))


def dress_icon(cx, cy):
    """A dress on a hanger."""
    return (svg.path(f"M {cx} {cy - 62} q 0 -14 12 -14", "none", INK, 5)
            + svg.polyline([(cx - 44, cy - 36), (cx, cy - 60), (cx + 44, cy - 36)], INK, 7)
            + svg.path(f"M {cx - 26} {cy - 36} L {cx + 26} {cy - 36} L {cx + 22} {cy} "
                       f"L {cx + 56} {cy + 54} L {cx - 56} {cy + 54} L {cx - 22} {cy} Z", "#ff85b3")
            + svg.rect(cx - 24, cy - 6, 48, 12, 6, "#ffd23f"))


TAB_ICONS = {1: hat_icon, 2: hair_icon, 3: dress_icon}


def tab_button(n, pressed=False):
    w, h = TAB_SIZE
    dy = 6 if pressed else 0
    return svg.doc(w, h, svg.button_base(w, h, TAB_COLOURS[n], pressed, radius=36)
                   + svg.rect(36, 22 + dy, w - 72, h - 58, 26, "#ffffff", INK, 5)
                   + TAB_ICONS[n](w / 2, h / 2 - 6 + dy))


def tab_highlight():
    w, h = TAB_HIGHLIGHT_SIZE
    return svg.doc(w, h, svg.rect(6, 6, w - 12, h - 12, 40, "none", HIGHLIGHT, 10)
                   + svg.rect(6, 6, w - 12, h - 12, 40, "none", "#ffffff", 3)
                   + svg.star(20, 20, 18, "#ffd23f") + svg.star(w - 20, h - 22, 16, "#ffd23f"))


# --- the item panel ------------------------------------------------------------------------------

def panel_frame():
    w, h = PANEL_FRAME_SIZE
    sw, sh = STENCIL_OPAQUE_WIDTH, STENCIL_SIZE[1]
    # The inner window matches the stencil: centred on the frame's middle.
    ix, iy = w / 2 - STENCIL_SIZE[0] / 2, h / 2 - sh / 2
    body = (
        svg.rect(6, 14, w - 12, h - 16, 44, "#000000", None, extra='opacity="0.2"')
        + svg.rect(6, 6, w - 12, h - 16, 44, "#ff85b3", INK, 7)
        + svg.rect(ix - 4, iy - 4, sw + 8, sh + 8, 34, "#fff6fb", INK, 5)
        + "".join(svg.circle(x, 18, 6, "#ffffff", None) for x in range(60, w - 40, 60))
        + "".join(svg.circle(x, h - 26, 6, "#ffffff", None) for x in range(60, w - 40, 60))
    )
    return svg.doc(w, h, body)


def stencil():
    w, h = STENCIL_SIZE
    return svg.doc(w, h, svg.rect(0, 0, STENCIL_OPAQUE_WIDTH, h, 30, "#ffffff", None))


def cell():
    s = CELL_SIZE
    return svg.doc(s, s, svg.rect(6, 10, s - 12, s - 14, 30, "#000000", None, extra='opacity="0.15"')
                   + svg.rect(6, 6, s - 12, s - 14, 30, "#ffffff", INK, 5)
                   + svg.rect(18, 18, s - 36, s - 38, 22, "#fff1f8", None))


def cell_highlight():
    s = CELL_HIGHLIGHT_SIZE
    return svg.doc(s, s, svg.rect(6, 6, s - 12, s - 12, 34, "none", HIGHLIGHT, 10)
                   + svg.rect(6, 6, s - 12, s - 12, 34, "none", "#ffffff", 3)
                   + svg.star(26, 26, 20, "#ffd23f") + svg.star(s - 26, 26, 16, "#ffd23f"))


def padlock():
    w, h = 84, 96
    return svg.doc(w, h, svg.path("M 22 46 L 22 30 A 20 20 0 0 1 62 30 L 62 46", "none", INK, 16)
                   + svg.path("M 22 46 L 22 30 A 20 20 0 0 1 62 30 L 62 46", "none", "#c0c7d1", 8)
                   + svg.rect(8, 42, 68, 48, 12, "#ffc83d", INK, 6)
                   + svg.circle(42, 62, 8, INK, None) + svg.rect(39, 64, 6, 14, 3, INK, None))


# --- buttons, the album and the flash ------------------------------------------------------------

def confirm_button(pressed=False):
    s = 200
    dy = 4 if pressed else 0
    tick = svg.polyline([(60, 102 + dy), (88, 130 + dy), (142, 70 + dy)], INK, 30)
    tick += svg.polyline([(60, 102 + dy), (88, 130 + dy), (142, 70 + dy)], "#ffffff", 16)
    return svg.doc(s, s, svg.round_base(s, "#52b788", pressed) + tick)


def album_icon():
    """A photo album: a thick book with a photo of the child on its cover."""
    w, h = 180, 160
    return svg.doc(w, h, (
        svg.rect(20, 22, 146, 126, 14, "#9b5de5", INK, 6)
        + svg.rect(12, 14, 146, 126, 14, "#c77dff", INK, 6)
        + svg.rect(12, 14, 24, 126, 8, "#7b2cbf", INK, 5)
        + svg.rect(52, 32, 90, 84, 8, "#ffffff", INK, 5)
        + svg.rect(60, 40, 74, 56, 4, "#7fd3ff", None)
        + svg.circle(97, 68, 14, "#ffd9b8", INK, 3)
        + svg.path("M 78 96 Q 97 74 116 96 Z", "#ff85b3", INK, 3)
        + svg.heart(97, 106, 22, "#ff4d6d", INK, 3)))


def flash_frame():
    """The camera's flash over the whole screen: a white glow with viewfinder corners."""
    w, h = 1920, 1080
    m, arm = 70, 150
    corners = ""
    for x, y, dx, dy in ((m, m, 1, 1), (w - m, m, -1, 1), (m, h - m, 1, -1), (w - m, h - m, -1, -1)):
        corners += svg.polyline([(x, y + dy * arm), (x, y), (x + dx * arm, y)], "#ffffff", 18)
    return svg.doc(w, h, svg.rect(0, 0, w, h, 0, "#ffffff", None, extra='opacity="0.75"')
                   + corners + svg.circle(w / 2, h / 2, 26, "none", "#ffffff", 8))


def pictures() -> dict[str, str]:
    out = {
        BACKGROUND: backdrop(),
        WARDROBE: wardrobe(),
        PANEL_FRAME: panel_frame(),
        STENCIL: stencil(),
        CELL: cell(),
        CELL_HIGHLIGHT: cell_highlight(),
        PADLOCK: padlock(),
        TAB_HIGHLIGHT: tab_highlight(),
        CONFIRM: confirm_button(),
        CONFIRM_PRESSED: confirm_button(pressed=True),
        ALBUM_ICON: album_icon(),
        FLASH: flash_frame(),
    }
    for n in (1, 2, 3):
        out[tab_picture(n)] = tab_button(n)
        out[tab_pressed_picture(n)] = tab_button(n, pressed=True)
    return out
