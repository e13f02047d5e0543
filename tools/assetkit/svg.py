"""Small SVG vocabulary for the game's placeholder art: shapes, outlined text, buttons.

Everything returns SVG text; a picture is a document made with `doc`. Colours are "#rrggbb".
Coordinates are SVG's (y grows downwards) except inside `figure_doc`, which draws in the
figure's own coordinates (y grows upwards, as in the scene files).
"""

from __future__ import annotations

import math
from xml.sax.saxutils import escape

from . import hanzi

FONT = "DejaVu Sans"
INK = "#4a2c1a"  # the dark brown outline every picture shares, so the art reads as one set


def _f(v: float) -> str:
    return f"{v:.2f}".rstrip("0").rstrip(".")


def shade(color: str, factor: float) -> str:
    """Darkens (factor < 1) or lightens (factor > 1, towards white) a colour."""
    r, g, b = (int(color[i : i + 2], 16) for i in (1, 3, 5))
    if factor <= 1:
        r, g, b = (round(c * factor) for c in (r, g, b))
    else:
        t = min(factor - 1, 1)
        r, g, b = (round(c + (255 - c) * t) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def doc(width: int, height: int, body: str, defs: str = "") -> str:
    """A whole SVG document of width x height pixels."""
    defs_part = f"<defs>{defs}</defs>" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">{defs_part}{body}</svg>'
    )


def style(fill: str = "none", stroke: str | None = INK, width: float = 6, extra: str = "") -> str:
    s = f'fill="{fill}"'
    if stroke:
        s += (
            f' stroke="{stroke}" stroke-width="{_f(width)}" stroke-linejoin="round"'
            ' stroke-linecap="round"'
        )
    return s + (f" {extra}" if extra else "")


def rect(x, y, w, h, r=0, fill="#ffffff", stroke=INK, width=6, extra="") -> str:
    return (
        f'<rect x="{_f(x)}" y="{_f(y)}" width="{_f(w)}" height="{_f(h)}" rx="{_f(r)}" '
        f"{style(fill, stroke, width, extra)}/>"
    )


def circle(cx, cy, r, fill="#ffffff", stroke=INK, width=6, extra="") -> str:
    return f'<circle cx="{_f(cx)}" cy="{_f(cy)}" r="{_f(r)}" {style(fill, stroke, width, extra)}/>'


def ellipse(cx, cy, rx, ry, fill="#ffffff", stroke=INK, width=6, extra="") -> str:
    return (
        f'<ellipse cx="{_f(cx)}" cy="{_f(cy)}" rx="{_f(rx)}" ry="{_f(ry)}" '
        f"{style(fill, stroke, width, extra)}/>"
    )


def polygon(points, fill="#ffffff", stroke=INK, width=6, extra="") -> str:
    pts = " ".join(f"{_f(x)},{_f(y)}" for x, y in points)
    return f'<polygon points="{pts}" {style(fill, stroke, width, extra)}/>'


def polyline(points, stroke=INK, width=6, extra="") -> str:
    pts = " ".join(f"{_f(x)},{_f(y)}" for x, y in points)
    return f'<polyline points="{pts}" {style("none", stroke, width, extra)}/>'


def path(d: str, fill="#ffffff", stroke=INK, width=6, extra="") -> str:
    return f'<path d="{d}" {style(fill, stroke, width, extra)}/>'


def group(body: str, transform: str = "", extra: str = "") -> str:
    t = f' transform="{transform}"' if transform else ""
    e = f" {extra}" if extra else ""
    return f"<g{t}{e}>{body}</g>"


def star_points(cx, cy, r_out, r_in, n=5, turn=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r_out, fill="#ffd23f", stroke=INK, width=5, r_in=None) -> str:
    return polygon(star_points(cx, cy, r_out, r_in or r_out * 0.45), fill, stroke, width)


def heart(cx, cy, size, fill="#ff4d6d", stroke=INK, width=5) -> str:
    s = size / 100.0
    d = (
        f"M {_f(cx)} {_f(cy + 35 * s)} "
        f"C {_f(cx - 60 * s)} {_f(cy - 5 * s)} {_f(cx - 45 * s)} {_f(cy - 55 * s)} "
        f"{_f(cx)} {_f(cy - 25 * s)} "
        f"C {_f(cx + 45 * s)} {_f(cy - 55 * s)} {_f(cx + 60 * s)} {_f(cy - 5 * s)} "
        f"{_f(cx)} {_f(cy + 35 * s)} Z"
    )
    return path(d, fill, stroke, width)


def text(
    x, y, s, size, fill="#ffffff", outline=INK, outline_width=None, anchor="middle", weight="bold"
) -> str:
    """Text centred on (x, y), outlined so that it reads on any background."""
    ow = outline_width if outline_width is not None else max(2.0, size * 0.14)
    # librsvg ignores dominant-baseline, so the baseline is placed by hand: capitals and digits
    # of DejaVu Sans Bold stand about 0.73 of the font size tall.
    common = (
        f'x="{_f(x)}" y="{_f(y + size * 0.36)}" font-family="{FONT}" font-size="{_f(size)}" '
        f'font-weight="{weight}" text-anchor="{anchor}"'
    )
    out = ""
    if outline:
        out += (
            f'<text {common} fill="{outline}" stroke="{outline}" stroke-width="{_f(ow)}" '
            f'stroke-linejoin="round">{escape(s)}</text>'
        )
    return out + f'<text {common} fill="{fill}">{escape(s)}</text>'


def chinese(x, y, chars, size, fill="#ffffff", outline=INK) -> str:
    """Chinese characters drawn from our own stroke shapes, centred on (x, y)."""
    return hanzi.draw(x, y, chars, size, fill, outline)


def drop_shadow(x, y, w, h, r, offset=8) -> str:
    return rect(x, y + offset, w, h, r, "#000000", None, extra='opacity="0.22"')


def button_base(w, h, color, pressed=False, radius=None, margin=10) -> str:
    """A rounded, raised button face filling a w x h picture (pressed: darker and lower)."""
    r = radius if radius is not None else min(w, h) * 0.3
    bw, bh = w - 2 * margin, h - 2 * margin - 8
    top = margin + (6 if pressed else 0)
    face = shade(color, 0.82) if pressed else color
    out = ""
    if not pressed:
        out += drop_shadow(margin, margin, bw, bh, r, 8)
    out += rect(margin, top + 6, bw, bh, r, shade(face, 0.7), INK, 6)
    out += rect(margin, top, bw, bh, r, face, INK, 6)
    out += rect(
        margin + bw * 0.08, top + bh * 0.1, bw * 0.84, bh * 0.28, bh * 0.14, "#ffffff", None,
        extra='opacity="0.35"'
    )
    return out


def round_base(size, color, pressed=False, margin=8) -> str:
    """A round, raised button face filling a size x size picture."""
    c = size / 2
    r = c - margin - 4
    face = shade(color, 0.82) if pressed else color
    dy = 4 if pressed else 0
    out = ""
    if not pressed:
        out += circle(c, c + 6, r, "#000000", None, extra='opacity="0.22"')
    out += circle(c, c + dy + 4, r, shade(face, 0.7), INK, 6)
    out += circle(c, c + dy, r, face, INK, 6)
    out += ellipse(c, c + dy - r * 0.5, r * 0.6, r * 0.25, "#ffffff", None, extra='opacity="0.35"')
    return out


def back_arrow(cx, cy, size, color="#ffffff") -> str:
    """A bent arrow pointing back (left), the sign of every return button."""
    s = size / 100.0
    d = (
        f"M {_f(cx - 45 * s)} {_f(cy - 5 * s)} L {_f(cx - 5 * s)} {_f(cy - 40 * s)} "
        f"L {_f(cx - 5 * s)} {_f(cy - 20 * s)} "
        f"C {_f(cx + 35 * s)} {_f(cy - 20 * s)} {_f(cx + 50 * s)} {_f(cy + 5 * s)} "
        f"{_f(cx + 40 * s)} {_f(cy + 40 * s)} "
        f"C {_f(cx + 30 * s)} {_f(cy + 18 * s)} {_f(cx + 15 * s)} {_f(cy + 10 * s)} "
        f"{_f(cx - 5 * s)} {_f(cy + 10 * s)} "
        f"L {_f(cx - 5 * s)} {_f(cy + 30 * s)} Z"
    )
    return path(d, color, INK, 6 * s + 2)


def arrow(cx, cy, size, direction, color="#ffffff") -> str:
    """A fat arrow pointing left (-1) or right (+1)."""
    s = size / 100.0 * -direction  # the outline below points left
    pts = [(-45, 0), (0, -42), (0, -18), (42, -18), (42, 18), (0, 18), (0, 42)]
    return polygon([(cx + x * s, cy + y * abs(s)) for x, y in pts], color, INK, 6)


def coin(cx, cy, r) -> str:
    """The gold coin: a rim, a face and an embossed star."""
    return (
        circle(cx, cy + r * 0.08, r, "#c98a00", INK, max(3, r * 0.1))
        + circle(cx, cy, r, "#ffc83d", INK, max(3, r * 0.1))
        + circle(cx, cy, r * 0.74, "#ffdb6e", "#d99a00", max(2, r * 0.07))
        + star(cx, cy + r * 0.03, r * 0.5, "#ffb300", "#b87800", max(2, r * 0.06))
        + ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.25, r * 0.12, "#ffffff", None,
                  extra='opacity="0.7" transform="rotate(-30 %s %s)"' % (
                      _f(cx - r * 0.35), _f(cy - r * 0.45)))
    )


def figure_doc(centre, extent, body: str, margin=6) -> tuple[str, int, int]:
    """A picture drawn in figure coordinates (y up), whose centre lands on `centre`.

    `extent` is (xmin, xmax, ymin, ymax) of the drawing in the same coordinates; the picture is
    made just large enough to hold it while keeping `centre` in its middle, because a sprite's
    anchor is the middle of its picture. Returns (svg, width, height).
    """
    cx, cy = centre
    xmin, xmax, ymin, ymax = extent
    hw = math.ceil(max(cx - xmin, xmax - cx) + margin)
    hh = math.ceil(max(cy - ymin, ymax - cy) + margin)
    w, h = 2 * hw, 2 * hh
    svg = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="{_f(cx - hw)} {_f(-(cy + hh))} {w} {h}">'
        f'<g transform="scale(1,-1)">{body}</g></svg>'
    )
    return svg, w, h


def upright(x, y, body: str) -> str:
    """Inside `figure_doc`: draws SVG-coordinate content (text) the right way up at (x, y)."""
    return group(body, f"translate({_f(x)},{_f(y)}) scale(1,-1)")
