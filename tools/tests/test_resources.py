"""The resources the game asks for: every file exists, every node a scene looks up is there with
the right kind, and the layouts hold the numbers the game's code relies on. With a built res/
(CAKEPARADE_RES_DIR), the made files are checked too: picture sizes, sound formats, durations."""

import io
import contextlib
import json
import os
import struct
import subprocess
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
TOOLS = Path(__file__).resolve().parents[1]
ASSETS = TOOLS.parent / "assets"
sys.path.insert(0, str(TOOLS))
sys.path.insert(0, str(ASSETS))

from assetkit import atlas, catalogue, scenecheck  # noqa: E402

with contextlib.redirect_stderr(io.StringIO()) as _log:
    COLLECTED = catalogue.collect(ASSETS)
CAT = COLLECTED.catalogue
OUTPUTS = {job.output for job in COLLECTED.jobs}
ATLAS_PAGES = {p.file: (p.width, p.height)
               for p in atlas.plan(CAT.pictures, COLLECTED.picture_modules)}


def numbered(prefix, first, last, suffix=""):
    return [f"{prefix}{n}{suffix}" for n in range(first, last + 1)]


VOICE_STEMS = (["voice_opening", "voice_gold_not_enough"] + numbered("voice_appreciate_", 1, 11)
               + numbered("voice_gift_", 1, 6) + numbered("voice_party_", 1, 14)
               + numbered("voice_card_", 1, 7) + numbered("voice_clothes_", 1, 2)
               + numbered("food_", 1, 6) + numbered("gift_", 1, 6) + numbered("giftThank_", 1, 6))
EFFECTS = ["Music/Sound/paiZhao.mp3", "Music/Sound/sound_blink.wav",
           "Music/Sound/sound_button.wav", "Music/Sound/sound_celebrate.mp3",
           "Music/Sound/sound_star.wav", "Music/Sound/sound_touch.m4a",
           "Music/Sound/sound_goldCoin.mp3", "Music/Sound/sound_blowCandles.mp3",
           "Loading/sound/gb.mp3", "Loading/sound/pebble wick.mp3",
           "Loading/sound/jinglewick.mp3"]
MUSIC = ["Music/bgm_home.mp3", "Music/bgm_game.mp3", "Music/bgm_album.mp3"]
PICTURES = (numbered("Loading/Zhi", 1, 4, ".png")
            + [f"returnWindow/{n}.png" for n in ("window", "title", "confirm_1", "confirm_2",
                                                 "cancel_1", "cancel_2")]
            + ["Image/MainInterface/goldCoins.png", "Image/Album/bg_1.png", "Image/Album/bg_2.png"]
            + [f"Image/EntranceInterface/{n}.png" for n in ("8", "9", "Chinese", "English",
                                                            "sound_open", "sound_close")]
            + numbered("Image/Reload/1/headwear_", 1, 8, ".png")
            + numbered("Image/Reload/2/hair_", 1, 8, ".png")
            + numbered("Image/Reload/3/a_", 1, 8, ".png")
            + [f"Image/Reload/3/b_{n}.png" for n in (1, 2, 4, 6, 8)])
# The celebration effects: the confetti's ribbons and every particle file the levels load.
RIBBONS = numbered("Image/GiveGifts/IMG/img_caidai_", 1, 23, ".png")
PARTICLES = [f"Image/Particle/{n}.plist" for n in (
    "packGiftBox", "starPar", "fireworks_1", "fireworks_2", "aiXin_2", "clothes_changed",
    "candle_fire", "1", "headwear_par", "hair_par", "cloth_par", "cardStar", "gift_star",
    "star_halo", "ai_xin", "doll_star", "snow", "train_star", "feng_che")]
SCENES = ["Loading/LoadingLayer.csb", "Loading/Box.csb", "Loading/Plist.plist", "Node/figure.csb",
          "Layer/EntranceInterface.csb", "Scene/MainInterface.csb", "Layer/PassingAnimation.csb",
          "Layer/Album.csb"]

# Every node a scene looks up, with the kind the game uses it as ("Node" takes any kind).
NODES = {
    "Loading/LoadingLayer.csb": [("Box", "Node"), ("Box/OuterBoxNode", "Node"),
                                 ("Box/Pebble", "Sprite")],
    "Node/figure.csb": [(n, "Sprite") for n in ("headwear", "hair", "cloth", "cloth_shadow",
                                                "eye", "eye_copy", "dt", "blow")],
    "Layer/EntranceInterface.csb": [("bg/1", "Node"), ("title", "Sprite"),
                                    ("btnNode/startBtn", "Button"), ("btnNode/soundBtn", "Button"),
                                    ("btnNode/soundBtn/switch", "Sprite"),
                                    ("btnNode/conversionBtn", "Button"),
                                    ("btnNode/conversionBtn/text", "Sprite"),
                                    ("btnNode/moreGameBtn", "Button")],
    "Scene/MainInterface.csb": [("returnBtn", "Button"), ("albumBtn", "Button"),
                                ("albumBtn/spr", "Node"), ("albumBtn/spr/cardAlbum", "Button"),
                                ("albumBtn/spr/reloadAlbum", "Button"), ("shadow", "Node"),
                                ("moreGameBtn", "Button"), ("bg/goldCoins", "Node"),
                                ("bg/goldCoins/money", "AtlasLabel"), ("node_custom", "Node")]
    + [(f"node_custom/img_{n}", "ImageView") for n in range(1, 5)],
    "Layer/PassingAnimation.csb": [("btnNode/returnBtn", "Button"), ("btnNode/skipBtn", "Button"),
                                   ("bg/figure", "Node"), ("bg/figure/eye", "Sprite"),
                                   ("bg/img_1", "Node"), ("bg/img_2", "Node"),
                                   ("bg/img_3", "Node"), ("bg/img_3/2", "Node"),
                                   ("bg/img_3/3", "Node")],
    "Layer/Album.csb": [("btnNode/returnBtn", "Button"), ("btnNode/deleteBtn", "Button"),
                        ("btnNode/leftBtn", "Button"), ("btnNode/rightBtn", "Button"),
                        ("btnNode/shareBtn", "Button"), ("bg", "Sprite"),
                        ("bg/existNum", "AtlasLabel"), ("bg/currentNum", "AtlasLabel"),
                        ("bg_2", "Node"), ("bg_2/imgSpr", "Sprite"), ("bg_2/spr", "Node")],
}


def root_of(file):
    return CAT.scenes[file]["root"]


def node(file, path):
    found = scenecheck.find(root_of(file), path, CAT)
    if found is None:
        raise AssertionError(f"{file}: no node {path}")
    return found


def world_origin(file, path):
    """Scene position of a node's own origin, for chains of unrotated nodes."""
    x = y = 0.0
    sx = sy = 1.0
    current = root_of(file)
    chain = [current]
    for name in path.split("/"):
        current = next(c for c in scenecheck.children_of(current, CAT) if c.get("name") == name)
        chain.append(current)
    for i, n in enumerate(chain):
        px, py = n.get("position", (0, 0))
        x, y = x + px * sx, y + py * sy
        if i + 1 < len(chain):
            # The child is placed from this node's lower-left corner.
            w, h = size_of(n)
            ax, ay = n.get("anchor", scenecheck.ANCHOR_DEFAULTS.get(n.get("kind", "Node")) or (0, 0))
            s = n.get("scale", 1)
            nsx, nsy = (s, s) if isinstance(s, (int, float)) else s
            self_rot = n.get("rotation", 0)
            assert self_rot == 0, f"{n.get('name')} is rotated"
            x, y = x - ax * w * sx * nsx, y - ay * h * sy * nsy
            sx, sy = sx * nsx, sy * nsy
    return x, y, sx, sy


def size_of(n):
    if "size" in n:
        return n["size"]
    pic = n.get("picture") or n.get("normal")
    return CAT.pictures.get(pic, (0, 0))


class EveryFileTheGameAsksFor(unittest.TestCase):
    def test_the_sources_have_no_errors(self):
        self.assertEqual(COLLECTED.errors, [], _log.getvalue())

    def test_every_named_file_is_made(self):
        wanted = (EFFECTS + MUSIC + PICTURES + SCENES + RIBBONS + PARTICLES
                  + [f"Music/Voice/{lang}/{stem}.mp3" for lang in ("English", "Chinese")
                     for stem in VOICE_STEMS])
        missing = [p for p in wanted if p not in OUTPUTS]
        self.assertEqual(missing, [])

    def test_every_looked_up_node_exists_with_its_kind(self):
        for file, wanted in NODES.items():
            for path, kind in wanted:
                with self.subTest(file=file, path=path):
                    found = node(file, path)
                    if kind != "Node":
                        self.assertEqual(scenecheck.kind_of(found, CAT), kind)


class Layouts(unittest.TestCase):
    def test_hub_cards_sit_in_their_slots_inside_an_unmoved_container(self):
        x, y, sx, sy = world_origin("Scene/MainInterface.csb", "node_custom")
        self.assertEqual((x, y, sx, sy), (0, 0, 1, 1))
        custom = node("Scene/MainInterface.csb", "node_custom")
        self.assertEqual(custom.get("anchor", [0, 0]), [0, 0])
        self.assertEqual(custom.get("rotation", 0), 0)
        slots = {1: [320, 470], 2: [960, 470], 3: [1600, 470], 4: [2240, 470]}
        for n, pos in slots.items():
            card = node("Scene/MainInterface.csb", f"node_custom/img_{n}")
            self.assertEqual((card["position"], card["tag"]), (pos, n))
        # Side cards and the centre card do not overlap.
        w, _ = CAT.pictures["Image/MainInterface/card_1.png"]
        self.assertLess(w * 0.9 / 2 + w * 1.2 / 2, 640)

    def test_splash_pieces_start_in_the_middle_of_the_layout(self):
        root = root_of("Loading/LoadingLayer.csb")
        # The paper pieces are placed by the content size of "OuterBoxNode"'s grandparent.
        self.assertEqual(root["size"], [1136, 640])
        for path in ("Box", "Box/OuterBoxNode"):
            self.assertEqual(world_origin("Loading/LoadingLayer.csb", path)[:2], (0, 0))
        self.assertFalse(node("Loading/LoadingLayer.csb", "Box/Pebble").get("visible", True))

    def test_box_timeline_opens_once_within_its_frames(self):
        t = CAT.scenes["Loading/Box.csb"]["timeline"]
        self.assertGreaterEqual(t["duration"], 90)
        frames = [e["frame"] for e in t["events"] if e["name"] == "123"]
        self.assertEqual(len(frames), 1)
        self.assertTrue(0 < frames[0] < 90)

    def test_figure_blinks_from_frame_zero_and_starts_dressed_in_item_one(self):
        doc = CAT.scenes["Node/figure.csb"]
        t = doc["timeline"]
        self.assertTrue(8 <= t["duration"] <= 20)
        self.assertEqual(min(k["frame"] for tr in t["tracks"] for k in tr["keys"]), 0)
        shown = {n: node("Node/figure.csb", n).get("visible", True)
                 for n in ("eye", "eye_copy", "blow", "dt", "cloth_shadow")}
        self.assertEqual(shown, {"eye": True, "eye_copy": False, "blow": False, "dt": True,
                                 "cloth_shadow": True})
        from pictures.figure_layout import HAIR_POS, HEADWEAR_POS
        self.assertEqual(node("Node/figure.csb", "headwear")["position"], list(HEADWEAR_POS[1]))
        self.assertEqual(node("Node/figure.csb", "hair")["position"], list(HAIR_POS[1]))

    def test_reward_coins_fall_from_above_the_screen_into_the_room(self):
        from scenes import coins
        coin = CAT.pictures["Image/MainInterface/goldCoins.png"][1]
        for parent_origin in ((0, 0), (-40, 25)):
            counter = coins.gold_coins(parent_origin=parent_origin, reward=True)
            w, h = CAT.pictures["Image/MainInterface/goldCoinsBg.png"]
            ox = parent_origin[0] + counter["position"][0] - w / 2
            oy = parent_origin[1] + counter["position"][1] - h / 2
            gold = [c for c in counter["children"] if c["name"].startswith("gold_")]
            self.assertEqual([c["name"] for c in gold], [f"gold_{n}" for n in range(1, 6)])
            for c in gold:
                x, y = ox + c["position"][0], oy + c["position"][1]
                with self.subTest(coin=c["name"], origin=parent_origin):
                    self.assertGreater(y - coin / 2, 1080)
                    for fall in (1430, 1480, 1530, 1580):
                        self.assertTrue(coin / 2 <= y - fall <= 1080 - coin / 2)
                    self.assertTrue(coin / 2 <= x <= 1920 - coin / 2)

    def test_album_takes_stray_touches_and_centres_its_picture(self):
        first = root_of("Layer/Album.csb")["children"][0]
        self.assertIn(first["kind"], ("ImageView", "Panel"))
        self.assertTrue(first.get("touchEnabled"))
        w, h = size_of(first)
        self.assertGreaterEqual((w, h), (1920, 1080))
        x, y, _, _ = world_origin("Layer/Album.csb", "bg_2/imgSpr")
        self.assertAlmostEqual(x, 960)
        self.assertAlmostEqual(y, 548)
        self.assertEqual(node("Layer/Album.csb", "bg_2/imgSpr")["position"], [684, 395.5])

    def test_atlas_labels_match_their_character_map(self):
        for file in CAT.scenes:
            stack = [root_of(file)]
            while stack:
                n = stack.pop()
                stack.extend(n.get("children", []))
                if n.get("kind") == "AtlasLabel":
                    with self.subTest(file=file, label=n.get("name")):
                        w, h = CAT.pictures[n["charMap"]]
                        self.assertEqual((w, h), (10 * n["itemWidth"], n["itemHeight"]))
                        self.assertEqual(n.get("startChar", "0"), "0")

    def test_return_buttons_are_large_enough_at_their_small_scale(self):
        for file, path in (("Scene/MainInterface.csb", "returnBtn"),
                           ("Layer/PassingAnimation.csb", "btnNode/returnBtn"),
                           ("Layer/Album.csb", "btnNode/returnBtn")):
            with self.subTest(file=file):
                b = node(file, path)
                self.assertEqual(b.get("scale"), 0.7)
                self.assertGreaterEqual(min(size_of(b)) * 0.65, 120)


RES = Path(os.environ.get("CAKEPARADE_RES_DIR", TOOLS.parent / "build" / "res"))


@unittest.skipUnless((RES / ".built").exists(), f"no finished build in {RES}")
class BuiltFiles(unittest.TestCase):
    def test_every_output_is_there_and_pictures_have_their_size(self):
        for out in sorted(OUTPUTS):
            with self.subTest(out=out):
                path = RES / out
                self.assertTrue(path.is_file())
                if out.endswith(".png"):
                    head = path.read_bytes()[:24]
                    self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
                    size = CAT.pictures.get(out) or ATLAS_PAGES[out]
                    self.assertEqual(struct.unpack(">II", head[16:24]), size)
                elif out.endswith((".csb", ".plist")):
                    json.loads(path.read_text(encoding="utf-8"))

    def test_sounds_have_their_format_and_a_fitting_length(self):
        codecs = {".wav": "pcm_s16le", ".mp3": "mp3", ".m4a": "aac"}
        limits = [("Music/Voice/", 0.5, 12), ("Music/bgm_", 4, 20), ("", 0.05, 3)]
        for out in sorted(o for o in OUTPUTS if o.endswith(tuple(codecs))):
            with self.subTest(out=out):
                info = json.loads(subprocess.run(
                    ["ffprobe", "-v", "error", "-show_entries",
                     "format=duration:stream=codec_name", "-of", "json", str(RES / out)],
                    capture_output=True, check=True).stdout)
                self.assertEqual(info["streams"][0]["codec_name"], codecs[Path(out).suffix])
                lo, hi = next((lo, hi) for prefix, lo, hi in limits if out.startswith(prefix))
                self.assertTrue(lo <= float(info["format"]["duration"]) <= hi)


if __name__ == "__main__":
    unittest.main()
