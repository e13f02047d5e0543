"""Shared helpers of the particle modules: the header every description carries, and the colour
spreads the effects share. Colours are [r, g, b, a]; a variance spreads each channel both ways."""

FORMAT = "cakeparade-particles"


def description(**members) -> dict:
    """A whole particle description with the given members (docs/particle-format.md)."""
    return {"format": FORMAT, "version": 1, **members}


# Warm party colours: gold, orange, pink, rose and white, and every mix of them.
WARM = ([255, 175, 150, 255], [0, 80, 105, 0])
# Any bright colour. The spread reaches past 0 and 255 on purpose: drawn channels are clamped,
# so a third of them come out full and a sixth empty, which gives many pure reds, yellows,
# greens, blues and violets instead of greyish mixes.
RAINBOW = ([170, 170, 170, 255], [255, 255, 255, 0])
# As RAINBOW but lighter: fewer dark mixes, more pastels and white, for glints.
BRIGHT = ([210, 210, 210, 255], [255, 255, 255, 0])
GOLD = ([255, 200, 40, 255], [0, 35, 40, 0])


def colours(spread, end_alpha=0) -> dict:
    """startColor and endColor members from a (colour, variance) pair; the particle keeps its
    hue and fades to `end_alpha`."""
    colour, variance = spread
    return {"startColor": colour, "startColorVariance": variance,
            "endColor": colour[:3] + [end_alpha], "endColorVariance": variance[:3] + [0]}
