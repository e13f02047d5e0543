"""Puts the browser version's site together in the web build's folder: the page and its scripts,
the resource packages, the start screen's pictures, the icons, the app manifest, the offline
worker (which names this build's version and its files), and a gzip copy of every file that
compresses, for a server to send to browsers that take it."""

from __future__ import annotations

import gzip
import os
import hashlib
import json
from pathlib import Path

from . import icons, packages

# The page's own files, copied from web/ as they are.
PAGE_FILES = ["index.html", "packages.js", "offline.js"]
# The start screen's pictures, under start/: its name in the rules' "startScreen", the file.
START_PICTURES = {"background": "bg.png", "titleEnglish": "title-en.png",
                  "titleChinese": "title-zh.png", "button": "button.png", "cake": "cake.png"}
PROGRAM_FILES = ["cakeparade.js", "cakeparade.wasm"]
APP_NAME = "CakeParade"
THEME_COLOUR = "#ff5d8f"
BACKGROUND_COLOUR = "#8fd9ff"
# Compressing pays for text and the wasm; pictures and sounds are compressed already.
COMPRESSED_SUFFIXES = {".html", ".js", ".json", ".wasm", ".webmanifest", ".pack"}
MIN_SAVING = 0.05


class SiteError(Exception):
    """Something the site is made of is missing or damaged."""


def write_if_changed(target: Path, data: bytes) -> None:
    if target.exists() and target.read_bytes() == data:
        return
    tmp = target.with_name(target.name + ".tmp")
    tmp.write_bytes(data)
    tmp.replace(target)


def app_manifest(icon_entries: list[dict]) -> dict:
    return {"name": APP_NAME, "short_name": APP_NAME, "id": "./", "start_url": "./index.html",
            "scope": "./", "display": "fullscreen", "orientation": "landscape",
            "theme_color": THEME_COLOUR, "background_color": BACKGROUND_COLOUR,
            "icons": icon_entries}


def version_of(out: Path, files: list[str]) -> str:
    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode() + b"\0" + (out / name).read_bytes())
    return digest.hexdigest()[:16]


def worker(template: str, version: str, shell: list[str], first: list[str],
           later: list[str]) -> str:
    for key, value in (("VERSION", json.dumps(version)), ("SHELL", json.dumps(shell)),
                       ("FIRST_PACKAGES", json.dumps(first)),
                       ("LATER_PACKAGES", json.dumps(later))):
        marker = f"/*@{key}@*/null"
        if marker not in template:
            raise SiteError(f"the worker's template has no {marker}")
        template = template.replace(marker, value)
    return template


def compress(out: Path, names: list[str]) -> None:
    for name in names:
        path = out / name
        if path.suffix not in COMPRESSED_SUFFIXES:
            continue
        data = path.read_bytes()
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        target = path.with_name(path.name + ".gz")
        if len(packed) <= len(data) * (1 - MIN_SAVING):
            write_if_changed(target, packed)
            # The server sends a copy only if it is not older than its file: a file linked
            # again with the same bytes keeps its copy, which must then look as new.
            if target.stat().st_mtime < path.stat().st_mtime:
                os.utime(target)
        elif target.exists():
            target.unlink()


def build(res: Path, rules: Path, page: Path, out: Path, log) -> None:
    for name in PROGRAM_FILES:
        if not (out / name).is_file():
            raise SiteError(f"{out / name} is missing: the program is not linked yet")
    plan, start_screen = packages.read_rules(rules)
    unnamed = packages.assign(plan, packages.resource_files(res))
    for path in unnamed:
        log(f"note: {path} is named by no package rule in {rules.name}; it goes with the rest")
    listing = packages.write_packages(plan, res, out)
    write_if_changed(out / "packages.json",
                     (json.dumps(listing, separators=(",", ":")) + "\n").encode())

    start = out / "start"
    start.mkdir(exist_ok=True)
    for key, name in START_PICTURES.items():
        source = start_screen.get(key)
        if not source or not (res / source).is_file():
            raise SiteError(f"the start screen's {key} picture ({source}) is not in {res}")
        write_if_changed(start / name, (res / source).read_bytes())
    try:
        icon_entries = icons.make_icons(res, start_screen.get("iconBackground", ""),
                                        start_screen.get("icon", ""), out)
    except icons.IconError as exc:
        raise SiteError(str(exc)) from None
    write_if_changed(out / "manifest.webmanifest",
                     (json.dumps(app_manifest(icon_entries), indent=1) + "\n").encode())
    for name in PAGE_FILES:
        write_if_changed(out / name, (page / name).read_bytes())

    shell = (PAGE_FILES + PROGRAM_FILES + ["packages.json", "manifest.webmanifest"]
             + [f"start/{n}" for n in START_PICTURES.values()]
             + [e["src"] for e in icon_entries])
    first = [p["file"] for p in listing["packages"] if p["first"]]
    later = [p["file"] for p in listing["packages"] if not p["first"]]
    version = version_of(out, shell + first + later)
    template = (page / "sw.js").read_text(encoding="utf-8")
    write_if_changed(out / "sw.js", worker(template, version, shell, first, later).encode())
    compress(out, shell + first + later + ["sw.js"])
    sizes = ", ".join(f"{p['name']} {p['bytes'] / 1e6:.2f} MB" for p in listing["packages"])
    log(f"web site {version}: packages {sizes}")
