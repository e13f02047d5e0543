"""Scene/GiveGreetingCard.csb and the pattern layouts Node/Card/<d>.csb of the greeting-card level.

"bgSpr" is the desk, drawn over the whole screen so that its children are placed in scene
coordinates: the three envelopes wait at x = -1200 until one is chosen (it slides to (170, 0)),
the card "notepaperNode" lies where the touch tests of its shapes put it, and the sticker's
place "paster" and its dashed frame "xuK" sit on the closed envelope's flap.

The four choice panels under "view" wait off screen at x = 2000 and slide in to their steps'
places; each window is clipped by the game to the picture "view_1" .. "view_3", whose middle is
where the panel's "frame" has its middle. The confirm buttons and the function buttons wait off
screen too. "panel_" is the full-screen input cover, hidden until a choice or a purchase.

A layout holds a sprite "notepaper" (the paper's shape, the same picture as the card's clipper)
whose children are the pattern pieces, each with a hidden outline "vir" at its middle. For each
notepaper n the game loads the layouts 4(n - 1) + 1 to 4(n - 1) + 3.
"""

from assetkit.nodes import button, layer, node, scene, sprite
from assetkit.nodes import _node

from pictures import card as art
from pictures.common import (CAMERA_PICTURE, CAMERA_PRESSED, RETURN_PICTURE, RETURN_PRESSED)
from scenes.coins import gold_coins

F = art.FOLDER
OFF_SCREEN_X = 2000
ENVELOPE_WAIT_X = -1200
ENVELOPE_CENTRE = (490, 340)  # in "node_" + n, which slides to (170, 0): (660, 340) on screen
STICKER_PLACE = (665, 326)

# Panel: (window, clipper middle, place before it slides in).
PANELS = {
    "notepaperNode": (1, (267.5, 371), (OFF_SCREEN_X, 15)),
    "patternNode": (1, (267.5, 371), (OFF_SCREEN_X, 20)),
    "envelopeNode": (2, (211.5, 401.5), (OFF_SCREEN_X, -10)),
    "pasterNode": (3, (150.5, 392), (OFF_SCREEN_X, -5)),
}
FRAMES = {"notepaperNode": "panel_notepaper", "patternNode": "panel_pattern",
          "envelopeNode": "panel_envelope", "pasterNode": "panel_paster"}

PATTERN_COLUMNS = (95, 245, 395)
PATTERN_TOP = 740
PATTERN_SPACING = 120  # fifteen cells fill the drifting band of 1800


def scroll_view(name, pos, size, children, **m):
    return _node("ScrollView", name, pos, children, {"size": list(size), **m})


def panel(name, pos, size, children=(), **m):
    return _node("Panel", name, pos, children, {"size": list(size), **m})


def window_origin(panel_name):
    k, middle, _ = PANELS[panel_name]
    w, h = art.WINDOWS[k]
    return (middle[0] - w / 2, middle[1] - h / 2)


def choice_panel(name, content):
    k, middle, wait = PANELS[name]
    return node(name, wait, children=[sprite("frame", f"{F}/{FRAMES[name]}.png", middle), content])


def notepaper_buttons():
    w, h = art.NOTEPAPER_BUTTON
    spots = [(125, 585), (366, 585), (125, 355), (366, 355), (125, 125), (366, 125)]
    return [button(f"btn_{n}", f"{F}/notepaperBtn_{n}.png", spots[n - 1],
                   f"{F}/notepaperBtn_{n}_2.png", tag=n, children=[
                       sprite("redK", f"{F}/redK_notepaper.png", (w / 2, h / 2), visible=False),
                       sprite("lock", f"{F}/lock.png", (w - 36, h - 40)),
                   ]) for n in range(1, 7)]


def envelope_buttons():
    w, h = art.ENVELOPE_BUTTON
    return [button(f"btn_{n}", f"{F}/envelopeBtn_{n}.png", (182, 590 - 230 * (n - 1)),
                   f"{F}/envelopeBtn_{n}_2.png", tag=n, children=[
                       sprite("redK", f"{F}/redK_envelope.png", (w / 2, h / 2), visible=False),
                       sprite("lock", f"{F}/lock.png", (w - 40, h - 40)),
                   ]) for n in range(1, 4)]


def pattern_cells():
    c = art.CELL_SIZE / 2
    return [sprite(f"spr_{n}", f"{F}/patternCell.png",
                   (PATTERN_COLUMNS[(n - 1) % 3], PATTERN_TOP - PATTERN_SPACING * (n - 1)), tag=n,
                   children=[sprite("1", f"{F}/img_pattern_{n}.png", (c, c),
                                    scale=round(110 / art.PIECE_SIZE[n], 3))])
            for n in range(1, art.PATTERNS + 1)]


STICKER_HOME = (110.5, 110.5)
STICKER_HOME_SCALES = {1: 0.6, 2: 0.5, 3: 0.5}


def sticker_cells():
    s = art.STICKER_CELL
    return [sprite(f"spr_{n}", f"{F}/pasterCell.png", (130.5, 600 - 240 * (n - 1)), tag=n, children=[
        sprite("icon", f"{F}/paster_{n}.png", STICKER_HOME, scale=STICKER_HOME_SCALES[n]),
        sprite("lock", f"{F}/lock.png", (s - 44, s - 44)),
    ]) for n in range(1, 4)]


def envelope(n):
    w = art.ENVELOPE_WIDTHS[n]
    ex, ey = ENVELOPE_CENTRE
    return node(f"node_{n}", (ENVELOPE_WAIT_X, 0), tag=n, children=[
        # The open envelope: its body's middle on the envelope's centre, the open flap above.
        sprite("envelope_1", f"{F}/envelope_{n}_open.png", (ex, ey + art.ENVELOPE_FLAP / 2), children=[
            sprite("front", f"{F}/envelope_{n}_front.png", (w / 2, art.ENVELOPE_BODY / 2), zOrder=2),
        ]),
        # The closed envelope; its picture carries a shadow 14 right and 16 down.
        sprite("envelope_3", f"{F}/envelope_{n}_closed.png", (ex + 7, ey - 8), visible=False),
    ])


FUNCTION_SPOTS = {"holdBtn": (1, 250), "deleteBtn": (2, 482), "randomBtn": (3, 760),
                  "resettingBtn": (4, 620)}
FUNCTION_X = -125  # in "functionNode", which slides to (275, 0): x = 150 on screen
FUNCTION_WAIT_X = -300


def function_buttons():
    out = []
    for name, (tag, y) in FUNCTION_SPOTS.items():
        out.append(button(name, f"{F}/{name}.png", (FUNCTION_X, y), f"{F}/{name}_2.png", tag=tag,
                          disabled=f"{F}/{name}_3.png", enabled=(name == "randomBtn")))
    return out


def card_scene():
    card = node("notepaperNode", art.CARD_CENTRE, children=[
        sprite("bg", f"{F}/notepaper_1.png", (0, 0), visible=False),
        node("replaceable_node", (0, 0), children=[
            sprite("notepaper", f"{F}/clipper_1.png", (0, 0), visible=False),
        ]),
    ])
    desk = sprite("bgSpr", f"{F}/desk.png", (960, 540), children=[
        node("envelopeNode", (0, 0), children=[envelope(n) for n in range(1, 4)]),
        card,
        sprite("paster", f"{F}/paster_1.png", STICKER_PLACE, visible=False),
        sprite("xuK", f"{F}/xuK.png", STICKER_PLACE, visible=False),
    ])
    sizes = {k: art.WINDOWS[k] for k in (1, 2, 3)}
    view = node("view", (0, 0), children=[
        choice_panel("notepaperNode", scroll_view("scroll", window_origin("notepaperNode"), sizes[1],
                                                  notepaper_buttons())),
        choice_panel("patternNode", panel("panel", window_origin("patternNode"), sizes[1],
                                          pattern_cells())),
        choice_panel("envelopeNode", scroll_view("scroll", window_origin("envelopeNode"), sizes[2],
                                                 envelope_buttons())),
        choice_panel("pasterNode", scroll_view("scroll", window_origin("pasterNode"), sizes[3], [
            panel("panel", (0, 0), sizes[3], sticker_cells())])),
    ])
    buttons = node("btnNode", (0, 0), children=[
        button("returnBtn", RETURN_PICTURE, (110, 975), RETURN_PRESSED, scale=0.7),
        button("photographBtn", CAMERA_PICTURE, (2100, 855), CAMERA_PRESSED, visible=False),
        button("sureBtn_1", f"{F}/sureBtn.png", (-200, 450), f"{F}/sureBtn_2.png", tag=1),
        button("sureBtn_2", f"{F}/sureBtn.png", (2200, 660), f"{F}/sureBtn_2.png", tag=2),
        button("sureBtn_3", f"{F}/sureBtn.png", (2200, 660), f"{F}/sureBtn_2.png", tag=3),
        node("functionNode", (FUNCTION_WAIT_X, 0), children=function_buttons()),
    ])
    root = layer("GiveGreetingCard", children=[
        desk,
        view,
        buttons,
        gold_coins(),
        sprite("zhaoXiang", f"{F}/zhaoXiang.png", (960, 540), visible=False),
        sprite("album", f"{F}/album.png", (1500, 160), visible=False),
        panel("panel_", (0, 0), (1920, 1080), touchEnabled=True, visible=False),
    ])
    return scene(root, note="Greeting card: notepaper, patterns, envelope and sticker.")


# --- pattern layouts -------------------------------------------------------------------------

def to_paper(x, y):
    """A scene point of the card as a point of the notepaper picture (lower-left origin)."""
    w, h = art.CARD_SIZE
    return (round(x - (art.CARD_CENTRE[0] - w / 2), 1), round(y - (art.CARD_CENTRE[1] - h / 2), 1))


# Places on each shape (scene coordinates) that are well inside it and clear of its greeting, so
# that a piece at the largest of the layout scales keeps its drawing inside the writing area.
SPOTS = {
    "rect": {1: [(405, 220), (1170, 220), (405, 560), (1170, 560), (787, 390)],
             2: [(400, 560), (580, 580), (787, 565), (995, 580), (1175, 560), (480, 220), (1095, 220)],
             3: [(420, 420), (640, 225), (940, 240), (1170, 440), (700, 560), (1000, 600)]},
    "shield": {1: [(360, 420), (1215, 420), (787, 180), (600, 600), (975, 600)],
               2: [(380, 580), (580, 600), (787, 590), (995, 600), (1195, 580), (787, 220), (787, 420)],
               3: [(420, 460), (700, 300), (880, 300), (1160, 470), (640, 600), (950, 560)]},
    "octagon": {1: [(470, 220), (1105, 220), (470, 590), (1105, 590), (787, 400)],
                2: [(420, 540), (600, 570), (787, 560), (975, 570), (1155, 540), (600, 200), (975, 200)],
                3: [(460, 400), (680, 210), (930, 230), (1140, 400), (720, 560), (960, 580)]},
}
SHAPE_OF = {1: "rect", 2: "rect", 3: "rect", 4: "shield", 5: "octagon", 6: "octagon"}
# The pieces of layout k for each notepaper, by pattern number.
LAYOUT_PIECES = {
    1: {1: [1, 1, 3, 3, 7], 2: [4, 1, 4, 1, 4, 2, 2], 3: [5, 6, 3, 1, 2, 15]},
    2: {1: [4, 4, 2, 2, 9], 2: [2, 9, 2, 9, 2, 10, 10], 3: [8, 4, 7, 14, 2, 11]},
    3: {1: [3, 3, 7, 7, 10], 2: [3, 13, 3, 13, 3, 5, 5], 3: [12, 3, 6, 7, 9, 1]},
    4: {1: [11, 11, 6, 2, 2], 2: [2, 14, 2, 14, 2, 11, 9], 3: [13, 2, 2, 13, 5, 12]},
    5: {1: [7, 7, 12, 12, 15], 2: [8, 4, 8, 4, 8, 3, 3], 3: [15, 1, 8, 10, 6, 4]},
    6: {1: [9, 10, 5, 6, 13], 2: [13, 5, 13, 5, 13, 6, 6], 3: [5, 12, 13, 4, 3, 14]},
}
SCALES = (1.0, 0.85, 1.15, 0.9, 1.1, 0.8, 1.05)


def layout(n, k):
    spots = SPOTS[SHAPE_OF[n]][k]
    pieces = []
    for i, (pattern, spot) in enumerate(zip(LAYOUT_PIECES[n][k], spots), start=1):
        size = art.PIECE_SIZE[pattern]
        pieces.append(sprite(f"piece_{i}", f"{F}/img_pattern_{pattern}.png", to_paper(*spot),
                             scale=SCALES[(i + k) % len(SCALES)], children=[
                                 sprite("vir", f"{F}/pattern_{pattern}.png", (size / 2, size / 2),
                                        visible=False)]))
    root = node("layout", (0, 0), children=[
        sprite("notepaper", f"{F}/clipper_{n}.png", (0, 0), children=pieces)])
    return scene(root, note=f"Pattern layout {k} of notepaper {n}.")


def layout_number(n, k):
    return 4 * (n - 1) + k


def scenes():
    out = {"Scene/GiveGreetingCard.csb": card_scene()}
    for n in range(1, 7):
        for k in range(1, 4):
            out[f"Node/Card/{layout_number(n, k)}.csb"] = layout(n, k)
    return out
