"""Splits res/ into the packages the browser fetches, by the rules of assets/scene_packages.json.

A package file is its resources one after the other; packages.json lists, for each package in
fetch order, its file name (which carries a hash of its content, so a browser may keep it for
ever), its size, the packages it needs, and each resource's place in it.
"""

from __future__ import annotations

import fnmatch
import hashlib
import json
from dataclasses import dataclass, field
from pathlib import Path

RULES_FORMAT = "cakeparade-scene-packages"
MANIFEST_FORMAT = "cakeparade-packages"


class RulesError(Exception):
    """The rules file is unreadable or inconsistent."""


@dataclass
class Package:
    name: str
    patterns: list[str]
    first: bool = False
    rest: bool = False
    needs: list[str] = field(default_factory=list)
    files: list[str] = field(default_factory=list)


def read_rules(path: Path) -> tuple[list[Package], dict]:
    try:
        data = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as exc:
        raise RulesError(f"{path}: cannot be read: {exc}") from None
    if not isinstance(data, dict) or data.get("format") != RULES_FORMAT or data.get("version") != 1:
        raise RulesError(f"{path}: expected \"format\": \"{RULES_FORMAT}\" and \"version\": 1")
    packages = []
    for entry in data.get("packages", []):
        packages.append(Package(entry["name"], list(entry.get("files", [])),
                                bool(entry.get("first")), bool(entry.get("rest")),
                                list(entry.get("needs", []))))
    names = [p.name for p in packages]
    if len(set(names)) != len(names) or not names:
        raise RulesError(f"{path}: package names must be given, each once")
    for p in packages:
        for need in p.needs:
            if need not in names:
                raise RulesError(f"{path}: {p.name} needs {need}, which is no package")
    if sum(p.rest for p in packages) != 1:
        raise RulesError(f"{path}: exactly one package takes the rest")
    return packages, data.get("startScreen", {})


def resource_files(res: Path) -> list[str]:
    """Every file of res/ as a res path, the builder's own hidden files left out."""
    return sorted(str(f.relative_to(res)) for f in res.rglob("*")
                  if f.is_file() and not any(part.startswith(".") for part in
                                             f.relative_to(res).parts))


def assign(packages: list[Package], paths: list[str]) -> list[str]:
    """Puts each path into the first package one of whose patterns matches it; returns the
    paths no pattern named, which went to the package taking the rest."""
    rest = next(p for p in packages if p.rest)
    unnamed = []
    for path in paths:
        owner = next((p for p in packages
                      if any(fnmatch.fnmatchcase(path, pattern) for pattern in p.patterns)), None)
        if owner is None:
            unnamed.append(path)
            owner = rest
        owner.files.append(path)
    return unnamed


def write_packages(packages: list[Package], res: Path, out: Path) -> dict:
    """Writes each package into out/packages/ and returns the manifest (packages.json)."""
    folder = out / "packages"
    folder.mkdir(parents=True, exist_ok=True)
    listed = []
    kept = set()
    for p in packages:
        blob = bytearray()
        places = []
        for path in p.files:
            data = (res / path).read_bytes()
            places.append([path, len(blob), len(data)])
            blob += data
        name = f"{p.name}.{hashlib.sha256(blob).hexdigest()[:12]}.pack"
        target = folder / name
        if not target.exists() or target.stat().st_size != len(blob):
            tmp = target.with_suffix(".tmp")
            tmp.write_bytes(blob)
            tmp.replace(target)
        kept.add(name)
        listed.append({"name": p.name, "file": f"packages/{name}", "bytes": len(blob),
                       "first": p.first, "needs": p.needs, "files": places})
    # Packages of earlier builds are no longer listed: they would only be served by mistake.
    for old in folder.iterdir():
        if old.name.split(".gz")[0] not in kept:
            old.unlink()
    return {"format": MANIFEST_FORMAT, "version": 1, "packages": listed}
