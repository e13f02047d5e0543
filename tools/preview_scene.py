#!/usr/bin/python3
"""Draws a built scene file as a still picture, to check a layout without running the game.

    preview_scene.py --res build/res Scene/MainInterface.csb out.png [--size 1920x1080]
                     [--show NAME ...]

Places pictures, frames, colour layers and atlas labels with their position, anchor, scale,
rotation, opacity and visibility (tints, clipping and timelines are not drawn). Nodes named with
--show are drawn even when the file hides them.
"""

import argparse
import base64
import json
import struct
import subprocess
import sys
from pathlib import Path

DEFAULT_ANCHOR = {"Sprite": (0.5, 0.5), "Button": (0.5, 0.5), "ImageView": (0.5, 0.5),
                  "AtlasLabel": (0.5, 0.5)}


class Preview:
    def __init__(self, res: Path, show: set[str]):
        self.res = res
        self.show = show
        self.sizes: dict[str, tuple[int, int]] = {}
        self.frames: dict[str, tuple[str, list[int]]] = {}

    def png_size(self, path):
        if path not in self.sizes:
            data = (self.res / path).read_bytes()[:24]
            self.sizes[path] = struct.unpack(">II", data[16:24])
        return self.sizes[path]

    def href(self, path):
        data = base64.b64encode((self.res / path).read_bytes()).decode()
        return f"data:image/png;base64,{data}"

    def load_sheet(self, sheet):
        data = json.loads((self.res / sheet).read_text())
        for name, rect in data["frames"].items():
            self.frames[name] = (data["texture"], rect)

    def merged(self, n):
        if n.get("kind") != "Instance":
            return n
        inner = dict(self.merged(json.loads((self.res / n["file"]).read_text())["root"]))
        children = inner.get("children", []) + n.get("children", [])
        inner.update({k: v for k, v in n.items() if k not in ("kind", "file", "children")})
        inner["children"] = children
        return inner

    def content(self, n):
        """(width, height, svg drawing in node space with y up)."""
        kind = n.get("kind", "Node")
        pic = n.get("picture") or n.get("normal")
        if kind in ("Sprite", "ImageView", "Button") and pic and (self.res / pic).exists():
            w, h = self.png_size(pic)
            return w, h, (f'<image width="{w}" height="{h}" href="{self.href(pic)}" '
                          f'transform="translate(0,{h}) scale(1,-1)"/>')
        if kind == "Sprite" and "frame" in n:
            if n.get("sheet"):
                self.load_sheet(n["sheet"])
            texture, (x, y, w, h) = self.frames[n["frame"]]
            tw, th = self.png_size(texture)
            return w, h, (f'<svg width="{w}" height="{h}" viewBox="{x} {y} {w} {h}" '
                          f'transform="translate(0,{h}) scale(1,-1)">'
                          f'<image width="{tw}" height="{th}" href="{self.href(texture)}"/></svg>')
        if kind == "ColorLayer":
            w, h = n.get("size", (0, 0))
            r, g, b = n.get("color", (255, 255, 255))
            return w, h, f'<rect width="{w}" height="{h}" fill="rgb({r},{g},{b})"/>'
        if kind == "AtlasLabel":
            iw, ih, text = n["itemWidth"], n["itemHeight"], n.get("text", "")
            start = n.get("startChar", "0")
            start = ord(start) if isinstance(start, str) else start
            cm = n["charMap"]
            tw, th = self.png_size(cm)
            cols = tw // iw
            out = ""
            for i, ch in enumerate(text):
                k = ord(ch) - start
                cx, cy = (k % cols) * iw, (k // cols) * ih
                out += (f'<svg x="{i * iw}" width="{iw}" height="{ih}" viewBox="{cx} {cy} {iw} {ih}"'
                        f' transform="translate(0,{ih}) scale(1,-1)"><image width="{tw}" '
                        f'height="{th}" href="{self.href(cm)}"/></svg>')
            return iw * len(text), ih, out
        w, h = n.get("size", (0, 0))
        return w, h, ""

    def draw(self, n):
        n = self.merged(n)
        if not n.get("visible", True) and n.get("name") not in self.show:
            return ""
        kind = n.get("kind", "Node")
        w, h, own = self.content(n)
        if "size" in n:
            w, h = n["size"]
        ax, ay = n.get("anchor", DEFAULT_ANCHOR.get(kind, (0, 0)))
        px, py = n.get("position", (0, 0))
        sc = n.get("scale", (1, 1))
        sx, sy = (sc, sc) if isinstance(sc, (int, float)) else sc
        rot = n.get("rotation", 0)
        t = f"translate({px},{py}) rotate({-rot}) scale({sx},{sy})"
        if n.get("relativeToAnchor", True):
            t += f" translate({-ax * w},{-ay * h})"
        opacity = n.get("opacity", 255) / 255
        kids = sorted(enumerate(n.get("children", [])), key=lambda c: (c[1].get("zOrder", 0), c[0]))
        inner = own + "".join(self.draw(c) for _, c in kids)
        return f'<g transform="{t}" opacity="{opacity:.3f}">{inner}</g>'


def main(argv=None) -> int:
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--res", type=Path, required=True)
    p.add_argument("file")
    p.add_argument("out", type=Path)
    p.add_argument("--size", default="1920x1080")
    p.add_argument("--show", nargs="*", default=[])
    p.add_argument("--at", default="0,0", help="where the root's origin goes, as X,Y")
    a = p.parse_args(argv)
    w, h = (int(v) for v in a.size.split("x"))
    preview = Preview(a.res, set(a.show))
    root = json.loads((a.res / a.file).read_text())["root"]
    ox, oy = (float(v) for v in a.at.split(","))
    body = f'<g transform="translate({ox},{oy})">{preview.draw(root)}</g>'
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
           f'<rect width="{w}" height="{h}" fill="#808080"/>'
           f'<g transform="translate(0,{h}) scale(1,-1)">{body}</g></svg>')
    done = subprocess.run(["rsvg-convert", "-f", "png", "-o", str(a.out)], input=svg.encode(),
                          capture_output=True)
    if done.returncode != 0:
        print(f"preview: rsvg-convert failed: {done.stderr.decode()[-200:]}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
