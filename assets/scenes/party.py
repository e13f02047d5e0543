"""Scene/BirthdayParty.csb: the party room, and Node/neon.csb, the neon lights of the second
wallpaper.

What the game's numbers need of the layout:
- "birthdayCake" sits at the scene origin: the candle targets are given in its space. Its child
  "cake" stands at x = 960 while the cake is built (the star bursts of the confirm button go off
  at x = 960) and comes back at x = 1280 for the candles; the layers' pictures are drawn so that
  they stack when dropped to the heights the game uses (pictures/party.py).
- The five cake panels wait at x = 2100 and slide to x = 1760, keeping their y; each is 300 wide,
  so it is off screen when parked and clear of the cake when shown.
- The room panels stand with their lower-left corner at (194.5, 30) when shown (wallpaper,
  balloons) or (194.5, 530) (dishes) and are parked at (194.5, -400) and (194.5, 1500); their
  options lie inside the touch strips (x 235 to 1680, y 60 to 375 and 560 to 875).
- The six dishes of the conveyor stand 485 apart from x = 242.5, so that the conveyor's wrap
  from -242.5 to 2667.5 keeps them in one ring.
- "layNode" sits at the scene origin, so a table spot's position is also where its sparkle goes.
- The candles wait in a row off the right edge, their feet at the wick's height of 82 below
  the flame point, and march to their targets on the cake.
"""

from assetkit.nodes import button, instance, key, layer, node, scene, sprite, timeline, track

from pictures import party as art
from scenes.coins import gold_coins

F = art.F
C = art.C
RETURN = ("Image/Common/returnBtn.png", "Image/Common/returnBtn_2.png")
NEON = "Node/neon.csb"

FIGURE_POS = (380, 483)
FIGURE_SCALE = 0.7
CAKE_BUILD_X = 960
PANEL_PARKED_X = 2100
CAKE_PANEL_Y = 520
CAKE_BUTTON_YS = (630, 400, 170)
ROOM_PANEL_SHOWN = (194.5, 30)
ROOM_PANEL_PARKED = (194.5, -400)
FOOD_PANEL_PARKED = (194.5, 1500)
ROOM_OPTION_XS = (290, 765, 1240)
ROOM_OPTION_Y = 185
# The dishes hang high in the conveyor's touch strip (y 560 to 875): a dish's tray spans
# y 755 to 905 in the room, above the child's face (her head ends at y 705, the crown at 763),
# and the rail they hang from runs at y 920.
DISH_FIRST_X, DISH_SPACING, DISH_Y = 242.5, 485, 300
DISH_LOCK = (280, 110)
BELT_Y = DISH_Y + art.OPTION_SIZE[1] / 2 - art.DISH_RAIL_Y
SPOTS = ((220, 220), (490, 220), (760, 220), (1700, 220))
WALLPAPER_TARGET = (450, 700)
BALLOON_TARGET = (1470, 700)
WALL_POS = (960, 665)
# The blow button slides in to x = 1500 at the top of the room, clear of the candles; the
# balloons of every bunch hang below it, and the coin counter stands a little further right than
# in the hub to make room for it.
BLOW_BUTTON_PARKED = (2150, 960)
COUNTER_POS = (1750, 1000)
# The layers' pictures wait above the stage at their drop's start points.
LAYER_STARTS = {"1": 1665, "2": 1500, "3": 1500, "4": 1500, "cakeBox": 1850}
LAYER_PICTURES = {"1": "plate", "2": "cakeDown", "3": "cakeUp", "4": "decorate",
                  "cakeBox": "cakeBox"}
# The top of every bunch ends below y = 870, under the blow button's lower edge (960 - 80).
BALLOON_SPOTS = {1: ((-100, -60), (0, 10), (100, -70)), 2: ((-110, -70), (0, 0), (110, -60)),
                 3: ((-120, -100), (120, -90), (0, -20))}


def scroll_view(name, size, children=(), **m):
    d = {"kind": "ScrollView", "name": name, "position": [0, 0], "size": list(size), **m}
    if children:
        d["children"] = list(children)
    return d


def panel(name, size, children=(), **m):
    d = {"kind": "Panel", "name": name, "position": [0, 0], "size": list(size), **m}
    if children:
        d["children"] = list(children)
    return d


def wall(n, name, pos, **m):
    children = []
    if n == 2:
        children.append(instance("1", NEON, (960, 720)))
    elif n == 3:
        children.append(sprite("2", f"{F}/wallpaper_3_stars.png", (960, 415)))
    return sprite(name, f"{F}/wallpaper_{n}.png", pos, children=children, **m)


def bunch(n):
    return node(f"balloon_{n}", BALLOON_TARGET, visible=False, children=[
        sprite(str(k), f"{F}/balloon_{n}_{k}.png", BALLOON_SPOTS[n][k - 1]) for k in range(1, 4)])


def room_option(n, kind):
    w, h = art.OPTION_SIZE
    children = []
    if kind == "wallpaper":
        children += [wall(n, "wallpaper", (w / 2, 160), scale=0.17),
                     sprite("1", f"{F}/wallpaperRoll_{n}.png", (188, 146), scale=0.45,
                            visible=False)]
    else:
        children.append(sprite("1", f"{F}/qiqiu_part_{n}.png", (188, 140), scale=0.7))
    children.append(sprite("lock", f"{F}/lock.png", (w - 50, 60)))
    return sprite(f"spr_{n}", f"{F}/option_card.png", (ROOM_OPTION_XS[n - 1], ROOM_OPTION_Y),
                  tag=n, children=children)


def room_panel(name, kind):
    w, h = art.PANEL_SIZE
    return node(name, ROOM_PANEL_PARKED, children=[
        sprite("bgPanel", f"{F}/{kind}Panel.png", (w / 2, h / 2)),
        scroll_view("scroll", art.PANEL_SIZE, children=[
            panel("panel", art.PANEL_SIZE, children=[room_option(n, kind) for n in range(1, 4)])]),
    ])


def food_panel():
    dishes = [sprite(f"spr_{n}", f"{F}/dish_tray.png",
                     (DISH_FIRST_X + DISH_SPACING * (n - 1), DISH_Y), tag=n, children=[
                         sprite("1", f"{F}/food_{n}.png", (188, 146), scale=0.7),
                         sprite("lock", f"{F}/lock.png", DISH_LOCK)])
              for n in range(1, 7)]
    return node("foodNode", FOOD_PANEL_PARKED, children=[
        sprite("belt", f"{F}/conveyor.png", (765.5, BELT_Y)),
        scroll_view("scroll", art.PANEL_SIZE, children=dishes)])


def cake_panel(step, name):
    buttons = [button(f"btn_{k}", f"{C}/{name}Btn_{k}.png", (150, CAKE_BUTTON_YS[k - 1]),
                      f"{C}/{name}Btn_{k}_2.png", tag=k, children=[
                          sprite("redK", f"{C}/redK.png", (110, 110), visible=False),
                          sprite("lock", f"{F}/lock.png", (175, 45))])
               for k in range(1, 4)]
    return sprite(f"bg_{step}", f"{C}/panel_{step}.png", (PANEL_PARKED_X, CAKE_PANEL_Y), children=[
        scroll_view("scroll", art.CAKE_PANEL_SIZE, children=buttons)])


def birthday_cake():
    layers = [sprite(name, f"{C}/{LAYER_PICTURES[name]}_1.png", (0, y), visible=False)
              for name, y in LAYER_STARTS.items()]
    candles = [sprite(f"candle_{n}", f"{F}/candle_{n}.png", (1990 + 60 * n, 640))
               for n in range(1, 6)]
    return node("birthdayCake", (0, 0), children=[node("cake", (CAKE_BUILD_X, 0), children=layers),
                                                  *candles])


def party():
    root = layer("BirthdayParty", children=[
        sprite("bg", f"{F}/bg.png", (960, 540)),
        node("effectNode", (0, 0), children=[
            *[wall(n, f"wallpaper_{n}", WALL_POS, visible=False) for n in range(1, 4)],
            *[bunch(n) for n in range(1, 4)]]),
        instance("figure", "Node/figure.csb", FIGURE_POS, scale=FIGURE_SCALE),
        sprite("table", f"{F}/table.png", (960, 165)),
        node("layNode", (0, 0), children=[
            sprite("wallpaper", f"{F}/wallpaperTarget.png", WALLPAPER_TARGET, visible=False),
            sprite("balloon", f"{F}/balloonTarget.png", BALLOON_TARGET, visible=False),
            *[sprite(f"foodLocation_{n}", f"{F}/foodLocation.png", pos, visible=False)
              for n, pos in enumerate(SPOTS, start=1)],
            *[sprite(f"food_{n}", f"{F}/food_1.png", pos, visible=False)
              for n, pos in enumerate(SPOTS, start=1)]]),
        birthday_cake(),
        node("salvoNode", (0, 0), visible=False, children=[
            sprite("salvo_1", f"{F}/salvo_1.png", (150, 500)),
            sprite("salvo_2", f"{F}/salvo_2.png", (1770, 500))]),
        room_panel("wallpaperNode", "wallpaper"),
        room_panel("balloonNode", "balloon"),
        food_panel(),
        node("makeCake", (0, 0), children=[
            *[cake_panel(step, name) for step, name in enumerate(
                ("plate", "cakeDown", "cakeUp", "decorate", "cakeBox"), start=1)],
            button("sure_btn", f"{C}/sure_btn.png", (1460, 150), f"{C}/sure_btn_2.png",
                   visible=False)]),
        node("btnNode", (0, 0), children=[
            button("returnBtn", RETURN[0], (110, 975), RETURN[1], scale=0.7),
            button("blowOutBtn", f"{F}/blowOutBtn.png", BLOW_BUTTON_PARKED, f"{F}/blowOutBtn_2.png",
                   visible=False)]),
        gold_coins(COUNTER_POS, reward=True),
        panel("cover_layer", (1920, 1080), touchEnabled=True, visible=False),
    ])
    return scene(root, note="The party: the cake, the room decoration, the candles, the reward.")


def neon():
    root = node("neon", children=[
        sprite("bg_3", f"{F}/neon_3.png", (0, -40)),
        sprite("bg_1", f"{F}/neon_1.png", (0, 80)),
        sprite("bg_2", f"{F}/neon_2.png", (0, 80), visible=False),
    ])
    # The two strings of bulbs take turns, a third of a second each.
    blink = timeline(40, [
        track("bg_1", "visible", [key(0, True), key(20, False)]),
        track("bg_2", "visible", [key(0, False), key(20, True)]),
    ])
    return scene(root, blink, note="Neon lights: two strings of bulbs blinking in turn, a sign.")


def scenes():
    return {"Scene/BirthdayParty.csb": party(), NEON: neon()}
