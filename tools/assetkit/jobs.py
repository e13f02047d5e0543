"""Incremental, parallel production of output files.

Every output file of res/ is made by one Job. A job carries a key: a hash of everything the
output depends on (the recipe, the text of the drawing, the code that renders it). The manifest
res/.manifest remembers the key each output was made with; a later run makes again only the
outputs whose key changed or whose file is gone, and removes outputs no job makes any more.
A job writes to a temporary file that replaces the output only once it is complete, and the
manifest is written last, so an interrupted or failed run never leaves a file that the next run
would take for finished.
"""

from __future__ import annotations

import concurrent.futures
import hashlib
import json
import os
import subprocess
import tempfile
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable

from . import log

MANIFEST_NAME = ".manifest"
MANIFEST_FORMAT = "cakeparade-res-manifest"
MANIFEST_VERSION = 1


class JobError(Exception):
    """A job could not make its output; the message says why in one line."""


def digest(*parts: object) -> str:
    """A stable hash of strings, bytes and JSON-able values."""
    h = hashlib.sha256()
    for part in parts:
        if isinstance(part, bytes):
            data = part
        elif isinstance(part, str):
            data = part.encode("utf-8")
        else:
            data = json.dumps(part, sort_keys=True, ensure_ascii=False).encode("utf-8")
        h.update(len(data).to_bytes(8, "little"))
        h.update(data)
    return h.hexdigest()


def source_digest(*files: Path) -> str:
    """A hash of the contents of source files (the code a kind of job depends on)."""
    return digest(*[Path(f).read_bytes() for f in files])


@dataclass
class Job:
    """Makes one output file, relative to res/. `make` writes the file at the path it is given."""

    output: str
    key: str
    make: Callable[[Path], None]


@dataclass
class BuildResult:
    built: list[str] = field(default_factory=list)
    kept: list[str] = field(default_factory=list)
    removed: list[str] = field(default_factory=list)
    failed: list[str] = field(default_factory=list)


def run_tool(args: list[str], what: str, stdin: bytes | None = None) -> bytes:
    """Runs an external program; a failure becomes a JobError with the program's last words."""
    try:
        done = subprocess.run(args, input=stdin, capture_output=True, check=False)
    except FileNotFoundError:
        raise JobError(f"{what}: program '{args[0]}' is not installed") from None
    if done.returncode != 0:
        tail = done.stderr.decode("utf-8", "replace").strip().splitlines()[-1:] or [""]
        raise JobError(f"{what}: {args[0]} exited with {done.returncode}: {tail[0]}")
    return done.stdout


def builder_key() -> str:
    """Changes whenever this file changes, so that a new way of making files remakes them all."""
    return source_digest(Path(__file__))


def load_manifest(out_dir: Path) -> tuple[str, dict[str, str]]:
    """(builder key, output -> key) of the last run; an unreadable manifest reads as empty, so
    that everything is made again."""
    path = out_dir / MANIFEST_NAME
    if not path.exists():
        return "", {}
    try:
        data = json.loads(path.read_text(encoding="utf-8"))
        if data.get("format") != MANIFEST_FORMAT or data.get("version") != MANIFEST_VERSION:
            raise ValueError("unknown format or version")
        entries = data["entries"]
        if not isinstance(entries, dict) or not all(
            isinstance(k, str) and isinstance(v, str) for k, v in entries.items()
        ):
            raise ValueError("entries are not a map of strings")
        return str(data.get("builder", "")), dict(entries)
    except (OSError, ValueError, KeyError, TypeError, AttributeError) as exc:
        log.error(f"{path}: damaged manifest ({exc}); every output is made again")
        return "", {}


def write_atomically(path: Path, data: bytes) -> None:
    """Writes a whole file so that readers see either the old or the new contents."""
    path.parent.mkdir(parents=True, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=path.parent, prefix=".tmp-", suffix=path.suffix)
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
            f.flush()
            os.fsync(f.fileno())
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        Path(tmp).unlink(missing_ok=True)
        raise


def save_manifest(out_dir: Path, entries: dict[str, str], builder: str = "") -> None:
    text = json.dumps(
        {"format": MANIFEST_FORMAT, "version": MANIFEST_VERSION, "builder": builder,
         "entries": entries},
        indent=1,
        sort_keys=True,
    )
    write_atomically(out_dir / MANIFEST_NAME, text.encode("utf-8"))


def _safe_output(out_dir: Path, output: str) -> Path:
    path = (out_dir / output).resolve()
    root = out_dir.resolve()
    if output.startswith("/") or root not in path.parents:
        raise JobError(f"{output}: output path leaves the resource folder")
    return path


def _make(job: Job, out_dir: Path) -> None:
    final = _safe_output(out_dir, job.output)
    final.parent.mkdir(parents=True, exist_ok=True)
    # The temporary file keeps the output's extension: sox, lame and ffmpeg choose the format
    # by it.
    fd, tmp_name = tempfile.mkstemp(dir=final.parent, prefix=".tmp-", suffix=final.suffix)
    os.close(fd)
    tmp = Path(tmp_name)
    try:
        job.make(tmp)
        if not tmp.exists() or tmp.stat().st_size == 0:
            raise JobError(f"{job.output}: nothing was written")
        # mkstemp makes private files; resources are read by whoever runs the game.
        os.chmod(tmp, 0o644)
        os.replace(tmp, final)
    finally:
        tmp.unlink(missing_ok=True)


def _remove_empty_dirs(out_dir: Path, start: Path) -> None:
    folder = start
    root = out_dir.resolve()
    while folder.resolve() != root and folder.is_dir() and not any(folder.iterdir()):
        folder.rmdir()
        folder = folder.parent


def build(jobs: list[Job], out_dir: Path, workers: int, force: bool = False) -> BuildResult:
    """Brings out_dir up to date with the jobs; returns what was done. Never raises for a job."""
    result = BuildResult()
    out_dir.mkdir(parents=True, exist_ok=True)
    seen: dict[str, Job] = {}
    for job in jobs:
        if job.output in seen:
            log.error(f"{job.output}: made by two recipes; the second one is ignored")
            result.failed.append(job.output)
            continue
        seen[job.output] = job

    builder = builder_key()
    old_builder, previous = load_manifest(out_dir)
    # A forced run, or one by another version of the builder, keeps no output; the previous
    # list still tells which outputs no job makes any more.
    old = {} if force or old_builder != builder else previous
    entries: dict[str, str] = {}
    todo: list[Job] = []
    for job in seen.values():
        if old.get(job.output) == job.key and (out_dir / job.output).is_file():
            entries[job.output] = job.key
            result.kept.append(job.output)
        else:
            todo.append(job)

    for stale in sorted(set(previous) - set(seen)):
        try:
            path = _safe_output(out_dir, stale)
        except JobError as exc:
            log.error(f"manifest: {exc}")
            continue
        if path.is_file():
            path.unlink()
            _remove_empty_dirs(out_dir, path.parent)
        result.removed.append(stale)

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, workers)) as pool:
        futures = {pool.submit(_make, job, out_dir): job for job in todo}
        for future in concurrent.futures.as_completed(futures):
            job = futures[future]
            try:
                future.result()
            except JobError as exc:
                log.error(str(exc))
                result.failed.append(job.output)
            except Exception as exc:  # a bug in a recipe must not stop the other outputs
                log.error(f"{job.output}: {type(exc).__name__}: {exc}")
                result.failed.append(job.output)
            else:
                entries[job.output] = job.key
                result.built.append(job.output)

    save_manifest(out_dir, entries, builder)
    return result
