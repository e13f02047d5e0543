"""Reads every source under assets/ and turns it into jobs, one per file of res/.

Sources:
  assets/pictures/*.py   modules with pictures() -> {res path: SVG document}
  assets/scenes/*.py     modules with scenes() -> {res path: scene file or frame sheet (JSON)}
  assets/sounds/sounds.json   effect, jingle and music recipes by res path
  assets/voices/lines.json    every spoken line, in English and Chinese
  assets/particles/*.py  modules with particles() -> {res path: particle description (JSON)}
The pictures are also packed into atlas pages with their index (atlas.py).
A source that cannot be read is reported (one line) and skipped; the build then fails at the end
without touching the outputs of the other sources.
"""

from __future__ import annotations

import importlib
import json
import pkgutil
import re
import sys
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field
from functools import partial
from pathlib import Path

from . import atlas, audio, log, particlecheck, scenecheck
from .jobs import Job, JobError, digest, run_tool, source_digest, write_atomically

TOOLS_DIR = Path(__file__).resolve().parent
VOICE_FOLDERS = {"en": "Music/Voice/English", "zh": "Music/Voice/Chinese"}
_RES_PATH = re.compile(r"^[A-Za-z0-9_][A-Za-z0-9_ .\-/]*$")


@dataclass
class Collected:
    jobs: list[Job] = field(default_factory=list)
    catalogue: scenecheck.Catalogue = field(default_factory=scenecheck.Catalogue)
    errors: list[str] = field(default_factory=list)
    scene_files: dict[str, dict] = field(default_factory=dict)
    particle_files: dict[str, dict] = field(default_factory=dict)
    picture_svgs: dict[str, str] = field(default_factory=dict)
    picture_modules: dict[str, str] = field(default_factory=dict)

    def fail(self, message: str) -> None:
        log.error(message)
        self.errors.append(message)


def _valid_res_path(path: str) -> bool:
    return (isinstance(path, str) and bool(_RES_PATH.match(path)) and ".." not in path.split("/")
            and not path.endswith("/"))


def picture_size(svg_text: str, where: str) -> tuple[int, int]:
    try:
        root = ET.fromstring(svg_text)
    except ET.ParseError as exc:
        raise JobError(f"{where}: the SVG does not parse: {exc}") from None
    try:
        w, h = int(root.get("width", "")), int(root.get("height", ""))
    except ValueError:
        raise JobError(f"{where}: the SVG needs whole-pixel width and height") from None
    if not (1 <= w <= 8192 and 1 <= h <= 8192):
        raise JobError(f"{where}: picture size {w} x {h} is out of range")
    return w, h


def _render(svg_text: str, what: str, out: Path) -> None:
    run_tool(["rsvg-convert", "-f", "png", "-o", str(out)], what, svg_text.encode("utf-8"))


def _write_text(text: str, out: Path) -> None:
    out.write_text(text, encoding="utf-8")


def _modules(assets: Path, package: str):
    folder = assets / package
    if not folder.is_dir():
        return
    if str(assets) not in sys.path:
        sys.path.insert(0, str(assets))
    for info in sorted(pkgutil.iter_modules([str(folder)]), key=lambda i: i.name):
        yield info.name, f"{package}.{info.name}"


def collect_pictures(assets: Path, out: Collected) -> None:
    renderer = source_digest(TOOLS_DIR / "jobs.py")
    for short, name in _modules(assets, "pictures"):
        try:
            module = importlib.import_module(name)
            if not hasattr(module, "pictures"):
                continue
            made = module.pictures()
        except Exception as exc:
            out.fail(f"assets/pictures/{short}.py: {type(exc).__name__}: {exc}")
            continue
        for path, svg_text in made.items():
            if not _valid_res_path(path) or not path.endswith(".png"):
                out.fail(f"assets/pictures/{short}.py: bad picture path {path!r}")
                continue
            if path in out.catalogue.pictures:
                out.fail(f"{path}: drawn by two picture modules")
                continue
            try:
                out.catalogue.pictures[path] = picture_size(svg_text, path)
            except JobError as exc:
                out.fail(str(exc))
                continue
            out.picture_svgs[path] = svg_text
            out.picture_modules[path] = short
            out.jobs.append(Job(path, digest("png", svg_text, renderer),
                                partial(_render, svg_text, path)))


def collect_atlases(out: Collected) -> None:
    """The atlas pages of the pictures collected so far, and their index."""
    code = source_digest(TOOLS_DIR / "atlas.py", TOOLS_DIR / "jobs.py")
    pages = atlas.plan(out.catalogue.pictures, out.picture_modules)
    for page in pages:
        layout = [(f.path, f.x, f.y) for f in page.frames]
        key = digest("atlas page", page.width, page.height, layout,
                     [out.picture_svgs[f.path] for f in page.frames], code)
        out.catalogue.others.add(page.file)
        out.jobs.append(Job(page.file, key, partial(atlas.make_page, page, out.picture_svgs)))
    text = atlas.index_text(pages)
    out.catalogue.others.add(atlas.INDEX)
    out.jobs.append(Job(atlas.INDEX, digest("atlas index", text), partial(_write_text, text)))


def _load_json(path: Path, fmt: str, out: Collected):
    try:
        data = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as exc:
        out.fail(f"{path}: cannot be read: {exc}")
        return None
    if not isinstance(data, dict) or data.get("format") != fmt or data.get("version") != 1:
        out.fail(f"{path}: expected \"format\": \"{fmt}\" and \"version\": 1")
        return None
    return data


def collect_sounds(assets: Path, out: Collected) -> None:
    path = assets / "sounds" / "sounds.json"
    data = _load_json(path, "cakeparade-sounds", out)
    if data is None:
        return
    code = source_digest(TOOLS_DIR / "audio.py", TOOLS_DIR / "jobs.py")
    sounds = data.get("sounds")
    if not isinstance(sounds, dict):
        out.fail(f"{path}: \"sounds\" must be an object")
        return
    for res, recipe in sounds.items():
        where = f"{path.name}: {res}"
        if not _valid_res_path(res) or Path(res).suffix not in (".wav", ".mp3", ".m4a"):
            out.fail(f"{where}: not a .wav, .mp3 or .m4a path")
            continue
        try:
            if isinstance(recipe, dict) and "layers" in recipe:
                audio.effect_layers(recipe, where)
                make = partial(audio.make_effect, recipe)
            elif isinstance(recipe, dict) and "voices" in recipe:
                audio.music_plan(recipe, where)
                make = partial(audio.make_music, recipe)
            else:
                raise audio.RecipeError(f"{where}: expected \"layers\" or \"voices\"")
        except audio.RecipeError as exc:
            out.fail(str(exc))
            continue
        out.catalogue.others.add(res)
        out.jobs.append(Job(res, digest("sound", recipe, code),
                            lambda o, m=make, w=res: m(o, w)))


def collect_voices(assets: Path, out: Collected) -> None:
    path = assets / "voices" / "lines.json"
    data = _load_json(path, "cakeparade-voices", out)
    if data is None:
        return
    code = source_digest(TOOLS_DIR / "audio.py", TOOLS_DIR / "jobs.py")
    lines = data.get("lines")
    if not isinstance(lines, dict):
        out.fail(f"{path}: \"lines\" must be an object")
        return
    for stem, line in lines.items():
        where = f"{path.name}: {stem}"
        if not re.match(r"^[A-Za-z0-9_]+$", stem):
            out.fail(f"{where}: a stem is letters, digits and '_'")
            continue
        if not isinstance(line, dict) or not all(
                isinstance(line.get(k), str) and line[k].strip() for k in ("en", "zh", "pinyin")):
            out.fail(f"{where}: needs non-empty \"en\", \"zh\" and \"pinyin\"")
            continue
        try:
            audio.check_pinyin(line["pinyin"], where)
        except audio.RecipeError as exc:
            out.fail(str(exc))
            continue
        for lang, spoken in (("en", line["en"]), ("zh", line["pinyin"])):
            res = f"{VOICE_FOLDERS[lang]}/{stem}.mp3"
            out.catalogue.others.add(res)
            out.jobs.append(Job(res, digest("voice", lang, spoken, code),
                                lambda o, l=lang, s=spoken, r=res: audio.make_voice(l, s, o, r)))


def collect_scenes(assets: Path, out: Collected) -> None:
    """Scene files and sheets; checked once every picture is known (see check_scenes)."""
    for short, name in _modules(assets, "scenes"):
        try:
            module = importlib.import_module(name)
            if not hasattr(module, "scenes"):
                continue
            made = module.scenes()
        except Exception as exc:
            out.fail(f"assets/scenes/{short}.py: {type(exc).__name__}: {exc}")
            continue
        for path, data in made.items():
            if not _valid_res_path(path) or Path(path).suffix not in (".csb", ".plist"):
                out.fail(f"assets/scenes/{short}.py: bad scene path {path!r}")
                continue
            if path in out.scene_files or path in out.particle_files:
                out.fail(f"{path}: made by two modules")
                continue
            out.scene_files[path] = data
            fmt = data.get("format") if isinstance(data, dict) else None
            if fmt == scenecheck.SHEET_FORMAT:
                out.catalogue.sheets[path] = data
            elif fmt == scenecheck.SCENE_FORMAT:
                out.catalogue.scenes[path] = data
            else:
                out.catalogue.others.add(path)


def check_scenes(out: Collected) -> None:
    for path, data in out.scene_files.items():
        try:
            if path in out.catalogue.sheets:
                scenecheck.check_sheet(path, data, out.catalogue)
            elif path in out.catalogue.scenes:
                scenecheck.check_scene(path, data, out.catalogue)
        except scenecheck.SceneError as exc:
            out.fail(str(exc))
            continue
        text = json.dumps(data, indent=1, ensure_ascii=False) + "\n"
        out.jobs.append(Job(path, digest("scene", text), partial(_write_text, text)))


def collect_particles(assets: Path, out: Collected) -> None:
    """Particle descriptions, checked against the pictures collected before them."""
    for short, name in _modules(assets, "particles"):
        try:
            module = importlib.import_module(name)
            if not hasattr(module, "particles"):
                continue
            made = module.particles()
        except Exception as exc:
            out.fail(f"assets/particles/{short}.py: {type(exc).__name__}: {exc}")
            continue
        for path, data in made.items():
            if not _valid_res_path(path) or not path.endswith(".plist"):
                out.fail(f"assets/particles/{short}.py: bad particle path {path!r}")
                continue
            if path in out.particle_files:
                out.fail(f"{path}: made by two modules")
                continue
            try:
                particlecheck.check(path, data, out.catalogue)
            except particlecheck.ParticleError as exc:
                out.fail(str(exc))
                continue
            out.particle_files[path] = data
            out.catalogue.others.add(path)
            text = json.dumps(data, indent=1) + "\n"
            out.jobs.append(Job(path, digest("particles", text), partial(_write_text, text)))


def collect(assets: Path) -> Collected:
    out = Collected()
    collect_pictures(assets, out)
    collect_atlases(out)
    collect_particles(assets, out)
    collect_sounds(assets, out)
    collect_voices(assets, out)
    collect_scenes(assets, out)
    check_scenes(out)
    return out


__all__ = ["collect", "Collected", "write_atomically"]
