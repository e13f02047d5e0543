/*
 * Checks that sheets of named frames are read into the shared FrameCache and that sprites and
 * scene files can use those frames. The fixture writes one picture and one valid sheet that cuts
 * two frames from it. Tests then add the sheet directly, let a scene file ask for it, or write a
 * bad sheet in its place to see that no frame is added and one log line tells why.
 */
#include "engine/scene/frame_sheet.h"

#include <gtest/gtest.h>

#include "engine/node/sprite.h"
#include "engine/render/frame_cache.h"
#include "engine/scene/scene_file.h"
#include "tests/engine/scene/scene_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using scenetest::ResourceFolder;
using scenetest::sceneWithRoot;
using testing_support::LogCapture;

// Puts `frames` into the text as raw JSON, so a test can pass a wrong type or shape as easily as a
// valid object. `texture` goes between quotes and must not need escaping.
std::string sheet(const std::string& frames, const std::string& texture = "Loading/sheet.png") {
    return R"({"format": "cakeparade-frames", "version": 1, "texture": ")" + texture +
           R"(", "frames": )" + frames + "}";
}

// Gives each test a resource folder of its own, with FrameSheet::install() called before any sheet
// is added.
class FrameSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameSheet::install();
        res.picture("Loading/sheet.png", 128, 64);
        // Both frames fit the 128 x 64 picture. Zhi2.png touches its right and bottom edges
        // exactly, 64 + 64 = 128 and 16 + 48 = 64, so a rectangle that ends on the border must be
        // accepted.
        res.write("Loading/Plist.plist",
                  sheet(R"({"Zhi1.png": [0, 0, 64, 48], "Zhi2.png": [64, 16, 64, 48]})"));
    }
    ResourceFolder res;
};

TEST_F(FrameSheetTest, SheetFramesGoIntoTheFrameCacheAndLeaveWithTheirSheet) {
    auto& cache = FrameCache::instance();
    // Uses the same picture but another sheet name, so removal has to go by sheet and not by
    // texture.
    cache.addFrame("other.png", TextureCache::instance().load("Loading/sheet.png"),
                   Rect(0, 0, 1, 1), "Other.plist");
    ASSERT_TRUE(cache.addSheet("Loading/Plist.plist"));
    auto frame = cache.find("Zhi2.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->rect, Rect(64, 16, 64, 48));
    ASSERT_NE(frame->texture, nullptr);
    EXPECT_EQ(frame->texture->getWidth(), 128);

    auto sprite = Sprite::createWithFrameName("Zhi1.png");
    ASSERT_NE(sprite, nullptr);
    // The size comes from the frame's rectangle, not from the 128 x 64 picture.
    EXPECT_EQ(sprite->getContentSize(), Size(64, 48));

    cache.removeFramesOfSheet("Loading/Plist.plist");
    EXPECT_FALSE(cache.find("Zhi1.png"));
    EXPECT_FALSE(cache.find("Zhi2.png"));
    EXPECT_TRUE(cache.find("other.png"));
}

TEST_F(FrameSheetTest, SceneSpritesNameFramesAndLoadTheirSheetWhenAsked) {
    // Only the first sprite names the sheet. The second finds its frame because the sheet is
    // already in the cache by then, so the order of the two children matters.
    res.write("Loading/LoadingLayer.csb", sceneWithRoot(R"({"children": [
        {"kind": "Sprite", "name": "paper", "frame": "Zhi2.png", "sheet": "Loading/Plist.plist"},
        {"kind": "Sprite", "name": "again", "frame": "Zhi1.png"}]})"));
    LogCapture logs;
    auto root = SceneFile::load("Loading/LoadingLayer.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(logs.empty()) << logs.joined();
    auto paper = root->find<Sprite>("paper");
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->getTextureRect(), Rect(64, 16, 64, 48));
    EXPECT_EQ(paper->getContentSize(), Size(64, 48));
    EXPECT_EQ(root->find<Sprite>("again")->getContentSize(), Size(64, 48));
}

TEST_F(FrameSheetTest, ABadSheetAddsNoFrameAndLogsOneLine) {
    struct Case {
        const char* label;
        std::string text;
        const char* problem;
    };
    // In the "rectangle outside" case b.png reaches 100 + 64 = 164 in a picture 128 wide, while
    // a.png beside it is valid. The check for a.png below therefore shows that a sheet with one
    // bad frame adds none at all.
    const Case cases[] = {
        {"not JSON", "{\"format\": ", "not valid JSON"},
        {"scene file instead", sceneWithRoot("{}"), "format"},
        {"missing picture", sheet(R"({"a.png": [0, 0, 1, 1]})", "Loading/none.png"),
         "texture: picture \"Loading/none.png\" not found"},
        {"rectangle outside the picture",
         sheet(R"({"a.png": [0, 0, 1, 1], "b.png": [100, 0, 64, 10]})"),
         "frames.b.png: rectangle outside"},
        {"empty rectangle", sheet(R"({"a.png": [0, 0, 0, 10]})"), "frames.a.png[2]"},
        {"rectangle of three", sheet(R"({"a.png": [0, 0, 10]})"), "expected [x, y, w, h]"},
        {"frames not an object", sheet(R"([[0, 0, 1, 1]])"), "frames: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        res.write("Loading/Bad.plist", c.text);
        LogCapture logs;
        EXPECT_FALSE(FrameCache::instance().addSheet("Loading/Bad.plist"));
        EXPECT_FALSE(FrameCache::instance().find("a.png"));
        ASSERT_EQ(logs.size(), 1u) << logs.joined();
        // The line must name the sheet first and then the place of the problem inside it.
        EXPECT_TRUE(logs.contains("Loading/Bad.plist: ")) << logs.joined();
        EXPECT_TRUE(logs.contains(c.problem)) << logs.joined();
    }
}

}  // namespace
}  // namespace engine
