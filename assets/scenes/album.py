"""Layer/Album.csb: the photo album, a layer over the hub.

The full-screen "mask" at the bottom takes every touch that no button takes, so that nothing
reaches the hub's carousel underneath. "bg_2" is placed so that its picture "imgSpr" at
(684, 395.5) lands on the middle of the page, (960, 548) on screen.
"""

from assetkit.nodes import atlas_label, button, image, layer, node, scene, sprite

from pictures.common import DIGIT_HEIGHT, DIGIT_WIDTH, DIGITS_PICTURE

F = "Image/Album"
RETURN = ("Image/Common/returnBtn.png", "Image/Common/returnBtn_2.png")
PHOTO_POS = (684, 395.5)
BG2_POS = (276, 152.5)


def album():
    def label(name, x):
        return atlas_label(name, DIGITS_PICTURE, DIGIT_WIDTH, DIGIT_HEIGHT, "0", (x, 110))

    root = layer("Album", children=[
        image("mask", f"{F}/mask.png", (960, 540), touchEnabled=True),
        sprite("bg", f"{F}/bg_1.png", (960, 540), children=[
            label("currentNum", 770), label("existNum", 930),
        ]),
        node("bg_2", BG2_POS, children=[
            sprite("imgSpr", f"{F}/photo_empty.png", PHOTO_POS, scale=0.536, visible=False),
            sprite("spr", f"{F}/photoFrame.png", PHOTO_POS, zOrder=1, visible=False),
        ]),
        node("btnNode", (0, 0), children=[
            button("returnBtn", RETURN[0], (110, 975), RETURN[1], scale=0.7),
            button("leftBtn", f"{F}/left.png", (250, 548), f"{F}/left_2.png"),
            button("rightBtn", f"{F}/right.png", (1670, 548), f"{F}/right_2.png"),
            button("deleteBtn", f"{F}/delete.png", (1620, 150), f"{F}/delete_2.png"),
            button("shareBtn", f"{F}/share.png", (1420, 150), f"{F}/share_2.png", visible=False),
        ]),
    ])
    return scene(root, note="Photo album; 'bg' gets bg_1 (dress-up photos) or bg_2 (cards).")


def scenes():
    return {"Layer/Album.csb": album()}
