"""Sounds from recipes: sox synthesises effects and music, espeak-ng speaks the voice lines,
lame and ffmpeg encode them in the format the file name asks for (.wav, .mp3, .m4a).

Recipes are plain data (assets/sounds/*.json, assets/voices/lines.json); they are checked here
and a bad one raises RecipeError naming the place, so that a typo never becomes a silent file.
"""

from __future__ import annotations

import re
import tempfile
from pathlib import Path

from .jobs import JobError, run_tool

RATE = 44100
WAVES = {"sine", "square", "triangle", "sawtooth", "trapezium", "noise", "pinknoise",
         "whitenoise", "brownnoise", "pluck"}
# sox effects a recipe may use; anything else is refused rather than passed to a shell tool.
EFFECTS = {"fade", "gain", "vol", "reverb", "echo", "tremolo", "bend", "pitch", "highpass",
           "lowpass", "bandpass", "overdrive", "phaser", "chorus", "flanger", "speed", "tempo",
           "pad", "trim", "reverse", "norm", "dcshift", "equalizer", "bass", "treble", "repeat"}
# Shape letters of sox's fade (quarter sine, half sine, linear, logarithmic, parabola).
KEYWORDS = {"q", "h", "t", "l", "p"}
_NOTE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
_SEMITONE = {"c": -9, "d": -7, "e": -5, "f": -4, "g": -2, "a": 0, "b": 2}
_NUMBER = re.compile(r"^[-+]?(\d+(\.\d*)?|\.\d+)([:%q]?[-+]?(\d+(\.\d*)?)?)*[a-z]?$")


class RecipeError(ValueError):
    """A sound recipe that cannot be made; the message names the place."""


def note_frequency(name: str) -> float:
    """"A4" -> 440.0; sharps with '#', flats with 'b'."""
    m = _NOTE.match(name)
    if not m:
        raise RecipeError(f"not a note name: {name!r}")
    letter, accidental, octave = m.groups()
    semis = _SEMITONE[letter.lower()] + (1 if accidental == "#" else -1 if accidental == "b" else 0)
    semis += (int(octave) - 4) * 12
    return 440.0 * 2 ** (semis / 12)


def _checked_args(words: list[str], where: str, allowed: set[str]) -> list[str]:
    """sox arguments from a recipe: known effect names, numbers, note names, frequencies."""
    out = []
    for w in words:
        if not isinstance(w, str) or not w:
            raise RecipeError(f"{where}: empty or non-text argument")
        if w in allowed or w in WAVES or _NUMBER.match(w):
            out.append(w)
        elif re.match(r"^[A-Ga-g][#b]?-?\d([:\-+][A-Ga-g][#b]?-?\d)?$", w):
            # sox takes note names as %semitones from A4; turn them into frequencies.
            parts = re.split(r"([:\-+])", w)
            out.append("".join(f"{note_frequency(p):.3f}" if i % 2 == 0 else p
                               for i, p in enumerate(parts)))
        else:
            raise RecipeError(f"{where}: argument {w!r} is not allowed")
    return out


def _split(value, where: str) -> list[str]:
    if isinstance(value, str):
        return value.split()
    if isinstance(value, list):
        return [str(v) for v in value]
    raise RecipeError(f"{where}: expected a string or a list")


def _number(value, where: str, lo: float, hi: float) -> float:
    if isinstance(value, bool) or not isinstance(value, (int, float)) or not lo <= value <= hi:
        raise RecipeError(f"{where}: expected a number from {lo} to {hi}")
    return float(value)


def encode(wav: Path, out: Path, what: str) -> None:
    """Writes `wav` to `out` in the format of out's extension."""
    suffix = out.suffix.lower()
    if suffix == ".wav":
        run_tool(["sox", str(wav), "-b", "16", str(out)], what)
    elif suffix == ".mp3":
        run_tool(["lame", "--quiet", "-b", "128", "--noreplaygain", str(wav), str(out)], what)
    elif suffix == ".m4a":
        run_tool(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", str(wav), "-c:a", "aac",
                  "-b:a", "128k", "-f", "ipod", str(out)], what)
    else:
        raise JobError(f"{what}: no encoder for '{suffix}' files")


def effect_layers(recipe: dict, where: str) -> list[tuple[float, list[str], list[str]]]:
    """Checks an effect recipe; returns (start time, synth args, effect args) per layer."""
    if not isinstance(recipe, dict) or not isinstance(recipe.get("layers"), list) or \
            not recipe["layers"]:
        raise RecipeError(f"{where}: expected {{\"layers\": [...]}} with at least one layer")
    layers = []
    for i, layer in enumerate(recipe["layers"]):
        at = f"{where}.layers[{i}]"
        if not isinstance(layer, dict) or "synth" not in layer:
            raise RecipeError(f"{at}: expected an object with \"synth\"")
        start = _number(layer.get("at", 0), f"{at}.at", 0, 60)
        synth = _checked_args(_split(layer["synth"], f"{at}.synth"), f"{at}.synth", set())
        effects = _checked_args(_split(layer.get("effects", []), f"{at}.effects"),
                                f"{at}.effects", EFFECTS | KEYWORDS)
        layers.append((start, synth, effects))
    return layers


def make_effect(recipe: dict, out: Path, what: str) -> None:
    layers = effect_layers(recipe, what)
    final = _checked_args(_split(recipe.get("effects", []), f"{what}.effects"),
                          f"{what}.effects", EFFECTS | KEYWORDS)
    with tempfile.TemporaryDirectory(prefix="cp-sound-") as tmp:
        parts = []
        for i, (start, synth, effects) in enumerate(layers):
            part = Path(tmp) / f"layer{i}.wav"
            args = ["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", str(part),
                    "synth", *synth, *effects]
            if start > 0:
                args += ["pad", f"{start:.4f}"]
            run_tool(args, what)
            parts.append(part)
        mixed = Path(tmp) / "mix.wav"
        if len(parts) == 1:
            inputs = [str(parts[0])]
        else:
            inputs = ["-m"] + [x for p in parts for x in ("-v", "1", str(p))]
        run_tool(["sox", *inputs, str(mixed), *final, "norm", "-1"], what)
        encode(mixed, out, what)


def melody_notes(voice: dict, where: str) -> list[tuple[str, float]]:
    notes = voice.get("notes")
    if not isinstance(notes, str) or not notes.split():
        raise RecipeError(f"{where}.notes: expected a string of NOTE:BEATS tokens")
    out = []
    for token in notes.split():
        name, _, beats = token.partition(":")
        try:
            length = float(beats) if beats else 1.0
        except ValueError:
            raise RecipeError(f"{where}.notes: bad length in {token!r}") from None
        if not 0 < length <= 64:
            raise RecipeError(f"{where}.notes: length out of range in {token!r}")
        if name not in ("r", "-") and "+" not in name:
            note_frequency(name)
        elif "+" in name:
            for n in name.split("+"):
                note_frequency(n)
        out.append((name, length))
    return out


def music_plan(recipe: dict, where: str):
    """Checks a music recipe; returns (seconds per beat, total beats, voices)."""
    if not isinstance(recipe, dict):
        raise RecipeError(f"{where}: expected an object")
    tempo = _number(recipe.get("tempo"), f"{where}.tempo", 30, 300)
    voices = recipe.get("voices")
    if not isinstance(voices, list) or not voices:
        raise RecipeError(f"{where}.voices: expected a non-empty list")
    plan = []
    total = None
    for i, v in enumerate(voices):
        at = f"{where}.voices[{i}]"
        if not isinstance(v, dict):
            raise RecipeError(f"{at}: expected an object")
        wave = v.get("wave", "triangle")
        if wave not in WAVES:
            raise RecipeError(f"{at}.wave: unknown wave {wave!r}")
        notes = melody_notes(v, at)
        beats = sum(b for _, b in notes)
        if total is None:
            total = beats
        elif abs(beats - total) > 1e-6:
            raise RecipeError(f"{at}: {beats} beats where the first voice has {total}; "
                              "a loop needs every voice the same length")
        gain = _number(v.get("gain", -6), f"{at}.gain", -60, 0)
        release = _number(v.get("release", 0.6), f"{at}.release", 0.05, 1)
        plan.append((wave, notes, gain, release))
    return 60.0 / tempo, total, plan


def make_music(recipe: dict, out: Path, what: str) -> None:
    """A loop: every voice is exactly the loop's length and every note fades to silence before
    the next, so the end joins the start without a click."""
    beat, total, plan = music_plan(recipe, what)
    length = beat * total
    with tempfile.TemporaryDirectory(prefix="cp-music-") as tmp:
        tracks = []
        for vi, (wave, notes, gain, release) in enumerate(plan):
            pieces = []
            for ni, (name, beats) in enumerate(notes):
                dur = beats * beat
                piece = Path(tmp) / f"v{vi}n{ni}.wav"
                if name in ("r", "-"):
                    run_tool(["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", str(piece),
                              "trim", "0", f"{dur:.5f}"], what)
                else:
                    # A chord is one wave per channel, folded into one channel by remix.
                    synth = ["synth", f"{dur:.5f}"]
                    for n in name.split("+"):
                        synth += [wave, f"{note_frequency(n):.3f}"]
                    fade_out = min(dur * release, dur - 0.006)
                    run_tool(["sox", "-n", "-r", str(RATE), "-b", "16", str(piece), *synth,
                              "remix", "-", "fade", "q", "0.006", f"{dur:.5f}",
                              f"{fade_out:.5f}", "gain", f"{gain:.1f}"], what)
                pieces.append(str(piece))
            track = Path(tmp) / f"v{vi}.wav"
            run_tool(["sox", *pieces, str(track)], what)
            tracks.append(track)
        mixed = Path(tmp) / "mix.wav"
        inputs = [str(tracks[0])] if len(tracks) == 1 else \
            ["-m"] + [x for t in tracks for x in ("-v", "1", str(t))]
        run_tool(["sox", *inputs, str(mixed), "norm", "-2", "trim", "0", f"{length:.5f}"], what)
        encode(mixed, out, what)


VOICES = {
    # Child-like: a higher pitch and a slightly slower pace than the defaults.
    "en": ["espeak-ng", "-v", "en-us+f3", "-s", "145", "-p", "70"],
    # The Mandarin dictionary on Debian knows few characters, so the lines are spoken from
    # their tone-numbered pinyin.
    "zh": ["espeak-ng", "-v", "cmn-latn-pinyin", "-s", "140", "-p", "65"],
}
_PINYIN = re.compile(r"^[a-zü]+[1-5]$")


def check_pinyin(text: str, where: str) -> None:
    for word in re.split(r"[\s,.!?;:]+", text.lower()):
        if word and not _PINYIN.match(word):
            raise RecipeError(f"{where}: {word!r} is not a tone-numbered pinyin syllable")


def make_voice(lang: str, text: str, out: Path, what: str) -> None:
    if lang not in VOICES:
        raise JobError(f"{what}: no voice for language {lang!r}")
    with tempfile.TemporaryDirectory(prefix="cp-voice-") as tmp:
        raw = Path(tmp) / "raw.wav"
        run_tool(VOICES[lang] + ["-w", str(raw), text], what)
        clean = Path(tmp) / "clean.wav"
        run_tool(["sox", str(raw), "-r", str(RATE), "-c", "1", "-b", "16", str(clean),
                  "highpass", "80", "norm", "-1", "pad", "0.05", "0.15"], what)
        encode(clean, out, what)
