"""The coin counter every scene with a coin total carries: "goldCoins" with its atlas label
"money", and for the rewarding scenes the five reward coins "gold_1" to "gold_5".

The reward coins wait above the visible area; the game drops each by 1430, 1480, 1530 or 1580
units (the falls differ per coin and per scene), so they all start at the same height and land
in a row across the room between y = 320 and y = 470.
"""

from assetkit.nodes import atlas_label, sprite

from pictures.common import (COIN_PICTURE, COUNTER_PICTURE, COUNTER_SIZE, DIGIT_HEIGHT,
                             DIGIT_WIDTH, DIGITS_PICTURE)

COUNTER_POS = (1700, 1000)
REWARD_START_Y = 1900
REWARD_XS = (560, 760, 960, 1160, 1360)
FALLS = (1430, 1480, 1530, 1580)


def gold_coins(pos=COUNTER_POS, parent_origin=(0, 0), reward=False, text="0",
               reward_start_y=REWARD_START_Y):
    """The counter at `pos` in its parent, whose lower-left corner is at `parent_origin` in the
    scene (the reward coins are placed by scene coordinates). `reward_start_y` is the height the
    reward coins wait at: a room with a low floor starts them lower, so that they land on it."""
    w, h = COUNTER_SIZE
    children = [atlas_label("money", DIGITS_PICTURE, DIGIT_WIDTH, DIGIT_HEIGHT, text,
                            (212, 55), scale=0.9)]
    if reward:
        # Children of the counter are placed from its lower-left corner.
        ox = parent_origin[0] + pos[0] - w / 2
        oy = parent_origin[1] + pos[1] - h / 2
        for n, x in enumerate(REWARD_XS, start=1):
            children.append(sprite(f"gold_{n}", COIN_PICTURE, (x - ox, reward_start_y - oy)))
    return sprite("goldCoins", COUNTER_PICTURE, pos, children=children)
