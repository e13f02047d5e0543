"""The studio-logo splash, laid out for 1136 x 640: Loading/LoadingLayer.csb holds the backdrop
and the box; Loading/Box.csb is the box itself with its opening timeline; Loading/Plist.plist is
the sheet of the box's parts.

The paper pieces are placed in "OuterBoxNode" at the middle of the layout's root (the grandparent
of "OuterBoxNode"), so "Box" and "OuterBoxNode" both sit at the origin, unscaled, and the box is
drawn around the middle of the layout. "OuterBoxNode" is drawn after the back of the box and
before its front, so the pieces come out of the box and pass in front once they are raised.
"""

from assetkit.nodes import frame_sprite, instance, key, layer, node, scene, sprite, timeline, track

from pictures.splash import LAYOUT, SHEET_FILE, sheet_json

W, H = LAYOUT
CX = W / 2
BOX_BOTTOM = 70
EVENT_FRAME = 40  # the box bursts open


def box():
    def part(name, frame, pos, **m):
        return frame_sprite(name, frame, SHEET_FILE, pos, **m)

    root = node("Box", children=[
        part("shadow", "box_shadow.png", (CX, BOX_BOTTOM)),
        part("back", "box_back.png", (CX, BOX_BOTTOM + 222)),
        node("OuterBoxNode", (0, 0)),
        node("boxBody", (CX, BOX_BOTTOM), children=[
            part("front", "box_front.png", (0, 115)),
            part("lid", "box_lid.png", (0, 290)),
        ]),
        part("burst", "sparkle.png", (CX, BOX_BOTTOM + 250), opacity=0, scale=0.3,
             blend="additive"),
        sprite("Pebble", "Loading/pebble.png", (CX, 420), visible=False, scale=0.2),
    ])
    e = EVENT_FRAME
    tracks = [
        # The box trembles and squashes, as if something inside wants out...
        track("boxBody", "rotation", [key(0, 0), key(5, -3), key(10, 3), key(15, -3), key(20, 3),
                                      key(25, -2), key(30, 2), key(35, 0)]),
        track("boxBody", "scale", [key(0, [1, 1]), key(8, [1.05, 0.95]), key(16, [0.97, 1.04]),
                                   key(24, [1.05, 0.95]), key(32, [0.97, 1.04]), key(36, [1, 1]),
                                   key(e - 2, [1.1, 0.88]), key(e + 6, [1, 1])]),
        # ...then the lid pops off and tumbles to the floor on the left.
        track("boxBody/lid", "position", [key(0, [0, 290]), key(e - 4, [0, 290]),
                                          key(e, [0, 430]), key(e + 20, [-300, 340]),
                                          key(e + 38, [-330, 100])]),
        track("boxBody/lid", "rotation", [key(e - 4, 0), key(e, -12), key(e + 20, -40),
                                          key(e + 38, -18)]),
        track("burst", "opacity", [key(e - 1, 0), key(e + 2, 255), key(e + 30, 0)]),
        track("burst", "scale", [key(e - 1, 0.3), key(e + 30, 1.8)]),
        track("burst", "rotation", [key(e - 1, 0), key(e + 30, 60)]),
    ]
    return scene(root, timeline(90, tracks, [(e, "123")]),
                 note="The gift box; frame event '123' is the moment it bursts open.")


def loading_layer():
    root = layer("LoadingLayer", LAYOUT, children=[
        sprite("bg", "Loading/bg.png", (CX, H / 2)),
        instance("Box", "Loading/Box.csb", (0, 0)),
    ])
    return scene(root, note="Splash layout (1136 x 640), stretched over the screen by the game.")


def scenes():
    return {
        "Loading/Box.csb": box(),
        "Loading/LoadingLayer.csb": loading_layer(),
        SHEET_FILE: sheet_json(),
    }
