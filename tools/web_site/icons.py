"""The app's icons, composed from the game's own pictures: the title's cake over a square cut
from the title's sky. The maskable icon keeps the cake inside the middle circle that every
launcher's mask leaves whole (four fifths of the side), with the sky running to the edges."""

from __future__ import annotations

import base64
import struct
import subprocess
from pathlib import Path

# (file name, side in pixels, share of the side the cake may take, purpose)
ICONS = [
    ("icon-192.png", 192, 0.86, "any"),
    ("icon-512.png", 512, 0.86, "any"),
    ("icon-maskable-512.png", 512, 0.56, "maskable"),
]


class IconError(Exception):
    """A picture is missing or the renderer failed."""


def png_size(data: bytes) -> tuple[int, int]:
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise IconError("not a PNG picture")
    return struct.unpack(">II", data[16:24])


def _data_url(data: bytes) -> str:
    return "data:image/png;base64," + base64.b64encode(data).decode("ascii")


def compose(background: bytes, picture: bytes, side: int, share: float) -> str:
    """An SVG document of the icon: the background cut to a square from its middle, the picture
    centred at `share` of the side, keeping its proportions."""
    bw, bh = png_size(background)
    pw, ph = png_size(picture)
    scale = share * side / max(pw, ph)
    w, h = pw * scale, ph * scale
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{side}" height="{side}" viewBox="0 0 {side} {side}">'
            f'<image x="0" y="0" width="{side}" height="{side}" '
            f'preserveAspectRatio="xMidYMid slice" xlink:href="{_data_url(background)}"/>'
            f'<image x="{(side - w) / 2:.2f}" y="{(side - h) / 2:.2f}" width="{w:.2f}" '
            f'height="{h:.2f}" xlink:href="{_data_url(picture)}"/></svg>')


def make_icons(res: Path, background: str, picture: str, out: Path) -> list[dict]:
    """Writes the icons into out/icons/ and returns their entries of the app manifest."""
    try:
        back = (res / background).read_bytes()
        front = (res / picture).read_bytes()
    except OSError as exc:
        raise IconError(f"an icon's picture is missing: {exc}") from None
    folder = out / "icons"
    folder.mkdir(parents=True, exist_ok=True)
    entries = []
    for name, side, share, purpose in ICONS:
        svg = compose(back, front, side, share)
        target = folder / name
        done = subprocess.run(["rsvg-convert", "-f", "png", "-o", str(target)],
                              input=svg.encode("utf-8"), capture_output=True, timeout=120)
        if done.returncode != 0:
            raise IconError(f"rsvg-convert failed for {name}: "
                            f"{done.stderr.decode(errors='replace').strip()}")
        entries.append({"src": f"icons/{name}", "sizes": f"{side}x{side}", "type": "image/png",
                        "purpose": purpose})
    return entries
