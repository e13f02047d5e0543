"""The scene-file checker refuses what the game's loader would refuse, and names the place."""

import copy
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from assetkit import scenecheck  # noqa: E402
from assetkit.scenecheck import Catalogue, SceneError  # noqa: E402


def catalogue():
    cat = Catalogue(pictures={"a.png": (100, 50), "digits.png": (440, 60), "sheet.png": (64, 32)})
    cat.sheets["s.plist"] = {"format": "cakeparade-frames", "version": 1, "texture": "sheet.png",
                             "frames": {"f.png": [0, 0, 32, 32]}}
    cat.scenes["inner.csb"] = {"format": "cakeparade-scene", "version": 1,
                               "root": {"kind": "Node", "children": [{"name": "eye"}]}}
    return cat


GOOD = {
    "format": "cakeparade-scene",
    "version": 1,
    "root": {
        "kind": "Layer", "size": [1920, 1080], "children": [
            {"kind": "Sprite", "name": "s", "picture": "a.png", "position": [1, 2],
             "scale": 0.5, "color": [1, 2, 3], "opacity": 9},
            {"kind": "Sprite", "name": "f", "frame": "f.png", "sheet": "s.plist"},
            {"kind": "Button", "name": "b", "normal": "a.png", "pressed": "a.png"},
            {"kind": "AtlasLabel", "name": "money", "charMap": "digits.png", "itemWidth": 44,
             "itemHeight": 60, "startChar": "0", "text": "30"},
            {"kind": "Instance", "name": "figure", "file": "inner.csb"},
        ]},
    "timeline": {"duration": 10, "tracks": [
        {"node": "figure/eye", "property": "opacity", "keys": [{"frame": 0, "value": 0},
                                                               {"frame": 10, "value": 255}]},
        {"node": "s", "property": "picture", "keys": [{"frame": 2, "value": "a.png"}]}],
        "events": [{"frame": 5, "name": "123"}]},
}


def spoil(path, value):
    """A copy of GOOD with the member at `path` (keys and list indexes) set, or removed for None."""
    doc = copy.deepcopy(GOOD)
    target = doc
    for step in path[:-1]:
        target = target[step]
    if value is None:
        del target[path[-1]]
    else:
        target[path[-1]] = value
    return doc


class SceneChecks(unittest.TestCase):
    def test_a_good_file_passes(self):
        scenecheck.check_scene("good.csb", GOOD, catalogue())

    def test_faults_are_refused_with_their_place(self):
        kids = ("root", "children")
        cases = [
            (("format",), "some-other-format", "format"),
            (("version",), 2, "version"),
            (kids + (0, "position"), [1], "root.children[0].position"),
            (kids + (0, "position"), [1, float("nan")], "position[1]"),
            (kids + (0, "opacity"), 256, "opacity"),
            (kids + (0, "color"), [0, 0, 300], "color[2]"),
            (kids + (0, "tag"), True, "tag"),
            (kids + (0, "kind"), "Widget", "unknown kind"),
            (kids + (0, "picture"), "missing.png", "not made by the build"),
            (kids + (1, "frame"), "nope.png", "not in s.plist"),
            (kids + (2, "normal"), None, "needs a \"normal\""),
            (kids + (2, "picture"), "a.png", "not a member of a Button"),
            (kids + (3, "text"), "3-0", "not in the map"),
            (kids + (3, "itemWidth"), 0, "itemWidth"),
            (kids + (4, "file"), "nowhere.csb", "not made by the build"),
            (("timeline", "duration"), None, "\"duration\" is required"),
            (("timeline", "tracks", 0, "node"), "figure/ear", "no node"),
            (("timeline", "tracks", 0, "keys", 1, "frame"), 0, "increase strictly"),
            (("timeline", "tracks", 0, "keys", 1, "frame"), 11, "out of range"),
            (("timeline", "tracks", 0, "property"), "skew", "unknown property"),
            (("timeline", "tracks", 0, "keys", 0, "ease"), "bounce", "ease"),
            (("timeline", "events", 0, "frame"), -1, "events[0].frame"),
        ]
        for path, value, expected in cases:
            with self.subTest(path=path, value=value):
                with self.assertRaises(SceneError) as caught:
                    scenecheck.check_scene("bad.csb", spoil(path, value), catalogue())
                self.assertIn(expected, str(caught.exception))
                self.assertTrue(str(caught.exception).startswith("bad.csb: "))

    def test_too_deep_nesting_is_refused(self):
        node = {"kind": "Node"}
        for _ in range(scenecheck.MAX_DEPTH):
            node = {"kind": "Node", "children": [node]}
        doc = {"format": "cakeparade-scene", "version": 1, "root": node}
        with self.assertRaisesRegex(SceneError, "deeper than"):
            scenecheck.check_scene("deep.csb", doc, catalogue())

    def test_instance_cycles_are_refused(self):
        cat = catalogue()
        for name, other in (("a.csb", "b.csb"), ("b.csb", "a.csb")):
            cat.scenes[name] = {"format": "cakeparade-scene", "version": 1,
                                "root": {"kind": "Instance", "file": other}}
        with self.assertRaisesRegex(SceneError, "instance cycle"):
            scenecheck.check_scene("a.csb", cat.scenes["a.csb"], cat)

    def test_paths_see_through_instances(self):
        cat = catalogue()
        root = GOOD["root"]
        self.assertEqual(scenecheck.find(root, "figure/eye", cat), {"name": "eye"})
        self.assertIsNone(scenecheck.find(root, "figure/eye/x", cat))
        self.assertEqual(scenecheck.kind_of(scenecheck.find(root, "b", cat), cat), "Button")


class SheetChecks(unittest.TestCase):
    def test_frames_must_lie_inside_the_picture(self):
        cat = catalogue()
        good = cat.sheets["s.plist"]
        scenecheck.check_sheet("s.plist", good, cat)
        for rect, expected in (([40, 0, 32, 32], "outside"), ([0, 0, 0, 5], "[2]"),
                               ([0, 0, 5], "[x, y, w, h]")):
            with self.subTest(rect=rect):
                bad = copy.deepcopy(good)
                bad["frames"]["f.png"] = rect
                with self.assertRaisesRegex(SceneError, expected.replace("[", r"\[")):
                    scenecheck.check_sheet("s.plist", bad, cat)


if __name__ == "__main__":
    unittest.main()
