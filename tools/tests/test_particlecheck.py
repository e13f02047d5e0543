"""The particle-description checker refuses what the game's reader would refuse (and misspelt
members, which the reader would silently ignore), and names the file and the member; the builder
writes only the descriptions that pass."""

import contextlib
import copy
import io
import json
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from assetkit import catalogue, particlecheck  # noqa: E402
from assetkit.particlecheck import ParticleError  # noqa: E402
from assetkit.scenecheck import Catalogue  # noqa: E402

GOOD = {
    "format": "cakeparade-particles", "version": 1, "maxParticles": 120, "emissionRate": 200,
    "duration": -1, "life": 0.8, "lifeVariance": 0.2, "speed": -300, "angle": 90,
    "gravity": [0, -400], "positionVariance": [20, 10], "startSize": 32, "endSize": -1,
    "startColor": [255, 230, 120, 255], "endColorVariance": [0, 0, 0, 0],
    "startSpin": -720, "tangentialAccelerationVariance": 50, "texture": "star.png",
    "blend": "normal",
}


def pictures():
    return Catalogue(pictures={"star.png": (64, 64)})


class ParticleChecks(unittest.TestCase):
    def test_a_good_description_passes(self):
        particlecheck.check("good.plist", GOOD, pictures())
        particlecheck.check("least.plist", {"format": "cakeparade-particles", "version": 1},
                            pictures())

    def test_faults_are_refused_with_their_member(self):
        cases = [
            ("format", "cakeparade-scene", "format"),
            ("version", 2, "version"),
            ("version", True, "version"),
            ("lifeVarience", 0.2, "lifeVarience: not a member"),
            ("maxParticles", 0, "maxParticles: out of range"),
            ("maxParticles", 12.5, "maxParticles: expected an integer"),
            ("emissionRate", -1, "emissionRate: out of range"),
            ("duration", -0.5, "duration: expected -1"),
            ("life", 0, "life: must be more than 0"),
            ("life", "1", "life: expected a number"),
            ("speed", float("nan"), "speed: expected a number"),
            ("speedVariance", -3, "speedVariance: out of range"),
            ("gravity", [0], "gravity: expected [x, y]"),
            ("gravity", [0, True], "gravity[1]: expected a number"),
            ("positionVariance", [-1, 0], "positionVariance[0]: out of range"),
            ("endSize", -0.5, "endSize: expected -1"),
            ("startColor", [255, 255, 255], "startColor: expected [r, g, b, a]"),
            ("endColor", [0, 0, 256, 0], "endColor[2]: out of range"),
            ("texture", "missing.png", "not made by the build"),
            ("texture", 7, "texture: expected a string"),
            ("blend", "screen", "unknown blend"),
        ]
        for member, value, expected in cases:
            with self.subTest(member=member, value=value):
                bad = copy.deepcopy(GOOD)
                bad[member] = value
                with self.assertRaises(ParticleError) as caught:
                    particlecheck.check("Image/Particle/bad.plist", bad, pictures())
                self.assertIn(expected, str(caught.exception))
                self.assertTrue(str(caught.exception).startswith("Image/Particle/bad.plist: "))

    def test_a_document_that_is_not_an_object_is_refused(self):
        with self.assertRaisesRegex(ParticleError, "expected a JSON object"):
            particlecheck.check("list.plist", [GOOD], pictures())


def forget_asset_packages():
    """Drops imported asset modules, so that the next collection imports its own folder's."""
    for name in [m for m in sys.modules if m.split(".")[0] in ("pictures", "particles")]:
        del sys.modules[name]


class ParticleModules(unittest.TestCase):
    """A small assets folder: one picture module, one particle module, no sounds or voices."""

    def collect(self, particles_source):
        with tempfile.TemporaryDirectory() as root:
            assets = Path(root) / "assets"
            for package in ("pictures", "particles"):
                (assets / package).mkdir(parents=True)
                (assets / package / "__init__.py").write_text("")
            (assets / "sounds").mkdir()
            (assets / "sounds" / "sounds.json").write_text(
                '{"format": "cakeparade-sounds", "version": 1, "sounds": {}}')
            (assets / "voices").mkdir()
            (assets / "voices" / "lines.json").write_text(
                '{"format": "cakeparade-voices", "version": 1, "lines": {}}')
            (assets / "pictures" / "dots.py").write_text(textwrap.dedent("""
                def pictures():
                    return {"Image/Particle/dot.png":
                            '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>'}
            """))
            (assets / "particles" / "effects.py").write_text(textwrap.dedent(particles_source))
            forget_asset_packages()
            try:
                with contextlib.redirect_stderr(io.StringIO()) as log:
                    collected = catalogue.collect(assets)
            finally:
                if str(assets) in sys.path:
                    sys.path.remove(str(assets))
                forget_asset_packages()
            return collected, log.getvalue()

    def test_good_descriptions_become_files_and_bad_ones_one_error_line_each(self):
        collected, log = self.collect("""
            HEAD = {"format": "cakeparade-particles", "version": 1}
            def particles():
                return {"Image/Particle/good.plist": dict(HEAD, texture="Image/Particle/dot.png"),
                        "Image/Particle/typo.plist": dict(HEAD, lif=2),
                        "Image/Particle/bad name.png": dict(HEAD)}
        """)
        jobs = {job.output: job for job in collected.jobs}
        self.assertIn("Image/Particle/good.plist", jobs)
        self.assertNotIn("Image/Particle/typo.plist", jobs)
        self.assertEqual(len(collected.errors), 2, log)
        self.assertIn("Image/Particle/typo.plist: lif: not a member", log)
        self.assertIn("bad particle path", log)
        with tempfile.TemporaryDirectory() as out:
            target = Path(out) / "good.plist"
            jobs["Image/Particle/good.plist"].make(target)
            self.assertEqual(json.loads(target.read_text())["texture"], "Image/Particle/dot.png")

    def test_a_module_that_fails_is_one_error_line(self):
        collected, log = self.collect("""
            def particles():
                raise KeyError("sparkle")
        """)
        self.assertEqual(len(collected.errors), 1)
        self.assertIn("assets/particles/effects.py: KeyError", log)


if __name__ == "__main__":
    unittest.main()
