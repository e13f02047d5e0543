"""The waiting scene shown while a level's resources are still arriving in the browser: the
title's cake hopping over the splash's sky, and a bar that fills."""

from assetkit import svg

from . import entrance

FOLDER = "Image/Wait"
BAR = (1000, 100)
FILL_INSET = 14


def bar_frame():
    w, h = BAR
    return svg.doc(w, h, svg.rect(5, 5, w - 10, h - 10, (h - 10) / 2, "#fff6e8", svg.INK, 8))


def bar_fill():
    w, h = BAR[0] - 2 * FILL_INSET, BAR[1] - 2 * FILL_INSET
    stripes = "".join(svg.rect(x, 0, 24, h, 0, "#ffffff", None, extra='opacity="0.35"')
                      for x in range(h // 2, w - h // 2 - 24, 70))
    return svg.doc(w, h, svg.rect(0, 0, w, h, h / 2, "#ff5d8f", None) + stripes)


def pictures():
    return {f"{FOLDER}/barFrame.png": bar_frame(),
            f"{FOLDER}/barFill.png": bar_fill(),
            f"{FOLDER}/cake.png": entrance.cake()}
