"""The title scene: backdrop, balloons and cake, the titles in English and Chinese, the start
button and the two setting toggles (language, music)."""

from assetkit import svg
from assetkit.svg import INK

from . import common

FOLDER = "Image/EntranceInterface"
LETTER_COLOURS = ("#ff5d8f", "#ff8c42", "#ffd23f", "#80ed99", "#4cc9f0", "#b388eb")


def backdrop():
    w, h = 1920, 1080
    defs, inner = common.sky_parts(w, h, "#8fd9ff", "#e6f7ff")
    ground = (svg.path(f"M 0 {h - 230} Q 480 {h - 330} 960 {h - 250} T 1920 {h - 240} L 1920 {h} L 0 {h} Z",
                       "#9be08a", None)
              + svg.path(f"M 0 {h - 140} Q 600 {h - 220} 1200 {h - 150} T 1920 {h - 160} L 1920 {h} L 0 {h} Z",
                         "#6fcf6a", None))
    flags = common.bunting(w, 40) + common.confetti(w, h, 70, 11, top_only=True)
    return svg.doc(w, h, inner + ground + flags, defs)


def balloons():
    w, h = 360, 620
    knot = (180, 595)
    out = ""
    for (x, y, c) in ((95, 150, "#ff5d8f"), (265, 170, "#4cc9f0"), (180, 95, "#ffd23f")):
        out += svg.path(f"M {knot[0]} {knot[1]} Q {(x + knot[0]) / 2 + 20} {(y + knot[1]) / 2} {x} {y + 95}",
                        "none", INK, 3)
        out += svg.ellipse(x, y, 78, 92, c) + svg.polygon([(x - 10, y + 100), (x + 10, y + 100), (x, y + 88)], c)
        out += svg.ellipse(x - 28, y - 35, 16, 26, "#ffffff", None, extra='opacity="0.5"')
    return svg.doc(w, h, out + svg.circle(*knot, 9, "#ff8c42"))


def cake():
    w, h = 440, 420
    body = (
        svg.ellipse(220, 390, 200, 26, "#e0e0e0")
        + svg.rect(50, 250, 340, 140, 26, "#ffb3c6")
        + svg.path("M 50 280 Q 92 320 134 280 Q 176 320 218 280 Q 260 320 302 280 Q 344 320 390 280 "
                   "L 390 262 Q 390 250 378 250 L 62 250 Q 50 250 50 262 Z", "#ffffff")
        + svg.rect(105, 140, 230, 115, 22, "#c77dff")
        + svg.path("M 105 168 Q 143 200 181 168 Q 219 200 257 168 Q 295 200 335 168 L 335 150 "
                   "Q 335 140 325 140 L 115 140 Q 105 140 105 150 Z", "#ffffff")
        + "".join(svg.rect(x - 9, 70, 18, 72, 6, c) + svg.path(
            f"M {x} 30 Q {x + 14} 50 {x} 64 Q {x - 14} 50 {x} 30 Z", "#ffb703", "#e85d04", 4)
            for x, c in ((160, "#4cc9f0"), (220, "#80ed99"), (280, "#ffd23f")))
        + "".join(svg.circle(x, y, 10, c, None) for x, y, c in
                  ((90, 340, "#ff5d8f"), (170, 355, "#ffd23f"), (260, 345, "#4cc9f0"),
                   (340, 350, "#80ed99"), (160, 215, "#ffd23f"), (280, 220, "#ff5d8f")))
    )
    return svg.doc(w, h, body)


def english_title():
    w, h = 1240, 330
    word = "CakeParade"
    size = 172
    common_attrs = (f'x="{w / 2}" y="{h / 2 + size * 0.36}" font-family="{svg.FONT}" '
                    f'font-size="{size}" font-weight="bold" text-anchor="middle"')
    spans = "".join(f'<tspan fill="{LETTER_COLOURS[i % len(LETTER_COLOURS)]}">{ch}</tspan>'
                    for i, ch in enumerate(word))
    body = (
        f'<text {common_attrs} fill="#ffffff" stroke="#ffffff" stroke-width="44" '
        f'stroke-linejoin="round">{word}</text>'
        f'<text {common_attrs} fill="{INK}" stroke="{INK}" stroke-width="22" '
        f'stroke-linejoin="round">{word}</text>'
        f"<text {common_attrs}>{spans}</text>"
        + svg.star(70, 60, 40) + svg.star(w - 70, h - 60, 40, "#ff5d8f")
    )
    return svg.doc(w, h, body)


def chinese_title():
    w, h = 1240, 330
    chars = "生日派对"
    size = 210
    pitch = size * 1.06
    left = w / 2 - pitch * 1.5
    body = ""
    for i, ch in enumerate(chars):
        x = left + i * pitch
        body += svg.chinese(x, h / 2, ch, size + 16, "#ffffff", "#ffffff")
    for i, ch in enumerate(chars):
        x = left + i * pitch
        body += svg.chinese(x, h / 2, ch, size, LETTER_COLOURS[i], INK)
    body += svg.star(90, 60, 40) + svg.star(w - 90, h - 60, 40, "#ff5d8f")
    return svg.doc(w, h, body)


def start_button(pressed=False):
    w, h = 480, 200
    dy = 6 if pressed else 0
    body = (svg.button_base(w, h, "#3ec46d", pressed, radius=80)
            + svg.polygon([(200, 44 + dy), (200, 146 + dy), (290, 95 + dy)], "#ffffff", INK, 8)
            + svg.star(110, 95 + dy, 30, "#ffd23f") + svg.star(380, 95 + dy, 30, "#ffd23f"))
    return svg.doc(w, h, body)


def round_button(colour, pressed=False):
    return svg.doc(160, 160, svg.round_base(160, colour, pressed))


def pill_button(colour, pressed=False):
    return svg.doc(280, 130, svg.button_base(280, 130, colour, pressed, radius=50))


def speaker(waves: bool):
    body = (svg.polygon([(8, 38), (28, 38), (52, 16), (52, 84), (28, 62), (8, 62)], "#ffffff", INK, 6))
    if waves:
        body += (svg.path("M 62 36 Q 72 50 62 64", "none", "#ffffff", 8)
                 + svg.path("M 72 24 Q 90 50 72 76", "none", "#ffffff", 8))
    else:
        body += (svg.polyline([(64, 36), (86, 64)], "#ff4d6d", 10)
                 + svg.polyline([(86, 36), (64, 64)], "#ff4d6d", 10))
    return svg.doc(100, 100, body)


def language_label(kind):
    w, h = 220, 90
    if kind == "Chinese":
        body = svg.chinese(w / 2, h / 2, "中文", 70, "#ffffff", INK)
    else:
        body = svg.text(w / 2, h / 2, "English", 50, "#ffffff", INK, 9)
    return svg.doc(w, h, body)


def more_button():
    w, h = 200, 120
    return svg.doc(w, h, svg.button_base(w, h, "#ff8c42") + svg.text(w / 2, 52, "More", 44))


def pictures():
    return {
        f"{FOLDER}/bg.png": backdrop(),
        f"{FOLDER}/1.png": balloons(),
        f"{FOLDER}/cake.png": cake(),
        f"{FOLDER}/8.png": english_title(),
        f"{FOLDER}/9.png": chinese_title(),
        f"{FOLDER}/startBtn.png": start_button(),
        f"{FOLDER}/startBtn_2.png": start_button(True),
        f"{FOLDER}/soundBtn.png": round_button("#4cc9f0"),
        f"{FOLDER}/soundBtn_2.png": round_button("#4cc9f0", True),
        f"{FOLDER}/conversionBtn.png": pill_button("#b388eb"),
        f"{FOLDER}/conversionBtn_2.png": pill_button("#b388eb", True),
        f"{FOLDER}/sound_open.png": speaker(True),
        f"{FOLDER}/sound_close.png": speaker(False),
        f"{FOLDER}/Chinese.png": language_label("Chinese"),
        f"{FOLDER}/English.png": language_label("English"),
        f"{FOLDER}/moreGameBtn.png": more_button(),
    }
