"""Layer/EntranceInterface.csb: the title scene."""

from assetkit.nodes import button, layer, node, scene, sprite

F = "Image/EntranceInterface"


def entrance():
    root = layer("EntranceInterface", children=[
        sprite("bg", f"{F}/bg.png", (960, 540), children=[
            # The balloons swing about the knot of their strings.
            sprite("1", f"{F}/1.png", (330, 250), anchor=[0.5, 0.04]),
            sprite("cake", f"{F}/cake.png", (1600, 300)),
        ]),
        sprite("title", f"{F}/8.png", (960, 770), scale=0.8),
        # The setting buttons rest at 0.9, the scale their press feedback returns them to.
        node("btnNode", (0, 0), children=[
            button("startBtn", f"{F}/startBtn.png", (960, 330), f"{F}/startBtn_2.png", tag=1),
            button("soundBtn", f"{F}/soundBtn.png", (375, 125), f"{F}/soundBtn_2.png", tag=2, scale=0.9,
                   children=[sprite("switch", f"{F}/sound_open.png", (80, 82))]),
            button("conversionBtn", f"{F}/conversionBtn.png", (160, 125),
                   f"{F}/conversionBtn_2.png", tag=3, scale=0.9,
                   children=[sprite("text", f"{F}/Chinese.png", (140, 70))]),
            button("moreGameBtn", f"{F}/moreGameBtn.png", (1780, 125), tag=4, scale=0.9,
                   visible=False),
        ]),
    ])
    return scene(root, note="Title scene. The title drops in from above; the start button pulses.")


def scenes():
    return {"Layer/EntranceInterface.csb": entrance()}
