"""Checks scene files and sprite-frame sheets against the documented format (docs/scene-format.md)
before they are written, and checks every picture, sheet, frame and instanced file they name
against what the build makes. The game's loader refuses a wrong file as a whole, so a fault here
would otherwise show up only as an empty screen.
"""

from __future__ import annotations

import math
from dataclasses import dataclass, field

SCENE_FORMAT = "cakeparade-scene"
SHEET_FORMAT = "cakeparade-frames"
MAX_DEPTH = 64
MAX_INSTANCE_DEPTH = 16
INT32 = (-(2**31), 2**31 - 1)

ANCHOR_DEFAULTS = {"Node": (0, 0), "Layer": (0, 0), "ColorLayer": (0, 0), "Panel": (0, 0),
                   "ScrollView": (0, 0), "Sprite": (0.5, 0.5), "Button": (0.5, 0.5),
                   "ImageView": (0.5, 0.5), "AtlasLabel": (0.5, 0.5), "ClippingNode": (0, 0),
                   "Instance": None}
KINDS = set(ANCHOR_DEFAULTS)
WIDGETS = {"Button", "ImageView", "AtlasLabel", "ScrollView", "Panel"}
OWN_MEMBERS = {
    "Sprite": {"picture", "frame", "flippedY", "blend", "sheet"},
    "ClippingNode": {"stencil", "inverted", "alphaThreshold"},
    "Button": {"normal", "pressed", "disabled", "enabled"},
    "ImageView": {"picture", "flippedY"},
    "AtlasLabel": {"charMap", "itemWidth", "itemHeight", "startChar", "text"},
    "ScrollView": {"scrollBar"},
    "Instance": {"file"},
}
PROPERTIES = {"position", "scale", "rotation", "opacity", "color", "visible", "picture"}


class SceneError(ValueError):
    """One fault, as "<file>: <place>: <problem>"."""


@dataclass
class Catalogue:
    """What the build makes: picture sizes, scene documents and frame sheets by res path."""

    pictures: dict[str, tuple[int, int]] = field(default_factory=dict)
    scenes: dict[str, dict] = field(default_factory=dict)
    sheets: dict[str, dict] = field(default_factory=dict)
    # Other files (sounds, particles) that may be named but are not checked further.
    others: set[str] = field(default_factory=set)

    def frames(self) -> dict[str, str]:
        """Frame name -> sheet path, over every sheet."""
        out = {}
        for path, sheet in self.sheets.items():
            for name in sheet.get("frames", {}):
                out[name] = path
        return out


class _Checker:
    def __init__(self, file: str, catalogue: Catalogue):
        self.file = file
        self.cat = catalogue

    def fail(self, where: str, problem: str):
        raise SceneError(f"{self.file}: {where}: {problem}")

    # --- value checks -------------------------------------------------------------------------
    def number(self, v, where, lo, hi):
        if isinstance(v, bool) or not isinstance(v, (int, float)) or not math.isfinite(v):
            self.fail(where, "expected a number")
        if not lo <= v <= hi:
            self.fail(where, f"out of range {lo} to {hi}")

    def integer(self, v, where, lo, hi):
        if isinstance(v, bool) or not isinstance(v, int):
            self.fail(where, "expected an integer")
        if not lo <= v <= hi:
            self.fail(where, f"out of range {lo} to {hi}")

    def pair(self, v, where, lo, hi, one_number_ok=False):
        if one_number_ok and isinstance(v, (int, float)) and not isinstance(v, bool):
            self.number(v, where, lo, hi)
            return
        if not isinstance(v, list) or len(v) != 2:
            self.fail(where, "expected [x, y]")
        for i, x in enumerate(v):
            self.number(x, f"{where}[{i}]", lo, hi)

    def boolean(self, v, where):
        if not isinstance(v, bool):
            self.fail(where, "expected true or false")

    def string(self, v, where):
        if not isinstance(v, str):
            self.fail(where, "expected a string")

    def colour(self, v, where):
        if not isinstance(v, list) or len(v) != 3:
            self.fail(where, "expected [r, g, b]")
        for i, c in enumerate(v):
            self.integer(c, f"{where}[{i}]", 0, 255)

    def picture(self, v, where):
        self.string(v, where)
        if v not in self.cat.pictures:
            self.fail(where, f"picture {v!r} is not made by the build")

    # --- nodes ---------------------------------------------------------------------------------
    def node(self, n, where, depth):
        if depth > MAX_DEPTH:
            self.fail(where, f"nodes nest deeper than {MAX_DEPTH} levels")
        if not isinstance(n, dict):
            self.fail(where, "expected a node object")
        kind = n.get("kind", "Node")
        if kind not in KINDS:
            self.fail(f"{where}.kind", f"unknown kind {kind!r}")
        if "name" in n:
            self.string(n["name"], f"{where}.name")
        if "tag" in n:
            self.integer(n["tag"], f"{where}.tag", *INT32)
        if "position" in n:
            self.pair(n["position"], f"{where}.position", -1e6, 1e6)
        if "anchor" in n:
            self.pair(n["anchor"], f"{where}.anchor", -1000, 1000)
        if "size" in n:
            self.pair(n["size"], f"{where}.size", 0, 100000)
        if "scale" in n:
            self.pair(n["scale"], f"{where}.scale", -10000, 10000, one_number_ok=True)
        if "rotation" in n:
            self.number(n["rotation"], f"{where}.rotation", -1e6, 1e6)
        for key in ("visible", "relativeToAnchor"):
            if key in n:
                self.boolean(n[key], f"{where}.{key}")
        if "zOrder" in n:
            self.integer(n["zOrder"], f"{where}.zOrder", *INT32)
        if "globalZOrder" in n:
            self.number(n["globalZOrder"], f"{where}.globalZOrder", -1e6, 1e6)
        if "color" in n:
            self.colour(n["color"], f"{where}.color")
        if "opacity" in n:
            self.integer(n["opacity"], f"{where}.opacity", 0, 255)
        if "touchEnabled" in n:
            if kind not in WIDGETS:
                self.fail(f"{where}.touchEnabled", f"a {kind} is not a widget")
            self.boolean(n["touchEnabled"], f"{where}.touchEnabled")
        # Members of another kind are a slip in a generator (a picture on a Node draws nothing).
        for key in set().union(*OWN_MEMBERS.values()) - OWN_MEMBERS.get(kind, set()):
            if key in n:
                self.fail(f"{where}.{key}", f"not a member of a {kind}")
        getattr(self, f"kind_{kind}", lambda *_: None)(n, where, depth)
        children = n.get("children", [])
        if not isinstance(children, list):
            self.fail(f"{where}.children", "expected a list")
        for i, child in enumerate(children):
            self.node(child, f"{where}.children[{i}]", depth + 1)

    def kind_Sprite(self, n, where, depth):
        has_picture, has_frame = "picture" in n, "frame" in n
        if has_picture and has_frame:
            self.fail(where, "a sprite takes a picture or a frame, not both")
        if has_picture:
            self.picture(n["picture"], f"{where}.picture")
        if has_frame:
            self.string(n["frame"], f"{where}.frame")
            sheet = n.get("sheet")
            if sheet is not None:
                self.string(sheet, f"{where}.sheet")
                if sheet not in self.cat.sheets:
                    self.fail(f"{where}.sheet", f"sheet {sheet!r} is not made by the build")
                if n["frame"] not in self.cat.sheets[sheet]["frames"]:
                    self.fail(f"{where}.frame", f"frame {n['frame']!r} is not in {sheet}")
            elif n["frame"] not in self.cat.frames():
                self.fail(f"{where}.frame", f"frame {n['frame']!r} is in no sheet")
        if "flippedY" in n:
            self.boolean(n["flippedY"], f"{where}.flippedY")
        if "blend" in n and n["blend"] not in ("normal", "additive"):
            self.fail(f"{where}.blend", "expected \"normal\" or \"additive\"")

    def kind_ImageView(self, n, where, depth):
        if "picture" in n:
            self.picture(n["picture"], f"{where}.picture")
        if "flippedY" in n:
            self.boolean(n["flippedY"], f"{where}.flippedY")

    def kind_Button(self, n, where, depth):
        if "normal" not in n:
            self.fail(where, "a button needs a \"normal\" picture")
        for key in ("normal", "pressed", "disabled"):
            if key in n:
                self.picture(n[key], f"{where}.{key}")
        if "enabled" in n:
            self.boolean(n["enabled"], f"{where}.enabled")

    def kind_AtlasLabel(self, n, where, depth):
        if "charMap" not in n:
            self.fail(where, "an atlas label needs a \"charMap\"")
        self.picture(n["charMap"], f"{where}.charMap")
        for key in ("itemWidth", "itemHeight"):
            if key not in n:
                self.fail(where, f"an atlas label needs \"{key}\"")
            self.integer(n[key], f"{where}.{key}", 1, 4096)
        start = n.get("startChar", "0")
        if isinstance(start, str):
            if len(start) != 1:
                self.fail(f"{where}.startChar", "expected one character")
            start = ord(start)
        else:
            self.integer(start, f"{where}.startChar", 0, 255)
        text = n.get("text", "")
        self.string(text, f"{where}.text")
        w, h = self.cat.pictures[n["charMap"]]
        cells = (w // n["itemWidth"]) * (h // n["itemHeight"])
        for ch in text:
            if not start <= ord(ch) < start + cells:
                self.fail(f"{where}.text", f"character {ch!r} is not in the map")

    def kind_ScrollView(self, n, where, depth):
        if "scrollBar" in n:
            self.boolean(n["scrollBar"], f"{where}.scrollBar")

    def kind_ClippingNode(self, n, where, depth):
        if "stencil" in n:
            self.node(n["stencil"], f"{where}.stencil", depth + 1)
        if "inverted" in n:
            self.boolean(n["inverted"], f"{where}.inverted")
        if "alphaThreshold" in n:
            self.number(n["alphaThreshold"], f"{where}.alphaThreshold", 0, 1)

    def kind_Instance(self, n, where, depth):
        file = n.get("file")
        self.string(file, f"{where}.file")
        if file not in self.cat.scenes:
            self.fail(f"{where}.file", f"scene file {file!r} is not made by the build")
        chain = instance_chain(file, self.cat, [self.file])
        if len(chain) > MAX_INSTANCE_DEPTH:
            self.fail(f"{where}.file", f"instances nest deeper than {MAX_INSTANCE_DEPTH} files")

    # --- timeline -------------------------------------------------------------------------------
    def timeline(self, t, root):
        where = "timeline"
        if not isinstance(t, dict):
            self.fail(where, "expected an object")
        if "fps" in t:
            self.integer(t["fps"], f"{where}.fps", 1, 240)
        if "duration" not in t:
            self.fail(where, "\"duration\" is required")
        self.integer(t["duration"], f"{where}.duration", 0, 1000000)
        duration = t["duration"]
        for i, track in enumerate(t.get("tracks", [])):
            at = f"{where}.tracks[{i}]"
            if not isinstance(track, dict):
                self.fail(at, "expected a track object")
            self.string(track.get("node"), f"{at}.node")
            target = find(root, track["node"], self.cat)
            if target is None:
                self.fail(f"{at}.node", f"no node {track['node']!r} in the file")
            prop = track.get("property")
            if prop not in PROPERTIES:
                self.fail(f"{at}.property", f"unknown property {prop!r}")
            keys = track.get("keys")
            if not isinstance(keys, list) or not keys:
                self.fail(f"{at}.keys", "expected a non-empty list")
            last = -1
            for k, key in enumerate(keys):
                kat = f"{at}.keys[{k}]"
                if not isinstance(key, dict):
                    self.fail(kat, "expected a key object")
                self.integer(key.get("frame"), f"{kat}.frame", 0, duration)
                if key["frame"] <= last:
                    self.fail(f"{kat}.frame", "frames must increase strictly")
                last = key["frame"]
                if key.get("ease", "linear") not in ("linear", "step"):
                    self.fail(f"{kat}.ease", "expected \"linear\" or \"step\"")
                self.track_value(prop, key.get("value"), f"{kat}.value", target)
        for i, event in enumerate(t.get("events", [])):
            at = f"{where}.events[{i}]"
            if not isinstance(event, dict):
                self.fail(at, "expected an event object")
            self.integer(event.get("frame"), f"{at}.frame", 0, duration)
            self.string(event.get("name"), f"{at}.name")

    def track_value(self, prop, v, where, target):
        if prop == "position":
            self.pair(v, where, -1e6, 1e6)
        elif prop == "scale":
            self.pair(v, where, -10000, 10000, one_number_ok=True)
        elif prop == "rotation":
            self.number(v, where, -1e6, 1e6)
        elif prop == "opacity":
            self.integer(v, where, 0, 255)
        elif prop == "color":
            self.colour(v, where)
        elif prop == "visible":
            self.boolean(v, where)
        elif prop == "picture":
            self.string(v, where)
            if target.get("kind") not in ("Sprite", "ImageView"):
                self.fail(where, "only sprites and image views change pictures")
            if v not in self.cat.pictures and v not in self.cat.frames():
                self.fail(where, f"{v!r} is neither a built picture nor a frame")


def instance_chain(file: str, cat: Catalogue, seen: list[str]) -> list[str]:
    """The deepest chain of instanced files below `file`; a cycle is a SceneError."""
    if file in seen:
        raise SceneError(f"{seen[0]}: instance cycle through {' -> '.join(seen + [file])}")
    best = [file]
    for child_file in _instances(cat.scenes.get(file, {}).get("root", {})):
        chain = [file] + instance_chain(child_file, cat, seen + [file])
        if len(chain) > len(best):
            best = chain
    return best


def _instances(node):
    if not isinstance(node, dict):
        return
    if node.get("kind") == "Instance" and isinstance(node.get("file"), str):
        yield node["file"]
    for child in node.get("children", []) if isinstance(node.get("children"), list) else []:
        yield from _instances(child)


def children_of(node: dict, cat: Catalogue) -> list[dict]:
    """A node's children as loaded: an instance brings its file's children, then its own."""
    own = node.get("children", [])
    if node.get("kind") == "Instance":
        inner = cat.scenes.get(node.get("file"), {}).get("root", {})
        return children_of(inner, cat) + own
    return own


def kind_of(node: dict, cat: Catalogue) -> str:
    if node.get("kind") == "Instance":
        return kind_of(cat.scenes.get(node.get("file"), {}).get("root", {}), cat)
    return node.get("kind", "Node")


def find(root: dict, path: str, cat: Catalogue) -> dict | None:
    """The node at a path of child names from `root` ("" is the root itself)."""
    node = root
    for name in [p for p in path.split("/") if p] if path else []:
        node = next((c for c in children_of(node, cat) if c.get("name") == name), None)
        if node is None:
            return None
    return node


def check_scene(file: str, data: dict, cat: Catalogue) -> None:
    c = _Checker(file, cat)
    if not isinstance(data, dict):
        c.fail("top", "expected an object")
    if data.get("format") != SCENE_FORMAT:
        c.fail("format", f"expected {SCENE_FORMAT!r}")
    if data.get("version") != 1:
        c.fail("version", "expected 1")
    if "root" not in data:
        c.fail("top", "\"root\" is required")
    c.node(data["root"], "root", 1)
    if "timeline" in data:
        c.timeline(data["timeline"], data["root"])


def check_sheet(file: str, data: dict, cat: Catalogue) -> None:
    c = _Checker(file, cat)
    if not isinstance(data, dict) or data.get("format") != SHEET_FORMAT:
        c.fail("format", f"expected {SHEET_FORMAT!r}")
    if data.get("version") != 1:
        c.fail("version", "expected 1")
    c.picture(data.get("texture"), "texture")
    tw, th = cat.pictures[data["texture"]]
    frames = data.get("frames")
    if not isinstance(frames, dict) or not frames:
        c.fail("frames", "expected a non-empty object")
    for name, r in frames.items():
        if not isinstance(r, list) or len(r) != 4:
            c.fail(f"frames.{name}", "expected [x, y, w, h]")
        for i, v in enumerate(r):
            c.integer(v, f"frames.{name}[{i}]", 0 if i < 2 else 1, 100000)
        x, y, w, h = r
        if x + w > tw or y + h > th:
            c.fail(f"frames.{name}", f"lies outside the {tw} x {th} picture")
