"""The gift-wrapping level: Scene/GiveGifts.csb, the six gift files Node/giveGifts/1.csb to 6.csb
and the cart Node/giveGifts/shoppingCar.csb.

Layout the game relies on:
- "bg" starts at (600, 0) and scrolls back to its origin when the cart drives on, so the rack
  (in the part of the shop seen first) leaves the screen and the table comes to the middle. The
  cart's own origin lies 1080 to the right of its basket ("car-1"), so that it stands in the
  middle of the shop at the start and beside the table once it has driven to x = 2200.
- The option strips and the box carousel stand at x 1650 to 1870, y 30 to 745 when their node is
  at (0, 0), and 300 further right (out of view) before they slide in.
- The six carousel entries stand 240 apart in a band from −604.5 to 835.5, so the drift and the
  finger's wrap keep them evenly spaced. Their scroll view stands 10 up, so an entry wraps
  while it is wholly under the hood drawn over the strip's top (y 745 to 1080) and comes back
  below the screen: no entry vanishes in view.
- A big box "box_n" drops from (0, 820) to (0, 0) onto the table: its back "1" (which holds the
  gift from x = 142, its middle), its front "img" (the drop area) and its lid "3", which closes
  at (960, 518).
"""

from assetkit.nodes import (button, colour_layer, instance, key, layer, node, scene, sprite,
                            timeline, track)

from pictures import gift_toys as toys
from pictures import gifts as art
from scenes.coins import gold_coins

F = "Image/GiveGifts"
RETURN = ("Image/Common/returnBtn.png", "Image/Common/returnBtn_2.png")
BG_START = (600, 0)
CAR_START = (1060, 40)
CAR_OFFSET = -1080
STRIP_X, STRIP_Y = 1650, 30
OPTION_YS = (585, 355, 125)
BOX_YS = (595.5, 355.5, 115.5, -124.5, -364.5, -604.5)
# The carousel's band runs from -604.5 to 835.5 in its scroll view; placed 10 up, an entry
# (200 high) wraps when it is wholly inside the hood over the strip (y 745 to 1080), and comes
# back below the screen.
BOX_SCROLL_Y = 10
HOOD_BOTTOM = 745
BOX_DROP_FROM = (0, 820)


def scroll_view(name, pos, size, children):
    return {"kind": "ScrollView", "name": name, "position": list(pos), "size": list(size),
            "children": children}


def panel(name, pos, size, children=(), **m):
    d = {"kind": "Panel", "name": name, "position": list(pos), "size": list(size), **m}
    if children:
        d["children"] = list(children)
    return d


def rack():
    children = []
    for n in range(1, 7):
        col, row = (n - 1) % 2, (n - 1) // 2
        pos = (140 + 260 * col, art.RACK_SHELVES[row] + 100)
        children.append(node(f"shade_{n}", pos, children=[sprite("1", f"{F}/shade.png", (0, 0))]))
    for n in range(1, 7):
        col, row = (n - 1) % 2, (n - 1) // 2
        pos = (140 + 260 * col, art.RACK_SHELVES[row] + 100)
        size = art.GIFT_BUTTON if n != 4 else int(art.GIFT_BUTTON * 1.25)
        children.append(button(f"btn_{n}", f"{F}/gift_{n}.png", pos, tag=n,
                               scale=0.5 if n != 4 else 0.4, children=[
                                   sprite("lock", f"{F}/lock.png", (size * 0.84, size * 0.16),
                                          scale=1.4 * size / art.GIFT_BUTTON)]))
    return node("rackNode", (0, 0), children=[
        sprite("rack_2", f"{F}/rack.png", (-300, 520), children=children)])


def options(p):
    cells = [sprite(f"spr_{i}", f"{F}/cell_{i}.png", (110, y), children=[
        sprite("1", f"{F}/1/{'abc'[p - 1]}-{i}.png", (97, 97), scale=0.3),
        sprite("lock", f"{F}/lock.png", (158, 42), scale=0.55)])
        for i, y in enumerate(OPTION_YS, start=1)]
    return node(f"packagingNode_{p}", (300, 0), children=[
        sprite("stripBg", f"{F}/strip_{p}.png", (STRIP_X + 110, STRIP_Y + 357.5)),
        scroll_view("scroll", (STRIP_X, STRIP_Y), art.STRIP_SIZE, [
            panel("panel", (0, 0), art.STRIP_SIZE, cells)])])


def carousel():
    entries = [sprite(f"spr_{n}", f"{F}/boxCell.png", (110, y), tag=n, children=[
        sprite("box", f"{F}/giftBox{n}.png", (100, 100)),
        sprite("lock", f"{F}/lock.png", (165, 42), scale=0.55),
        sprite("redK", f"{F}/redK.png", (100, 100), visible=False)])
        for n, y in enumerate(BOX_YS, start=1)]
    return node("boxNode", (300, 0), children=[
        sprite("belt", f"{F}/belt.png", (STRIP_X + 110, 540)),
        scroll_view("scroll", (STRIP_X, BOX_SCROLL_Y), art.STRIP_SIZE, entries),
        sprite("hood", f"{F}/boxHood.png", (STRIP_X + 110, HOOD_BOTTOM + art.BOX_HOOD[1] / 2))])


def big_boxes():
    boxes = []
    back_h = art.BOX_BACK[1]
    for n in range(1, 7):
        boxes.append(node(f"box_{n}", BOX_DROP_FROM, visible=False, children=[
            sprite("1", f"{F}/giftBox{n}_1.png", (960, art.TABLE_TOP + back_h / 2)),
            sprite("img", f"{F}/giftBox{n}_2.png", (960, art.TABLE_TOP + art.BOX_FRONT[1] / 2)),
            sprite("3", f"{F}/giftBox{n}_3.png", (1150, 430), rotation=80)]))
    return node("boxNode", (0, 0), children=boxes)


def gift_scene():
    root = layer("GiveGifts", children=[
        node("bg", BG_START, children=[
            sprite("shop", f"{F}/shop.png", (art.SHOP_LEFT + art.SHOP_SIZE[0] / 2, 540)),
            node("stageSetNode", (0, 0), children=[
                sprite("cloud_1", f"{F}/cloud_1.png", (-380, 900)),
                sprite("cloud_2", f"{F}/cloud_2.png", (1250, 960))]),
            rack(),
            instance("carNode", "Node/giveGifts/shoppingCar.csb", CAR_START),
        ]),
        big_boxes(),
        colour_layer("shadow", (1920, 1080), (0, 0, 0), 110, visible=False),
        node("bg_2", (0, 0), visible=False, opacity=0, children=[
            sprite("backdrop", f"{F}/bg_2.png", (960, 540))]),
        node("viewNode", (0, 0), children=[options(1), options(2), options(3), carousel()]),
        button("sureSeleteBtn", f"{F}/sureBtn.png", (900, 640), f"{F}/sureBtn_2.png",
               visible=False),
        button("sureBtn", f"{F}/sureBtn.png", (1420, 170), f"{F}/sureBtn_2.png", visible=False),
        button("skipBtn", f"{F}/skipBtn.png", (1460, 560), f"{F}/skipBtn_2.png", scale=0.7,
               visible=False),
        button("returnBtn", RETURN[0], (110, 975), RETURN[1], scale=0.7),
        gold_coins(),
        node("salvoNode", (0, 0), visible=False, children=[
            node("salvo_1", (0, 0)), node("salvo_2", (1480, 0))]),
        panel("panel_", (0, 0), (1920, 1080), visible=False, touchEnabled=True),
    ])
    return scene(root, note="Gift shop: the rack, the cart, the wrapping strips, the boxes.")


# --- the gifts ------------------------------------------------------------------------------

def part_node(g, letter, name, prefix, children=()):
    extent = toys.part_extent(g, letter, name)
    picture = f"{F}/{g}/{prefix}1.png"
    return sprite(name, picture, toys.centre_of(extent), children=children)


def gift_file(g):
    layout = toys.PARTS[g]
    toy_centre = toys.centre_of(toys.TOY_EXTENTS[g])
    toy = sprite("toy", f"{F}/{g}/toy.png", toy_centre)
    a = [part_node(g, "a", name, prefix) for name, prefix, _ in layout["a"]]
    b = [part_node(g, "b", name, prefix) for name, prefix, _ in layout["b"]]
    c = [part_node(g, "c", name, prefix) for name, prefix, _ in layout["c"]]
    if g == 1:
        parts = [toy, a[0], b[0], c[0]]
    elif g == 2:
        # "b_1" (the band round the bag's neck) belongs to the bag's front "a_1".
        front_extent = toys.part_extent(2, "a", "a_1")
        fw, fh = toys.size_of(front_extent)
        fx, fy = toys.centre_of(front_extent)
        bx, by = toys.centre_of(toys.part_extent(2, "b", "b_1"))
        band = sprite("b_1", f"{F}/2/d-1.png", (bx - (fx - fw / 2), by - (fy - fh / 2)))
        front = part_node(2, "a", "a_1", "f-", children=[band])
        parts = [a[0], toy, front, b[0], c[0]]
    elif g == 4:
        extent = toys.part_extent(4, "a", "a-")
        boxes = [sprite(f"a-{k}", f"{F}/4/a-{k}.png", toys.centre_of(extent)) for k in (1, 2, 3)]
        parts = boxes + [toy, b[0], c[0]]
    elif g == 6:
        parts = [toy, b[0], a[0], c[0]]
    else:
        parts = [a[0] if g == 3 else toy, toy if g == 3 else a[0], b[0], c[0]]
    targets = [sprite(str(n), f"{F}/{g}/target_{n}.png", toys.centre_of(e))
               for n, e in toys.TARGETS[g].items()]
    x0, x1, y0, y1 = toys.HANDLES[g]
    handle = node("4", (x0, y0), size=[x1 - x0, y1 - y0])
    root = node(f"gift_{g}", (0, 0), children=parts + targets + [handle])
    return scene(root, timeline(60, gift_tracks(g, toy_centre)),
                 note=f"Gift {g}: the toy, its three wrapping parts, their drop targets, the handle.")


def gift_tracks(g, toy_centre):
    cx, cy = toy_centre
    if g == 4:
        return [track("toy", "scale", [key(0, [1, 1]), key(30, [-1, 1]), key(60, [1, 1])])]
    if g == 5:
        return [track("toy", "position", [key(0, [cx, cy]), key(15, [cx, cy + 8]),
                                          key(30, [cx, cy]), key(45, [cx, cy + 8]),
                                          key(60, [cx, cy])])]
    if g == 6:
        return [track("a", "rotation", [key(0, 0), key(60, 360)])]
    if g == 2:
        # The bear hops twice in its bag, leaning left and right, and the bow on the bag's neck
        # bobs with it.
        up = [cx, cy + 24]
        return [track("toy", "position", [key(0, [cx, cy]), key(12, up), key(24, [cx, cy]),
                                          key(36, up), key(48, [cx, cy]), key(60, [cx, cy])]),
                track("toy", "rotation", [key(0, 0), key(12, -7), key(24, 0), key(36, 7),
                                          key(48, 0), key(60, 0)]),
                track("toy", "scale", [key(0, 1), key(48, 1), key(54, 1.06), key(60, 1)]),
                track("b", "rotation", [key(0, 0), key(12, 8), key(36, -8), key(60, 0)])]
    swing = 4 if g == 1 else 3
    return [track("toy", "rotation", [key(0, 0), key(15, swing), key(45, -swing), key(60, 0)])]


def cart_file():
    x = CAR_OFFSET
    root = node("shoppingCar", (0, 0), children=[
        sprite("body", f"{F}/car.png", (x + 300, 240)),
        node("car-1", (x, 0)),
        sprite("front", f"{F}/car_front.png", (x + 320, 225)),
        sprite("wheel_1", f"{F}/wheel.png", (x + 210, 105)),
        sprite("wheel_2", f"{F}/wheel.png", (x + 440, 105)),
    ])
    turn = [key(0, 0), key(30, 360)]
    return scene(root, timeline(30, [track("wheel_1", "rotation", turn),
                                     track("wheel_2", "rotation", turn)]),
                 note="The shopping cart; its timeline turns the wheels.")


def scenes():
    out = {"Scene/GiveGifts.csb": gift_scene(),
           "Node/giveGifts/shoppingCar.csb": cart_file()}
    for g in range(1, 7):
        out[f"Node/giveGifts/{g}.csb"] = gift_file(g)
    return out
