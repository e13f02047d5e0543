"""Node/figure.csb: the birthday child, dressed in item 1 of every family, with its blink."""

from assetkit.nodes import key, node, scene, sprite, timeline, track

from pictures.figure_layout import (BLOW_POS, CLOTH_POS, CLOTH_SHADOW_POS, DT_POS, EYE_POS,
                                    HAIR_POS, HEAD_POS, HEADWEAR_POS)

FILE = "Node/figure.csb"
EYE_OPEN = "Image/Figure/eye_open.png"


def figure():
    root = node("figure", children=[
        sprite("dt", "Image/Figure/dt.png", DT_POS),
        sprite("cloth_shadow", "Image/Reload/3/b_1.png", CLOTH_SHADOW_POS),
        sprite("body", "Image/Figure/body.png", (0, 0)),
        sprite("cloth", "Image/Reload/3/a_1.png", CLOTH_POS[1]),
        sprite("head", "Image/Figure/head.png", HEAD_POS),
        sprite("hair", "Image/Reload/2/hair_1.png", HAIR_POS[1]),
        sprite("eye", EYE_OPEN, EYE_POS),
        sprite("eye_copy", EYE_OPEN, EYE_POS, visible=False),
        sprite("blow", "Image/Figure/blow.png", BLOW_POS, visible=False),
        sprite("headwear", "Image/Reload/1/headwear_1.png", HEADWEAR_POS[1]),
    ])
    # One blink: the eyelids close and open again over 12 frames (0.2 s).
    blink = timeline(12, [
        track("eye", "picture", [
            key(0, EYE_OPEN), key(3, "Image/Figure/eye_half.png"),
            key(5, "Image/Figure/eye_closed.png"), key(8, "Image/Figure/eye_half.png"),
            key(10, EYE_OPEN)]),
    ])
    return scene(root, blink, note="The birthday child; the timeline is one blink.")


def scenes():
    return {FILE: figure()}
