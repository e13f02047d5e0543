"""The packing of pictures into atlas pages (assetkit.atlas)."""

import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from assetkit import atlas  # noqa: E402


def overlap(a, b):
    """Whether the rectangles of two placements, with their rings, overlap."""
    r = atlas.RING
    return not (a.x + a.width + r <= b.x - r or b.x + b.width + r <= a.x - r
                or a.y + a.height + r <= b.y - r or b.y + b.height + r <= a.y - r)


class Plan(unittest.TestCase):
    def check_pages(self, pages, pictures):
        placed = {}
        for page in pages:
            self.assertLessEqual(page.width, atlas.MAX_SIDE)
            self.assertLessEqual(page.height, atlas.MAX_SIDE)
            for i, f in enumerate(page.frames):
                self.assertEqual((f.width, f.height), pictures[f.path])
                self.assertGreaterEqual(min(f.x, f.y), atlas.RING, f.path)
                self.assertLessEqual(f.x + f.width + atlas.RING, page.width, f.path)
                self.assertLessEqual(f.y + f.height + atlas.RING, page.height, f.path)
                for g in page.frames[:i]:
                    self.assertFalse(overlap(f, g), f"{f.path} and {g.path}")
                placed[f.path] = page.file
        return placed

    def test_small_pictures_are_packed_by_group_without_overlap_and_large_ones_stay_out(self):
        pictures = {f"Image/Party/p_{n}.png": (30 + n * 7 % 90, 20 + n * 13 % 70)
                    for n in range(200)}
        pictures["Image/Party/bg.png"] = (1920, 1080)
        pictures["Image/Figure/eye.png"] = (40, 20)
        modules = {p: "party" for p in pictures}
        modules["Image/Figure/eye.png"] = "figure"
        pages = atlas.plan(pictures, modules)
        placed = self.check_pages(pages, pictures)
        self.assertNotIn("Image/Party/bg.png", placed)
        self.assertEqual(placed["Image/Figure/eye.png"], "Atlas/shared_1.png")
        self.assertEqual({placed[f"Image/Party/p_{n}.png"] for n in range(200)},
                         {"Atlas/party_1.png"})

    def test_a_group_beyond_one_page_takes_more_pages(self):
        pictures = {f"Image/Gifts/g_{n}.png": (1000, 1000) for n in range(20)}
        modules = {p: "gifts" for p in pictures}
        pages = atlas.plan(pictures, modules)
        placed = self.check_pages(pages, pictures)
        self.assertEqual(len(placed), 20)
        self.assertEqual([p.file for p in pages],
                         ["Atlas/gifts_1.png", "Atlas/gifts_2.png"])

    def test_the_album_packs_its_large_pictures_while_they_fit_one_page(self):
        pictures = {"Image/Album/mask.png": (1920, 1080), "Image/Album/lock.png": (60, 60)}
        modules = {p: "album" for p in pictures}
        placed = self.check_pages(atlas.plan(pictures, modules), pictures)
        self.assertEqual(set(placed), set(pictures))
        pictures.update({f"Image/Album/page_{n}.png": (1900, 1000) for n in range(8)})
        modules = {p: "album" for p in pictures}
        placed = self.check_pages(atlas.plan(pictures, modules), pictures)
        self.assertEqual(set(placed), {"Image/Album/lock.png"})

    def test_the_party_wallpapers_share_one_page_of_their_own_within_2048(self):
        walls = [f"Image/BirthdayParth/wallpaper_{n}.png" for n in (1, 2, 3)] + [
            "Image/BirthdayParth/wallpaper_3_stars.png"]
        neon = [f"Image/BirthdayParth/neon_{n}.png" for n in (1, 2)]
        pictures = {**{p: (1920, 830) for p in walls}, **{p: (1800, 80) for p in neon},
                    "Image/BirthdayParth/lock.png": (80, 90),
                    "Image/BirthdayParth/bg.png": (1920, 1080)}
        pages = atlas.plan(pictures, {p: "party" for p in pictures})
        placed = self.check_pages(pages, pictures)
        self.assertEqual({placed[p] for p in walls + neon}, {"Atlas/party_walls_1.png"})
        self.assertEqual(placed["Image/BirthdayParth/lock.png"], "Atlas/party_1.png")
        self.assertNotIn("Image/BirthdayParth/bg.png", placed)
        page = next(p for p in pages if p.file == "Atlas/party_walls_1.png")
        self.assertLessEqual(page.width, 2048)

    def test_the_index_names_every_placed_picture_with_its_page(self):
        pictures = {"Image/Party/a.png": (10, 20), "Image/Party/b.png": (5, 5)}
        doc = atlas.index_document(atlas.plan(pictures, {p: "party" for p in pictures}))
        self.assertEqual(doc["format"], atlas.INDEX_FORMAT)
        self.assertEqual(len(doc["pages"]), 1)
        for path, (w, h) in pictures.items():
            frame = doc["frames"][path]
            self.assertEqual((frame["page"], frame["width"], frame["height"]), (0, w, h))


if __name__ == "__main__":
    unittest.main()
