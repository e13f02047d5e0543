"""The few Chinese characters the pictures show, as our own brush-stroke shapes.

No Chinese font is installed on the build machines, so the labels that must read in Chinese
(the language toggle, the Chinese title and the exit window's question and buttons) are drawn from these strokes: each character is a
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
    "退": [
        "M14 10 L22 20",
        "M8 36 L24 36 L14 56 L26 62 L26 78",
        "M6 92 Q36 80 94 92",
        "M42 10 L42 64",
        "M42 10 L80 10 L80 48",
        "M42 28 L80 28",
        "M42 46 L80 46",
        "M42 66 L64 54",
        "M58 50 Q70 64 90 72",
    ],
    "出": [
        "M50 6 L50 90",
        "M22 16 L22 46 L78 46 L78 16",
        "M14 56 L14 90 L86 90 L86 56",
    ],
    "吗": [
        "M8 34 L8 72",
        "M8 34 L32 34 L32 70",
        "M8 70 L32 70",
        "M44 14 L80 14 L76 40",
        "M56 14 L52 52 L90 52 Q90 84 78 90",
        "M40 72 L76 68",
    ],
    "是": [
        "M28 8 L28 44",
        "M28 8 L72 8 L72 44",
        "M28 26 L72 26",
        "M28 42 L72 42",
        "M10 56 L90 56",
        "M50 56 L50 84",
        "M50 70 L76 70",
        "M30 64 Q26 82 10 94",
        "M30 80 Q54 94 92 94",
    ],
    "否": [
        "M10 12 L90 12",
        "M56 12 Q40 38 12 56",
        "M50 28 L50 60",
        "M62 34 L86 50",
        "M28 66 L28 94",
        "M28 66 L72 66 L72 94",
        "M28 92 L72 92",
    ],
    "？": ["M30 26 Q30 6 50 6 Q72 6 72 26 Q72 42 50 52 L50 66", "M50 88 L50 89"],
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
