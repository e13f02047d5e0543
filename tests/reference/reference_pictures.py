"""Reference pictures: small copies of the key moments of every walk, kept in the tree, so that
every change of the look shows up in review.

Each walk script (tests/scripts/<name>.script) is run in the headless runner; the shots listed
for it in moments.json are shrunk to 480 x 270 and compared with the pictures of the same name
under pictures/<name>/. With --update the shrunk shots are written there instead.

The comparison allows what a renderer's rounding gives (a few levels on a channel, a softened
edge) but not a moved, added or recoloured item: a pixel differs when one of its channels is
more than CHANNEL_TOLERANCE away, and a moment fails when more than MOST_DIFFERING_PIXELS of its
pixels differ. A failing moment leaves its shrunk shot and a picture of the differences in the
--keep folder.

Shrinking and PNG decoding go through ffmpeg (already needed by the asset builder); everything
else is the standard library.
"""

from __future__ import annotations

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 480, 270
CHANNEL_TOLERANCE = 48
MOST_DIFFERING_PIXELS = 0.0025  # of all pixels: 324 of 129600
HERE = os.path.dirname(os.path.abspath(__file__))


def shrink_to_rgb(png: str) -> bytes:
    """The picture at 480 x 270 (area averaging) as packed RGB bytes."""
    out = subprocess.run(["ffmpeg", "-v", "error", "-i", png, "-vf",
                          f"scale={WIDTH}:{HEIGHT}:flags=area", "-f", "rawvideo",
                          "-pix_fmt", "rgb24", "-"], check=True, capture_output=True).stdout
    if len(out) != WIDTH * HEIGHT * 3:
        raise ValueError(f"{png}: ffmpeg gave {len(out)} bytes, not a {WIDTH} x {HEIGHT} picture")
    return out


def write_png(rgb: bytes, path: str) -> None:
    """Writes packed RGB bytes of 480 x 270 as a PNG, through a temporary file."""
    tmp = path + ".tmp.png"
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24",
                    "-s", f"{WIDTH}x{HEIGHT}", "-i", "-", "-frames:v", "1", tmp],
                   input=rgb, check=True)
    os.replace(tmp, path)


def differences(a: bytes, b: bytes) -> tuple[int, bytes]:
    """The number of differing pixels, and a picture of them (red where they differ, the
    reference greyed elsewhere)."""
    count = 0
    diff = bytearray(len(a))
    for i in range(0, len(a), 3):
        d = max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2]))
        if d > CHANNEL_TOLERANCE:
            count += 1
            diff[i] = 255
        else:
            grey = (b[i] + b[i + 1] + b[i + 2]) // 6 + 64
            diff[i] = diff[i + 1] = diff[i + 2] = grey
    return count, bytes(diff)


def run_walk(runner: str, res: str, script: str, folder: str) -> None:
    data = os.path.join(folder, "data")
    os.makedirs(data)
    with open(os.path.join(folder, "runner.log"), "wb") as log:
        done = subprocess.run([runner, "--headless", "--shots-only", "--res", res, "--writable", data,
                               "--script", script], cwd=folder, stdout=subprocess.DEVNULL,
                              stderr=log)
    if done.returncode != 0:
        raise RuntimeError(f"{os.path.basename(script)}: the runner ended with status "
                           f"{done.returncode} (see {folder}/runner.log)")


def check_walk(args, walk: str, shots: list[str]) -> list[str]:
    """Runs one walk and compares (or updates) its moments; returns the failures."""
    script = os.path.join(args.walks, walk + ".script")
    references = os.path.join(args.pictures, walk)
    failures = []
    with tempfile.TemporaryDirectory(prefix=f"reference-{walk}-") as folder:
        run_walk(args.runner, args.res, script, folder)
        if args.update:
            os.makedirs(references, exist_ok=True)
            for name in os.listdir(references):
                if name not in shots:
                    os.remove(os.path.join(references, name))
        for shot in shots:
            taken = os.path.join(folder, shot)
            if not os.path.exists(taken):
                failures.append(f"{walk}/{shot}: the walk took no such shot")
                continue
            actual = shrink_to_rgb(taken)
            reference = os.path.join(references, shot)
            if args.update:
                write_png(actual, reference)
                continue
            if not os.path.exists(reference):
                failures.append(f"{walk}/{shot}: no reference picture (run "
                                "scripts/update-reference-pictures)")
                continue
            count, diff = differences(actual, shrink_to_rgb(reference))
            if count > MOST_DIFFERING_PIXELS * WIDTH * HEIGHT:
                kept = os.path.join(args.keep, walk)
                os.makedirs(kept, exist_ok=True)
                stem = os.path.splitext(shot)[0]
                write_png(actual, os.path.join(kept, stem + ".actual.png"))
                write_png(diff, os.path.join(kept, stem + ".diff.png"))
                shutil.copyfile(reference, os.path.join(kept, stem + ".reference.png"))
                failures.append(f"{walk}/{shot}: {count} of {WIDTH * HEIGHT} pixels differ "
                                f"(at most {int(MOST_DIFFERING_PIXELS * WIDTH * HEIGHT)}); see "
                                f"{kept}/{stem}.*.png")
    return failures


def main(argv=None) -> int:
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--runner", required=True, help="the cakeparade program")
    p.add_argument("--res", required=True, help="the built resources")
    p.add_argument("--walks", default=os.path.join(HERE, "..", "scripts"))
    p.add_argument("--pictures", default=os.path.join(HERE, "pictures"))
    p.add_argument("--moments", default=os.path.join(HERE, "moments.json"))
    p.add_argument("--keep", default=os.path.join(tempfile.gettempdir(), "reference-pictures"),
                   help="where a failing moment leaves its pictures")
    p.add_argument("--update", action="store_true", help="write the references instead")
    p.add_argument("walk", nargs="*", help="walks to check (default: every walk of moments.json)")
    args = p.parse_args(argv)
    # The runner runs in a folder of its own (its shots land there), so paths are made absolute.
    for name in ("runner", "res", "walks", "pictures", "keep"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    if not shutil.which("ffmpeg"):
        print("reference pictures: ffmpeg is not installed (scripts/install-packages)",
              file=sys.stderr)
        return 1
    with open(args.moments) as f:
        moments = json.load(f)
    walks = args.walk or sorted(moments)
    unknown = [w for w in walks if w not in moments]
    if unknown:
        print(f"reference pictures: no moments listed for {', '.join(unknown)}", file=sys.stderr)
        return 2
    failures = []
    for walk in walks:
        try:
            failures += check_walk(args, walk, moments[walk])
        except (RuntimeError, ValueError, subprocess.CalledProcessError) as e:
            failures.append(f"{walk}: {e}")
    for line in failures:
        print("reference pictures:", line, file=sys.stderr)
    if not failures:
        done = "written" if args.update else "match"
        print(f"reference pictures: {sum(len(moments[w]) for w in walks)} moments of "
              f"{len(walks)} walks {done}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
