"""Layer/PassingAnimation.csb: the intro cut-scene. The child stands on the left; three thought
bubbles rise from the head, the last one showing the cake ("2") and the present ("3")."""

from assetkit.nodes import button, instance, layer, node, scene, sprite

F = "Image/PassingAnimation"
RETURN = ("Image/Common/returnBtn.png", "Image/Common/returnBtn_2.png")


def intro():
    root = layer("PassingAnimation", children=[
        sprite("bg", f"{F}/bg.png", (960, 540), children=[
            instance("figure", "Node/figure.csb", (430, 520), scale=0.85),
            sprite("img_1", f"{F}/img_1.png", (700, 780)),
            sprite("img_2", f"{F}/img_2.png", (830, 880)),
            sprite("img_3", f"{F}/img_3.png", (1330, 620), children=[
                sprite("2", f"{F}/cake.png", (300, 270), scale=0.8),
                sprite("3", f"{F}/present.png", (650, 270)),
            ]),
        ]),
        node("btnNode", (0, 0), children=[
            button("returnBtn", RETURN[0], (110, 975), RETURN[1], scale=0.7),
            button("skipBtn", f"{F}/skipBtn.png", (1780, 975), f"{F}/skipBtn_2.png", scale=0.7),
        ]),
    ])
    return scene(root, note="Intro: the pictures are shown one after another by the game.")


def scenes():
    return {"Layer/PassingAnimation.csb": intro()}
