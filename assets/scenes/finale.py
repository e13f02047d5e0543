"""Scene/GameOver.csb: the finale. The child stands on her rug on the left; the framed gift panel
pops open on the right with the closed box on its red stage; an envelope bounces in from the
right.

Layout the game relies on:
- "bg" is the full-screen room, so its children are placed in scene coordinates.
- "giftsNode" is the panel's middle (it pops open around it). "redBg", the stage, is centred on
  it; the game moves it into a clipping node cut to "Image/GameOver/4.png" (the same size), so
  the stage's own coordinates run from its lower-left corner (the gift stands at x = 372, the
  stage's middle). The frame is drawn above the clipped stage.
- "boxNode" stands on the stage's floor; it turns about its foot when it wiggles. "box_1" (the
  box, which holds the gift), "box_2" (its front) and "box_3" (its lid) all lie at (0, 150) and
  get the chosen box's pictures (300 x 300 each) from the game.
- The scenery "map_1" and "map_2" (1350 units wide, centred) start 1297.5 apart: half the
  distance a map travels from 1920 to -675 before it starts again, so the two always overlap.
- "envelope_" 1 to 3 wait off the screen to the right at scale 0.5; the chosen one bounces to
  (1300, 250). Their origin is the middle of the envelope's body. "1" is the open envelope with
  its lower-left corner at the body's, so the card placed in it at (470, 280) lies in the pocket
  (the pocket's front is drawn over it); "3" is the closed envelope; "paster" the sticker on its
  flap; "img" the touch area, the size of the body.
- "shadow" is a dark veil drawn at full colour, so that the halo it holds keeps its own colour.
"""

from assetkit.nodes import button, instance, layer, node, scene, sprite

from pictures import finale as art
from pictures.common import RETURN_PICTURE, RETURN_PRESSED
from scenes.coins import gold_coins

FIGURE_POS = (430, 490)
FIGURE_SCALE = 0.85
PANEL_POS = (1240, 510)
BOX_POS = (372, 60)
BOX_PART_POS = (0, 150)
SCENERY_POS = ((372, 325), (372 + 1297.5, 325))
ENVELOPE_WAITS = (2500, 250)
ENVELOPE_SCALE = 0.5
CARD_LIGHT_POS = (960, 450)


def stage():
    w, h = art.STAGE_SIZE
    return sprite("redBg", art.STAGE, (0, 0), children=[
        sprite("map_1", art.SCENERY, SCENERY_POS[0], visible=False),
        sprite("map_2", art.SCENERY, SCENERY_POS[1], visible=False),
        node("boxNode", BOX_POS, children=[
            sprite(f"box_{k}", None, BOX_PART_POS) for k in (1, 2, 3)]),
    ])


def envelope(e):
    bw, bh = art.ENVELOPE_BODY
    corner = (-bw / 2, -bh / 2)
    back_h = bh + art.ENVELOPE_FLAP
    return node(f"envelope_{e}", ENVELOPE_WAITS, scale=ENVELOPE_SCALE, children=[
        sprite("3", art.envelope_closed_picture(e), (0, 0)),
        sprite("paster", None, (0, -48), zOrder=1),
        node("1", corner, zOrder=2, children=[
            sprite("back", art.envelope_back_picture(e), (bw / 2, back_h / 2)),
            sprite("front", art.envelope_front_picture(e), (bw / 2, bh / 2), zOrder=1),
        ]),
        node("img", corner, size=[bw, bh], zOrder=3),
    ])


def finale():
    root = layer("GameOver", children=[
        sprite("bg", art.ROOM, (960, 540), children=[
            instance("figure", "Node/figure.csb", FIGURE_POS, scale=FIGURE_SCALE)]),
        node("giftsNode", PANEL_POS, children=[
            stage(),
            sprite("frame", art.FRAME, (0, 0), zOrder=2),
        ]),
        sprite("shadow", art.SHADOW, (960, 540), visible=False),
        node("cardNode", (0, 0), children=[
            sprite("light_1", art.LIGHT, CARD_LIGHT_POS, visible=False),
            sprite("lightThorn", art.THORN, CARD_LIGHT_POS, visible=False),
        ] + [envelope(e) for e in (1, 2, 3)]),
        button("returnBtn", RETURN_PICTURE, (110, 975), RETURN_PRESSED, scale=0.7),
        gold_coins(reward=True),
    ])
    return scene(root, note="Finale: the child, the gift panel with the box, the envelopes.")


def scenes():
    return {"Scene/GameOver.csb": finale()}
