/*
 * Follows a named frame from its registration in the frame cache, through a sprite made from it,
 * to the texture coordinates it draws with. The caches are shared by the whole process, so each
 * test first sets up a PictureFolder, which empties them before and after. Refusals are checked by
 * their return value and by exactly one log line. The last test swaps the sheet reader and
 * therefore has to put the old one back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/node/sprite.h"
#include "engine/render/frame_cache.h"
#include "tests/engine/node/picture_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using testing::onlyItem;
using testing::PictureFolder;
using testing_support::LogCapture;

TEST(SpriteFrames, SpriteOfAFrameShowsThatPartOfTheSheet) {
    PictureFolder pictures;
    pictures.add("sheet.png", 64, 32);
    auto sheet = TextureCache::instance().load("sheet.png");
    ASSERT_TRUE(FrameCache::instance().addFrame("star", sheet, {32, 0, 16, 16}, "sheet.json"));
    auto sprite = Sprite::createWithFrameName("star");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    RenderQueue queue;
    sprite->visit(queue, {});
    const DrawItem* item = onlyItem(queue);
    ASSERT_NE(item, nullptr);
    // The frame's rect counts from the top left of the 64 × 32 sheet, while corner 0 is the lower
    // left of the quad. So u runs from 32 / 64 = 0.5 to 48 / 64 = 0.75, and v from 16 / 32 = 0.5
    // at the bottom to 0 at the top.
    EXPECT_FLOAT_EQ(item->vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(item->vertices[0].v, 0.5f);
    EXPECT_FLOAT_EQ(item->vertices[3].u, 0.75f);
    EXPECT_FLOAT_EQ(item->vertices[3].v, 0.f);
}

TEST(SpriteFrames, UnknownFrameGivesNoSpriteAndOneLogLine) {
    PictureFolder pictures;
    LogCapture logs;
    EXPECT_EQ(Sprite::createWithFrameName("nothing"), nullptr);
    EXPECT_EQ(logs.size(), 1u);
}

TEST(SpriteFrames, FramesThatDoNotFitTheirPictureAreRefused) {
    PictureFolder pictures;
    pictures.add("sheet.png", 10, 10);
    auto sheet = TextureCache::instance().load("sheet.png");
    // The edge cases miss by one pixel: 6 + 5 = 11 on a picture 10 wide or high.
    const struct {
        const char* what;
        std::shared_ptr<const Texture> texture;
        Rect rect;
    } cases[] = {
        {"no picture", nullptr, {0, 0, 5, 5}},
        {"past the right edge", sheet, {6, 0, 5, 5}},
        {"past the bottom edge", sheet, {0, 6, 5, 5}},
        {"negative corner", sheet, {-1, 0, 5, 5}},
        {"no width", sheet, {0, 0, 0, 5}},
        {"not a number", sheet, {0, 0, std::numeric_limits<float>::quiet_NaN(), 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture logs;
        EXPECT_FALSE(FrameCache::instance().addFrame("bad", c.texture, c.rect));
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_FALSE(FrameCache::instance().find("bad").has_value());
    }
    // A rect that ends exactly on the picture's edges is accepted, so the limit is inclusive.
    EXPECT_TRUE(FrameCache::instance().addFrame("whole", sheet, {0, 0, 10, 10}));
}

TEST(SpriteFrames, RemovingASheetForgetsOnlyItsFrames) {
    PictureFolder pictures;
    pictures.add("a.png", 8, 8);
    auto texture = TextureCache::instance().load("a.png");
    auto& frames = FrameCache::instance();
    frames.addFrame("a1", texture, {0, 0, 4, 4}, "Loading/Plist.plist");
    frames.addFrame("a2", texture, {4, 4, 4, 4}, "Loading/Plist.plist");
    frames.addFrame("b1", texture, {0, 4, 4, 4}, "Other/Sheet.plist");
    // Registered without a sheet name, so removing a named sheet must leave it alone.
    frames.addFrame("loose", texture, {4, 0, 4, 4});
    auto shown = Sprite::createWithFrameName("a1");
    frames.removeFramesOfSheet("Loading/Plist.plist");
    EXPECT_FALSE(frames.find("a1").has_value());
    EXPECT_FALSE(frames.find("a2").has_value());
    EXPECT_TRUE(frames.find("b1").has_value());
    EXPECT_TRUE(frames.find("loose").has_value());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTexture(), texture) << "a sprite keeps the picture of its frame";
}

TEST(SpriteFrames, SheetsLoadThroughTheRegisteredReader) {
    PictureFolder pictures;
    pictures.add("s.png", 4, 4);
    auto& frames = FrameCache::instance();
    // The scene loader installs the real reader at start-up; put it back whatever happens.
    struct Restore {
        // Saved here, before the first replacement below. The destructor also runs when a failed
        // assertion returns early, and it matters: the reader set below refers to a local vector
        // and must not stay installed after the test.
        FrameCache::SheetLoader saved = FrameCache::instance().getSheetLoader();
        ~Restore() { FrameCache::instance().setSheetLoader(saved); }
    } restore;
    frames.setSheetLoader({});
    {
        LogCapture logs;
        EXPECT_FALSE(frames.addSheet("any.plist"));
        EXPECT_EQ(logs.size(), 1u) << "no reader registered";
    }
    std::vector<std::string> asked;
    frames.setSheetLoader([&](const std::string& path, FrameCache& cache) {
        asked.push_back(path);
        if (path != "good.plist") return false;
        return cache.addFrame("f", TextureCache::instance().load("s.png"), {0, 0, 2, 2}, path);
    });
    EXPECT_TRUE(frames.addSheet("good.plist"));
    EXPECT_FALSE(frames.addSheet("bad.plist"));
    // The path "any.plist" is absent because it was asked for before this reader was set.
    EXPECT_EQ(asked, (std::vector<std::string>{"good.plist", "bad.plist"}));
    EXPECT_TRUE(frames.find("f").has_value());
}

}  // namespace
}  // namespace engine
