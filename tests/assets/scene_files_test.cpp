// The built scene files, read by the engine's own loader: each loads whole, finds every picture it
// names, and offers the nodes the game looks up with the kinds the game uses them as.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/node/node.h"
#include "engine/node/sprite.h"
#include "engine/render/frame_cache.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/timeline.h"
#include "engine/storage/files.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;

// Loads the built scene files with the engine's loader and checks their content against what the
// game relies on. The fixture points the file search at the built resources and captures the log,
// since a file can load and still report a problem there. Tests that check the log take its lines
// after each step, which also empties it, so a message is counted against the file that caused it.
// The later tests check node kinds, positions and sizes that the game's code depends on.
class BuiltSceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The search path is set before each test, so the relative names below resolve inside the
        // built resources. Clearing the log afterwards drops whatever was logged before the test's
        // own work.
        engine::Files::instance().setSearchPaths({CAKEPARADE_ASSET_RES_DIR});
        logged_.clear();
    }

    /// The log lines since the last call, as "tag: message".
    std::vector<std::string> takeLog() {
        std::vector<std::string> lines = logged_.texts();
        logged_.clear();
        return lines;
    }

    static std::vector<std::string> filesWithExtension(const std::string& ext) {
        std::vector<std::string> found;
        const fs::path root(CAKEPARADE_ASSET_RES_DIR);
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && entry.path().extension() == ext) {
                // Paths are made relative to the search folder and given forward slashes, the form
                // in which the loader is asked for files on every platform.
                found.push_back(fs::relative(entry.path(), root).generic_string());
            }
        }
        return found;
    }

    testing_support::LogCapture logged_;
};

TEST_F(BuiltSceneFiles, EveryFileLoadsWholeWithEveryPicture) {
    const auto files = filesWithExtension(".csb");
    // Without this check an empty folder would let the loop below pass without testing anything.
    ASSERT_FALSE(files.empty()) << "no scene files in " << CAKEPARADE_ASSET_RES_DIR;
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        // EXPECT rather than ASSERT lets the loop go on, so one run reports all the broken files.
        EXPECT_NE(engine::SceneFile::load(file), nullptr);
        EXPECT_EQ(takeLog(), std::vector<std::string>{});
    }
}

TEST_F(BuiltSceneFiles, AnimatedFilesOfferTheirTimelines) {
    for (const char* file : {"Loading/Box.csb", "Node/figure.csb"}) {
        SCOPED_TRACE(file);
        EXPECT_NE(engine::SceneFile::loadTimeline(file), nullptr);
        EXPECT_EQ(takeLog(), std::vector<std::string>{});
    }
}

TEST_F(BuiltSceneFiles, SplashSheetRegistersTheBoxParts) {
    auto& cache = engine::FrameCache::instance();
    // The frame checks mean nothing without the sheet, so a failure ends the test here.
    ASSERT_TRUE(cache.addSheet("Loading/Plist.plist"));
    for (const char* frame : {"box_back.png", "box_front.png", "box_lid.png", "sparkle.png"}) {
        EXPECT_TRUE(cache.find(frame).has_value()) << frame;
    }
    // The cache is a shared instance, so the sheet is taken out again to keep its frames from
    // reaching other tests. The look-up that follows uses one frame as a sample to show that the
    // removal worked.
    cache.removeFramesOfSheet("Loading/Plist.plist");
    EXPECT_FALSE(cache.find("box_lid.png").has_value());
    // Covers the whole sequence, including the look-up of the removed frame, which must fail
    // without a message.
    EXPECT_EQ(takeLog(), std::vector<std::string>{});
}

TEST_F(BuiltSceneFiles, LookedUpNodesHaveTheKindTheGameUses) {
    // Any is for nodes that only have to exist; the other kinds also fix the class the look-up
    // asks for.
    enum class Kind { Any, Sprite, Button, ImageView, AtlasLabel };
    struct Case {
        const char* file;
        const char* path;
        Kind kind;
    };
    // Paths run from the file's root through the names of the children. A renamed node or a
    // changed kind breaks the game's look-ups: kit::wireButton uses the button it finds without a
    // check, and SwitchSprite leaves the picture unchanged if "switch" or "text" is not found as a
    // sprite.
    const Case cases[] = {
        {"Loading/LoadingLayer.csb", "Box/OuterBoxNode", Kind::Any},
        {"Loading/LoadingLayer.csb", "Box/Pebble", Kind::Sprite},
        {"Layer/EntranceInterface.csb", "title", Kind::Sprite},
        {"Layer/EntranceInterface.csb", "btnNode/soundBtn/switch", Kind::Sprite},
        {"Layer/EntranceInterface.csb", "btnNode/conversionBtn/text", Kind::Sprite},
        {"Scene/MainInterface.csb", "bg/goldCoins/money", Kind::AtlasLabel},
        {"Scene/MainInterface.csb", "albumBtn/spr/reloadAlbum", Kind::Button},
        {"Scene/MainInterface.csb", "node_custom/img_4", Kind::ImageView},
        {"Layer/PassingAnimation.csb", "bg/figure/eye_copy", Kind::Sprite},
        {"Layer/PassingAnimation.csb", "bg/img_3/3", Kind::Any},
        {"Layer/Album.csb", "bg_2/imgSpr", Kind::Sprite},
        {"Layer/Album.csb", "bg/existNum", Kind::AtlasLabel},
        {"Layer/Album.csb", "btnNode/deleteBtn", Kind::Button},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.path);
        auto root = engine::SceneFile::load(c.file);
        // The root is used right below, so a file that does not load ends the test, and the
        // remaining cases are not tried.
        ASSERT_NE(root, nullptr);
        // The class is a template argument of find, fixed at compile time, so each kind needs its
        // own call.
        switch (c.kind) {
            case Kind::Any:
                EXPECT_TRUE(root->find<engine::Node>(c.path));
                break;
            case Kind::Sprite:
                EXPECT_TRUE(root->find<engine::Sprite>(c.path));
                break;
            case Kind::Button:
                EXPECT_TRUE(root->find<engine::ui::Button>(c.path));
                break;
            case Kind::ImageView:
                EXPECT_TRUE(root->find<engine::ui::ImageView>(c.path));
                break;
            case Kind::AtlasLabel:
                EXPECT_TRUE(root->find<engine::ui::AtlasLabel>(c.path));
                break;
        }
    }
}

TEST_F(BuiltSceneFiles, HubCardsAndAlbumMaskAreLaidOutForTouches) {
    auto hub = engine::SceneFile::load("Scene/MainInterface.csb");
    ASSERT_NE(hub, nullptr);
    auto custom = hub->find<engine::Node>("node_custom");
    ASSERT_TRUE(custom);
    // Card boxes in the container's space are compared with touches in scene space.
    for (const engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{1234, 567}}) {
        // Two points are needed: the origin shows a shift, but a container scaled by 2 would still
        // map it to itself, and only the second point would reveal that.
        EXPECT_EQ(custom->nodeToWorld(p), p);
    }
    auto centre = hub->find<engine::ui::ImageView>("node_custom/img_2");
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->getTag(), 2);
    const engine::Rect box = centre->worldBoundingBox();
    // The centre is the left edge plus half the width: a card 400 wide has to start at 760 to give
    // 960, the middle of a canvas 1920 wide.
    EXPECT_FLOAT_EQ(box.origin.x + box.size.width / 2, 960.f);
    EXPECT_FLOAT_EQ(box.origin.y + box.size.height / 2, 470.f);

    auto album = engine::SceneFile::load("Layer/Album.csb");
    ASSERT_NE(album, nullptr);
    auto mask = album->find<engine::ui::ImageView>("mask");
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->isTouchEnabled());
    // The size on screen is the content size times the scale, so a picture 192 wide scaled by 10
    // just covers the width. A larger mask passes too.
    EXPECT_GE(mask->getContentSize().width * mask->getScaleX(), 1920.f);
    EXPECT_GE(mask->getContentSize().height * mask->getScaleY(), 1080.f);
    // The shown picture flies off from the middle of the page when it is deleted.
    auto page = album->find<engine::Node>("bg_2");
    auto picture = album->find<engine::Sprite>("bg_2/imgSpr");
    ASSERT_TRUE(page && picture);
    // The picture's position is in the space of its parent, so the page has to convert it, not the
    // picture.
    EXPECT_EQ(page->nodeToWorld(picture->getPosition()), (engine::Vec2{960, 548}));
}

}  // namespace
