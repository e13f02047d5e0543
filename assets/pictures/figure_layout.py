"""Where the parts of the birthday child sit, in the figure's own coordinates (y up, the origin
in the middle of the body). The figure's scene file and its pictures both read these numbers.

The headwear and hair positions are the per-item positions the game sets when it dresses the
figure; each picture is drawn so that its centre is exactly that point.
"""

HEADWEAR_POS = {1: (-21, 350), 2: (0, 315), 3: (100, 360), 4: (100, 345),
                5: (83, 378), 6: (83, 378), 7: (0, 350), 8: (0, 350)}
HAIR_POS = {1: (-8, 166), 2: (-7, 198), 3: (-10, 204), 4: (-2, 237),
            5: (-2, 237), 6: (-11.65, 240), 7: (-11.65, 220), 8: (-11.65, 237)}
CLOTH_POS = {n: ((-7, -165) if n == 5 else (0, 0)) for n in range(1, 9)}
GARMENTS_WITH_BACK = (1, 2, 4, 6, 8)
CLOTH_SHADOW_POS = (0, 0)

BODY_POS = (0, 0)
HEAD_POS = (0, 205)
HEAD_RADIUS = 112
EYE_POS = (0, 212)
BLOW_POS = (10, 150)
DT_POS = (0, -478)
