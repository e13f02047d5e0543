"""Sound recipes: checking them, and making real files in each format the game plays."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from assetkit import audio  # noqa: E402
from assetkit.audio import RecipeError  # noqa: E402


def probe(path: Path) -> dict:
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries",
                          "format=duration:stream=codec_name,channels,sample_rate",
                          "-of", "json", str(path)], capture_output=True, check=True).stdout
    data = json.loads(out)
    stream = data["streams"][0]
    return {"codec": stream["codec_name"], "channels": stream["channels"],
            "duration": float(data["format"]["duration"])}


class Notes(unittest.TestCase):
    def test_note_names_give_equal_temperament_frequencies(self):
        for name, hz in (("A4", 440.0), ("A5", 880.0), ("C4", 261.626), ("Bb3", 233.082),
                         ("F#5", 739.989), ("c6", 1046.502)):
            with self.subTest(name=name):
                self.assertAlmostEqual(audio.note_frequency(name), hz, places=2)

    def test_bad_note_names_are_refused(self):
        for name in ("H4", "A", "A#", "4A", ""):
            with self.subTest(name=name):
                with self.assertRaises(RecipeError):
                    audio.note_frequency(name)


class Recipes(unittest.TestCase):
    def test_effect_arguments_are_only_effects_numbers_and_notes(self):
        layers = audio.effect_layers({"layers": [
            {"synth": "0.1 sine A4:A5", "effects": "fade q 0.01 0.1 0.05 gain -3"}]}, "t")
        self.assertEqual(layers[0][1], ["0.1", "sine", "440.000:880.000"])
        for bad in ("0.1 sine 440 ; rm -rf /", "0.1 sine $(id)", "0.1 sine 440 --output x",
                    "0.1 sine 440 spectrogram"):
            with self.subTest(bad=bad):
                with self.assertRaisesRegex(RecipeError, "not allowed"):
                    audio.effect_layers({"layers": [{"synth": bad}]}, "t")

    def test_malformed_recipes_name_the_place(self):
        cases = [
            ({"layers": []}, "at least one layer"),
            ({"layers": [{"effects": "gain -3"}]}, r"layers\[0\]"),
            ({"layers": [{"synth": "0.1 sine 440", "at": 99}]}, r"layers\[0\].at"),
        ]
        for recipe, expected in cases:
            with self.subTest(recipe=recipe):
                with self.assertRaisesRegex(RecipeError, expected):
                    audio.effect_layers(recipe, "t")

    def test_music_voices_must_share_one_length_to_loop(self):
        beat, total, plan = audio.music_plan(
            {"tempo": 120, "voices": [{"notes": "C4:2 E4+G4:2"}, {"notes": "r:1 C3:3"}]}, "m")
        self.assertEqual((beat, total, len(plan)), (0.5, 4, 2))
        for recipe, expected in (
                ({"tempo": 120, "voices": [{"notes": "C4:2"}, {"notes": "C3:3"}]}, "same length"),
                ({"tempo": 500, "voices": [{"notes": "C4"}]}, "tempo"),
                ({"tempo": 120, "voices": [{"notes": "C4:x"}]}, "bad length"),
                ({"tempo": 120, "voices": [{"notes": "C4", "wave": "organ"}]}, "unknown wave")):
            with self.subTest(recipe=recipe):
                with self.assertRaisesRegex(RecipeError, expected):
                    audio.music_plan(recipe, "m")

    def test_pinyin_must_carry_tone_numbers(self):
        audio.check_pinyin("ni3 hao3! xie4 xie5, lü4.", "t")
        for bad in ("ni hao", "你好", "ni3 hao6"):
            with self.subTest(bad=bad):
                with self.assertRaises(RecipeError):
                    audio.check_pinyin(bad, "t")


class MadeFiles(unittest.TestCase):
    """Real files from sox, espeak-ng, lame and ffmpeg, checked with ffprobe."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = Path(self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def test_effects_come_out_in_the_format_of_their_name(self):
        recipe = {"layers": [{"synth": "0.2 sine 440", "effects": "fade q 0.01 0.2 0.1"},
                             {"at": 0.1, "synth": "0.2 sine 660"}]}
        for name, codec in (("e.wav", "pcm_s16le"), ("e.mp3", "mp3"), ("e.m4a", "aac")):
            with self.subTest(name=name):
                out = self.dir / name
                audio.make_effect(recipe, out, name)
                info = probe(out)
                self.assertEqual(info["codec"], codec)
                self.assertEqual(info["channels"], 1)
                # The second layer starts at 0.1 s and lasts 0.2 s: 0.3 s in all (mp3 and aac
                # add a little encoder padding).
                self.assertGreaterEqual(info["duration"], 0.29)
                self.assertLess(info["duration"], 0.45)

    def test_music_lasts_exactly_its_beats(self):
        out = self.dir / "loop.wav"
        audio.make_music({"tempo": 120, "voices": [{"notes": "C5:1 E5:1 G5:2"},
                                                   {"notes": "C3+G3:4", "wave": "sine"}]},
                         out, "loop")
        self.assertAlmostEqual(probe(out)["duration"], 2.0, places=3)

    def test_voices_are_spoken_in_both_languages(self):
        for lang, text in (("en", "Happy birthday!"), ("zh", "sheng1 ri4 kuai4 le4!")):
            with self.subTest(lang=lang):
                out = self.dir / f"{lang}.mp3"
                audio.make_voice(lang, text, out, lang)
                info = probe(out)
                self.assertEqual(info["codec"], "mp3")
                self.assertGreater(info["duration"], 0.6)


if __name__ == "__main__":
    unittest.main()
