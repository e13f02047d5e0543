"""Atlas pages: the pictures of each scene packed into a few large pictures.

A frame draws fastest when its sprites share one texture: the renderer then draws them with one
call. So the builder packs the pictures of each scene (those its picture module draws) into
pages, "Atlas/<group>_<n>.png", and writes "Atlas/index.json", which says for every packed
picture its page and its rectangle there. The pictures many scenes show (the birthday child and
its clothes, the coin counter, the particle textures and ribbons, the exit window) share one page
of their own, so that drawing them between a scene's own pictures costs few calls; the dress-up
level's pictures join them, as its lists put the clothes between its own cells and padlocks. A
picture with a side above BIG_SIDE (backgrounds, full-screen panels) is drawn alone anyway and
stays out of the pages, unless it is one of a few large pictures drawn together between small
ones (OWN_PAGES, PACK_LARGE). Every picture is still written to its own file too: the game falls
back to it when the index or a page cannot be used, and the tools read it.

Each picture in a page is surrounded by a ring of one pixel that repeats its edge pixels, so that
filtering at its border samples what edge clamping of the picture alone would sample: the pixels
drawn are the same as from the picture's own file.
"""

from __future__ import annotations

import base64
import json
import re
from dataclasses import dataclass, field

from .jobs import run_tool

INDEX = "Atlas/index.json"
INDEX_FORMAT = "cakeparade-atlas"
BIG_SIDE = 1024      # a picture with a larger side stays on its own
MAX_SIDE = 4096      # the largest page; every GLES2 GPU the game aims at takes 4096
RING = 1             # pixels of repeated edge around each picture
SHARED_MODULES = {"common", "figure", "effects", "particle_textures", "exit_window",
                  # the dress-up lists show the child's clothes in their own cells and locks
                  "dressup"}
# Picture modules that draw for the scene of another module.
SAME_PAGES_AS = {"gift_toys": "gifts"}
# Large pictures drawn together between a scene's small ones get a page of their own: the
# party's wallpaper panel shows the wallpapers (with the neon bulbs and the twinkling stars on
# them) on its option cards, between the cards and their padlocks. On one page, they are drawn
# by one call once the renderer moves them past the small pictures they do not overlap.
OWN_PAGES = {"party_walls": re.compile(
    r"^Image/BirthdayParth/(wallpaper_\d+|wallpaper_3_stars|neon_[12])\.png$")}
# Groups whose large pictures are drawn between their small ones (the album's dimming mask,
# pages and photo frame): they are packed too, when the group still fits one page.
PACK_LARGE = {"album", *OWN_PAGES}
# Pictures of a scene that carry shared ones on them: the candles hold their flames (particles).
SHARED_PICTURES = re.compile(r"^Image/BirthdayParth/candle_\d+\.png$")


def group_of(module: str, path: str = "") -> str:
    """The page group of a picture, from the picture module that draws it."""
    if module in SHARED_MODULES or SHARED_PICTURES.match(path):
        return "shared"
    for group, pictures in OWN_PAGES.items():
        if pictures.match(path):
            return group
    return SAME_PAGES_AS.get(module, module)


@dataclass
class Placement:
    path: str
    x: int
    y: int
    width: int
    height: int


@dataclass
class Page:
    file: str
    width: int = 0
    height: int = 0
    frames: list[Placement] = field(default_factory=list)


def _shelves(items: list[tuple[str, int, int]], width: int) -> list[list[Placement]] | None:
    """Shelf packing into columns of `width`: rows of pictures, tallest first. Returns the pages
    (each within MAX_SIDE high), or None if a picture is wider than the page."""
    pages: list[list[Placement]] = [[]]
    x = y = shelf = 0
    for path, w, h in items:
        cell_w, cell_h = w + 2 * RING, h + 2 * RING
        if cell_w > width:
            return None
        if x + cell_w > width:
            x, y, shelf = 0, y + shelf, 0
        if y + cell_h > MAX_SIDE:
            pages.append([])
            x = y = shelf = 0
        pages[-1].append(Placement(path, x + RING, y + RING, w, h))
        x += cell_w
        shelf = max(shelf, cell_h)
    return pages


def _narrowest(items: list[tuple[str, int, int]]) -> list[list[Placement]] | None:
    """The pictures packed into the narrowest page width that holds them on one page, else into
    as many pages of MAX_SIDE as they need; None if one is wider than MAX_SIDE."""
    items = sorted(items, key=lambda i: (-i[2], -i[1], i[0]))
    packed = None
    for width in (512, 1024, 2048, MAX_SIDE):
        packed = _shelves(items, width)
        if packed is not None and (len(packed) == 1 or width == MAX_SIDE):
            break
    return packed


def plan(pictures: dict[str, tuple[int, int]], modules: dict[str, str]) -> list[Page]:
    """The pages of every group, in a stable order, for pictures (path -> size) drawn by picture
    modules (path -> module name); pictures with a side above BIG_SIDE are left out, except in
    the groups of PACK_LARGE when all of the group fits one page."""
    groups: dict[str, list[tuple[str, int, int]]] = {}
    for path, (w, h) in sorted(pictures.items()):
        groups.setdefault(group_of(modules[path], path), []).append((path, w, h))
    pages: list[Page] = []
    for name in sorted(groups):
        packed = None
        if name in PACK_LARGE:
            packed = _narrowest(groups[name])
            if packed is not None and len(packed) > 1:
                packed = None
        if packed is None:
            packed = _narrowest([i for i in groups[name] if i[1] <= BIG_SIDE and i[2] <= BIG_SIDE])
        for n, frames in enumerate(packed or [], start=1):
            if not frames:
                continue
            page = Page(f"Atlas/{name}_{n}.png", frames=frames)
            page.width = max(f.x + f.width + RING for f in frames)
            page.height = max(f.y + f.height + RING for f in frames)
            pages.append(page)
    return pages


def index_document(pages: list[Page]) -> dict:
    frames = {}
    for number, page in enumerate(pages):
        for f in page.frames:
            frames[f.path] = {"page": number, "x": f.x, "y": f.y,
                              "width": f.width, "height": f.height}
    return {"format": INDEX_FORMAT, "version": 1,
            "pages": [{"file": p.file, "width": p.width, "height": p.height} for p in pages],
            "frames": frames}


def _ring_copies(f: Placement) -> list[tuple[int, int, tuple[int, int, int, int]]]:
    """(picture offset, clip rectangle) of the copies that paint the ring: each copy is the
    picture moved by one pixel, clipped to the strip or corner it fills."""
    x, y, w, h, r = f.x, f.y, f.width, f.height, RING
    out = []
    for dx, cx, cw in ((-r, x - r, r), (0, x, w), (r, x + w, r)):
        for dy, cy, ch in ((-r, y - r, r), (0, y, h), (r, y + h, r)):
            if dx or dy:
                out.append((x + dx, y + dy, (cx, cy, cw, ch)))
    return out


def page_svg(page: Page, pngs: dict[str, bytes]) -> str:
    """An SVG document that draws the page from the pictures' PNG files: each picture once at its
    place, at its own size (so its pixels are copied as they are), and the copies of its ring."""
    defs, body = [], []
    for i, f in enumerate(page.frames):
        data = base64.b64encode(pngs[f.path]).decode("ascii")
        defs.append(f'<image id="p{i}" width="{f.width}" height="{f.height}" '
                    f'preserveAspectRatio="none" href="data:image/png;base64,{data}"/>')
        for j, (px, py, (cx, cy, cw, ch)) in enumerate(_ring_copies(f)):
            defs.append(f'<clipPath id="c{i}_{j}"><rect x="{cx}" y="{cy}" width="{cw}" '
                        f'height="{ch}"/></clipPath>')
            # The clip goes on a group: on the <use> itself it would move with x and y.
            body.append(f'<g clip-path="url(#c{i}_{j})"><use href="#p{i}" x="{px}" y="{py}"/>'
                        '</g>')
        body.append(f'<use href="#p{i}" x="{f.x}" y="{f.y}"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{page.width}" '
            f'height="{page.height}"><defs>{"".join(defs)}</defs>{"".join(body)}</svg>')


def render_png(svg_text: str, what: str) -> bytes:
    return run_tool(["rsvg-convert", "-f", "png"], what, svg_text.encode("utf-8"))


def make_page(page: Page, svgs: dict[str, str], out) -> None:
    """Renders every picture of the page, then the page itself, into `out`."""
    pngs = {f.path: render_png(svgs[f.path], f.path) for f in page.frames}
    out.write_bytes(render_png(page_svg(page, pngs), page.file))


def index_text(pages: list[Page]) -> str:
    return json.dumps(index_document(pages), indent=1, sort_keys=True) + "\n"
