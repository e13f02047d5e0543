"""The browser version's site: resources split into packages by the rules, each package holding
exactly its files' bytes, the real rules covering the built res/, and the icons."""

import json
import os
import re
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from web_site import icons, packages  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
RULES = ROOT / "assets" / "scene_packages.json"


def rules_file(folder: Path, entries) -> Path:
    path = folder / "rules.json"
    path.write_text(json.dumps({"format": "cakeparade-scene-packages", "version": 1,
                                "packages": entries}))
    return path


class Packages(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())

    def test_a_path_goes_to_the_first_matching_package_and_the_unnamed_to_the_rest(self):
        plan, _ = packages.read_rules(rules_file(self.folder, [
            {"name": "start", "first": True, "files": ["Loading/*"]},
            {"name": "front", "rest": True, "files": ["Image/*/voice_*_1.png"]},
            {"name": "party", "needs": ["front"], "files": ["Image/Party/*"]},
        ]))
        unnamed = packages.assign(plan, ["Loading/bg.png", "Image/Party/voice_x_1.png",
                                         "Image/Party/plate_1.png", "Scene/New.csb"])
        self.assertEqual(unnamed, ["Scene/New.csb"])
        self.assertEqual({p.name: p.files for p in plan}, {
            "start": ["Loading/bg.png"],
            "front": ["Image/Party/voice_x_1.png", "Scene/New.csb"],
            "party": ["Image/Party/plate_1.png"]})

    def test_inconsistent_rules_are_refused(self):
        cases = {
            "a need that is no package": [{"name": "a", "rest": True, "needs": ["b"]}],
            "no package for the rest": [{"name": "a"}],
            "two for the rest": [{"name": "a", "rest": True}, {"name": "b", "rest": True}],
            "a name twice": [{"name": "a", "rest": True}, {"name": "a"}],
        }
        for what, entries in cases.items():
            with self.subTest(what):
                with self.assertRaises(packages.RulesError):
                    packages.read_rules(rules_file(self.folder, entries))

    def test_each_file_is_found_at_its_place_and_a_changed_package_gets_a_new_name(self):
        res = self.folder / "res"
        (res / "A").mkdir(parents=True)
        files = {"A/one.png": b"\x89PNG one", "A/two.csb": b'{"two": 2}', "A/empty.txt": b""}
        for path, data in files.items():
            (res / path).write_bytes(data)
        out = self.folder / "out"

        def build():
            plan, _ = packages.read_rules(rules_file(self.folder, [
                {"name": "all", "rest": True, "files": ["A/*"]}]))
            packages.assign(plan, packages.resource_files(res))
            return packages.write_packages(plan, res, out)["packages"][0]

        first = build()
        blob = (out / first["file"]).read_bytes()
        self.assertEqual(first["bytes"], len(blob))
        for path, offset, length in first["files"]:
            self.assertEqual(blob[offset:offset + length], files[path], path)
        (res / "A/one.png").write_bytes(b"\x89PNG changed")
        second = build()
        self.assertNotEqual(second["file"], first["file"])
        self.assertEqual(os.listdir(out / "packages"), [Path(second["file"]).name],
                         "the earlier build's package is gone")


@unittest.skipUnless(os.environ.get("CAKEPARADE_RES_DIR"), "needs the built res/")
class TheGamesRules(unittest.TestCase):
    def setUp(self):
        self.res = Path(os.environ["CAKEPARADE_RES_DIR"])
        self.plan, self.start_screen = packages.read_rules(RULES)
        self.unnamed = packages.assign(self.plan, packages.resource_files(self.res))
        self.by_name = {p.name: p for p in self.plan}

    def test_every_resource_is_named_by_a_rule(self):
        self.assertEqual(self.unnamed, [])

    def test_the_start_package_holds_the_splash_the_exit_window_and_the_waiting_scene(self):
        first = [f for p in self.plan if p.first for f in p.files]
        for needed in ("Loading/LoadingLayer.csb", "Loading/bg.png", "returnWindow/window.png",
                       "Image/Wait/barFrame.png", "Image/Wait/barFill.png",
                       "Image/Wait/cake.png"):
            self.assertIn(needed, first)

    def test_each_scene_file_is_in_a_package_that_needs_its_shared_parts(self):
        for scene in ("Scene/BirthdayParty.csb", "Scene/Reload.csb", "Scene/GiveGifts.csb",
                      "Scene/GiveGreetingCard.csb", "Scene/GameOver.csb"):
            owner = next(p for p in self.plan if scene in p.files)
            self.assertIn("frontend", owner.needs, scene)

    def test_a_scene_file_names_only_resources_its_package_brings_along(self):
        owner = {f: p.name for p in self.plan for f in p.files}

        def along(name):
            seen, stack = set(), [name]
            while stack:
                n = stack.pop()
                if n not in seen:
                    seen.add(n)
                    stack.extend(self.by_name[n].needs)
            return seen | {p.name for p in self.plan if p.first}

        for path, package in owner.items():
            if Path(path).suffix not in (".csb", ".plist"):
                continue
            text = (self.res / path).read_text(encoding="utf-8", errors="replace")
            for named in set(re.findall(r'"([A-Za-z][^"]*\.(?:png|csb|plist|mp3|wav|m4a))"', text)):
                if named in owner:
                    self.assertIn(owner[named], along(package), f"{path} names {named}")

    def test_the_start_screen_pictures_and_the_icons_are_made_from_the_games_pictures(self):
        for key in ("background", "titleEnglish", "titleChinese", "button", "cake"):
            self.assertTrue((self.res / self.start_screen[key]).is_file(), key)
        out = Path(tempfile.mkdtemp())
        entries = icons.make_icons(self.res, self.start_screen["iconBackground"],
                                   self.start_screen["icon"], out)
        self.assertIn("maskable", [e["purpose"] for e in entries])
        for entry in entries:
            side = int(entry["sizes"].split("x")[0])
            self.assertEqual(icons.png_size((out / entry["src"]).read_bytes()), (side, side))


if __name__ == "__main__":
    unittest.main()
