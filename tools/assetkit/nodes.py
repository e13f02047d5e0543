"""Short constructors for the nodes of our scene files, so that scene sources read as layouts."""

from __future__ import annotations


def _node(kind: str, name: str | None, pos, children, members: dict) -> dict:
    d: dict = {"kind": kind}
    if name is not None:
        d["name"] = name
    if pos is not None:
        d["position"] = [pos[0], pos[1]]
    d.update({k: v for k, v in members.items() if v is not None})
    if children:
        d["children"] = list(children)
    return d


def node(name=None, pos=None, children=(), **m) -> dict:
    return _node("Node", name, pos, children, m)


def layer(name=None, size=(1920, 1080), children=(), **m) -> dict:
    return _node("Layer", name, None, children, {"size": list(size), **m})


def sprite(name, picture, pos, children=(), **m) -> dict:
    return _node("Sprite", name, pos, children, {"picture": picture, **m})


def frame_sprite(name, frame, sheet, pos, children=(), **m) -> dict:
    return _node("Sprite", name, pos, children, {"frame": frame, "sheet": sheet, **m})


def button(name, normal, pos, pressed=None, children=(), **m) -> dict:
    return _node("Button", name, pos, children, {"normal": normal, "pressed": pressed, **m})


def image(name, picture, pos, children=(), **m) -> dict:
    return _node("ImageView", name, pos, children, {"picture": picture, **m})


def colour_layer(name, size, colour, opacity, pos=(0, 0), **m) -> dict:
    return _node("ColorLayer", name, pos, (),
                 {"size": list(size), "color": list(colour), "opacity": opacity, **m})


def atlas_label(name, char_map, item_w, item_h, text, pos, **m) -> dict:
    return _node("AtlasLabel", name, pos, (), {"charMap": char_map, "itemWidth": item_w,
                                               "itemHeight": item_h, "startChar": "0",
                                               "text": text, **m})


def instance(name, file, pos, children=(), **m) -> dict:
    return _node("Instance", name, pos, children, {"file": file, **m})


def scene(root: dict, timeline: dict | None = None, note: str | None = None) -> dict:
    d = {"format": "cakeparade-scene", "version": 1}
    if note:
        d["note"] = note
    d["root"] = root
    if timeline is not None:
        d["timeline"] = timeline
    return d


def key(frame: int, value, ease: str | None = None) -> dict:
    k = {"frame": frame, "value": value}
    if ease:
        k["ease"] = ease
    return k


def track(node_path: str, prop: str, keys: list[dict]) -> dict:
    return {"node": node_path, "property": prop, "keys": keys}


def timeline(duration: int, tracks: list[dict], events=(), fps: int = 60) -> dict:
    t = {"fps": fps, "duration": duration, "tracks": tracks}
    if events:
        t["events"] = [{"frame": f, "name": n} for f, n in events]
    return t
