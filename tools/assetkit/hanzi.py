"""The few Chinese characters the pictures show, as our own brush-stroke shapes.

No Chinese font is installed on the build machines, so the labels that must read in Chinese
(the language toggle and the Chinese title) are drawn from these strokes: each character is a
list of SVG path strokes in a 100 x 100 box (y down), drawn with round ends.
"""

from __future__ import annotations

STROKES: dict[str, list[str]] = {
    "中": ["M22 30 L22 66", "M22 30 L78 30 L78 66", "M22 64 L78 64", "M50 6 L50 95"],
    "文": ["M48 6 L54 18", "M12 28 L88 28", "M68 30 Q58 70 12 92", "M30 32 Q50 74 90 90"],
    "生": [
        "M32 8 Q26 30 14 42",
        "M24 30 L80 30",
        "M22 58 L78 58",
        "M50 10 L50 88",
        "M10 88 L90 88",
    ],
    "日": ["M26 10 L26 92", "M26 10 L74 10 L74 92", "M26 50 L74 50", "M26 90 L74 90"],
    "派": [
        "M10 12 L20 22",
        "M6 40 L18 48",
        "M8 90 L24 62",
        "M88 8 Q66 16 42 20",
        "M42 20 L42 60 Q40 82 30 94",
        "M80 30 Q68 38 54 42",
        "M58 44 L58 94",
        "M60 58 Q72 80 92 92",
        "M90 44 Q80 52 66 56",
    ],
    "对": [
        "M8 22 L44 22 Q36 62 10 90",
        "M16 42 Q30 72 48 88",
        "M52 34 L96 34",
        "M80 8 L80 88 Q80 96 70 90",
        "M60 52 L68 66",
    ],
}


def draw(x: float, y: float, chars: str, size: float, fill: str, outline: str | None) -> str:
    """The characters in a row of size x size boxes, centred on (x, y)."""
    missing = [c for c in chars if c not in STROKES]
    if missing:
        raise KeyError(f"no strokes for {''.join(missing)!r}")
    pitch = size * 1.06
    left = x - pitch * len(chars) / 2 + (pitch - size) / 2
    top = y - size / 2
    k = size / 100.0
    out = []
    for layer, colour, width in (("outline", outline, 22), ("fill", fill, 12)):
        if colour is None:
            continue
        for i, ch in enumerate(chars):
            t = f"translate({left + i * pitch:.2f},{top:.2f}) scale({k:.4f})"
            strokes = "".join(f'<path d="{d}"/>' for d in STROKES[ch])
            out.append(
                f'<g transform="{t}" fill="none" stroke="{colour}" stroke-width="{width}" '
                f'stroke-linecap="round" stroke-linejoin="round" data-layer="{layer}">'
                f"{strokes}</g>"
            )
    return "".join(out)
