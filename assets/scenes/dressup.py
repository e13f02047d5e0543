"""Scene/Reload.csb: the dress-up level.

The child stands in the middle of the dressing room. The wardrobe "bg_2" waits right of the
screen and slides in to (1765, 390); its scroll view holds the three tabs (hats, hair, clothes).
Each tab opens its item panel "dress_" + n, which waits left of the screen at (-340, 390) and
slides in to (340, 390).

An item panel is a frame 594 x 608 centred on its position, so its middle (297, 304), where the
game puts the clipping node, lands on (340, 390) once it is in. The list "panel" is 550 x 550,
anchored in its middle: moved into the clipping node at (0, 0) its lower-left corner is at
(65, 115), so its own coordinates 0..545 x 0..550 are the panel area 65..610 x 115..665 of the
screen. The eight cells (230 x 230, anchored in their middle) stand at the game's grid, two
columns and four rows 260 apart; the drift wraps a cell at 670 (just above the panel, out of
sight) to -370 (just below it).

The camera and the confirm button stand right of the child; the album icon, where the photograph
flies, at (1485, 130). The cover is a full-screen panel drawn over everything, so that while it
is shown it takes every touch before any button or the scene's own listener.
"""

from assetkit.nodes import button, instance, layer, scene, sprite

from pictures import dressup as art
from pictures.common import CAMERA_PICTURE, CAMERA_PRESSED, RETURN_PICTURE, RETURN_PRESSED
from scenes.coins import gold_coins

FILE = "Scene/Reload.csb"
FIGURE_POS = (960, 540)
FIGURE_SCALE = 0.8
WARDROBE_START = (2100, 390)
TAB_POSITIONS = {1: (125, 520), 2: (125, 330), 3: (125, 140)}
PANEL_START = (-340, 390)
PANEL_MIDDLE = (297, 304)
LIST_SIZE = (550, 550)
CELL_MIDDLE = art.CELL_SIZE / 2
ITEM_GRID = {1: (145, 410), 2: (402, 410), 3: (145, 150), 4: (402, 150),
             5: (145, -110), 6: (402, -110), 7: (145, -370), 8: (402, -370)}
# The padlock sits in the lower-right corner of a cell; the unlock sparkle is born at the same
# point (190, 55) of the cell.
PADLOCK_POS = (190, 55)
# Hats keep the icon position of the scene file: a little low, because most hats are drawn
# with their brim at the middle of the picture and their crown above it.
HEADWEAR_ICON_POS = (115, 100)
CAMERA_POS = (1440, 660)
CONFIRM_POS = (1440, 420)
ALBUM_POS = (1485, 130)
# The reward coins fall 1480 to 1580 here: from this height they come to rest on the floor of
# the dressing room (y 100 to 200, the floor's top edge at 200) instead of in mid-air.
REWARD_START_Y = 1680

FIRST_ICONS = {1: "Image/Reload/1/headwear_{n}.png", 2: "Image/Reload/2/hair_{n}.png",
               3: "Image/Reload/3/a_{n}.png"}


def widget(kind, name, pos, children=(), **members):
    d = {"kind": kind, "name": name, "position": list(pos)}
    d.update(members)
    if children:
        d["children"] = list(children)
    return d


def cell(family, n):
    icon_pos = HEADWEAR_ICON_POS if family == 1 else (CELL_MIDDLE, CELL_MIDDLE)
    return sprite(f"spr_{n}", art.CELL, ITEM_GRID[n], tag=n, children=[
        sprite("icon", FIRST_ICONS[family].format(n=n), icon_pos, scale=0.4),
        sprite("redK", art.CELL_HIGHLIGHT, (CELL_MIDDLE, CELL_MIDDLE), visible=False),
        sprite("lock", art.PADLOCK, PADLOCK_POS),
    ])


def item_panel(family):
    cells = [cell(family, n) for n in range(1, 9)]
    return sprite(f"dress_{family}", art.PANEL_FRAME, PANEL_START, visible=False, children=[
        widget("Panel", "panel", PANEL_MIDDLE, cells, anchor=[0.5, 0.5], size=list(LIST_SIZE),
               touchEnabled=False),
    ])


def tab(n):
    w, h = art.TAB_SIZE
    return button(f"btn_{n}", art.tab_picture(n), TAB_POSITIONS[n], art.tab_pressed_picture(n),
                  tag=n, children=[sprite("redK", art.TAB_HIGHLIGHT, (w / 2, h / 2),
                                          visible=False)])


def reload_scene():
    w, h = art.WARDROBE_SIZE
    root = layer("Reload", children=[
        sprite("bg", art.BACKGROUND, (960, 540), children=[
            instance("figure", "Node/figure.csb", FIGURE_POS, scale=FIGURE_SCALE),
            sprite("zhaoXiang", art.FLASH, (960, 540), visible=False),
        ]),
        sprite("bg_2", art.WARDROBE, WARDROBE_START, children=[
            widget("ScrollView", "scroll", (0, 0), [tab(n) for n in (1, 2, 3)], size=[w, h]),
        ]),
        *[item_panel(n) for n in (1, 2, 3)],
        gold_coins(reward=True, reward_start_y=REWARD_START_Y),
        button("returnBtn", RETURN_PICTURE, (110, 975), RETURN_PRESSED, scale=0.7),
        button("photographBtn", CAMERA_PICTURE, CAMERA_POS, CAMERA_PRESSED),
        button("sure_btn", art.CONFIRM, CONFIRM_POS, art.CONFIRM_PRESSED, visible=False),
        sprite("album", art.ALBUM_ICON, ALBUM_POS, visible=False),
        widget("Panel", "cover_layer", (0, 0), size=[1920, 1080], touchEnabled=True,
               visible=False),
    ])
    return scene(root, note="Dress-up: the wardrobe, the three item panels, the child, the "
                            "camera, the confirm button and the reward coins.")


def scenes():
    return {FILE: reload_scene()}
