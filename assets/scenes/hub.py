"""Scene/MainInterface.csb: the hub with the carousel of level cards.

"node_custom" sits at the scene origin, unscaled, because the game tests the cards' boxes (in
its space) against touch points (in scene space). The cards stand in the carousel slots 640
apart, laid out as for the first visit (the gift-wrapping card "img_2" in the centre slot).
"""

from assetkit.nodes import button, colour_layer, image, layer, node, scene, sprite

from scenes.coins import gold_coins

F = "Image/MainInterface"
RETURN = ("Image/Common/returnBtn.png", "Image/Common/returnBtn_2.png")
SLOTS = {1: ((320, 470), 0.9, [180, 180, 180]), 2: ((960, 470), 1.2, [255, 255, 255]),
         3: ((1600, 470), 0.9, [180, 180, 180]), 4: ((2240, 470), 0.9, [180, 180, 180])}
ALBUM_BUTTON_POS = (1790, 140)


def card(n):
    pos, scale, colour = SLOTS[n]
    return image(f"img_{n}", f"{F}/card_{n}.png", pos, tag=n, scale=scale, color=colour)


def hub():
    root = layer("MainInterface", children=[
        sprite("bg", f"{F}/bg.png", (960, 540), children=[gold_coins(text="30")]),
        node("node_custom", (0, 0), children=[card(n) for n in range(1, 5)]),
        button("returnBtn", RETURN[0], (110, 975), RETURN[1], scale=0.7),
        button("moreGameBtn", f"{F}/moreGameBtn.png", (110, 130), f"{F}/moreGameBtn_2.png",
               scale=0.9, visible=False),
        colour_layer("shadow", (1920, 1080), (0, 0, 0), 150, visible=False),
        button("albumBtn", f"{F}/albumBtn.png", ALBUM_BUTTON_POS, f"{F}/albumBtn_2.png", children=[
            # The chooser pops out of the middle of the album button.
            node("spr", (100, 100), visible=False, children=[
                sprite("bubble", f"{F}/chooser.png", (-200, 250)),
                button("cardAlbum", f"{F}/cardAlbum.png", (-310, 270), f"{F}/cardAlbum_2.png"),
                button("reloadAlbum", f"{F}/reloadAlbum.png", (-90, 270),
                       f"{F}/reloadAlbum_2.png"),
            ]),
        ]),
    ])
    return scene(root, note="Hub: four level cards on a carousel, the coin total, the album.")


def scenes():
    return {"Scene/MainInterface.csb": hub()}
