/*
 * Dresses a small figure and lets it blink, checking its pictures, places and back layer, and the
 * frames at which blinks begin. The fixture writes the pictures and the figure's file, loads the
 * figure and puts it into a running scene. Dressing acts on the figure's children directly, with
 * the item number given by the caller or read from the store. Blinking has two parts: a cycle
 * started on the scene, and a blink that runs as an action on the figure. Stopping the figure's
 * actions therefore cuts a blink short but leaves the cycle going.
 */
#include "services/figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/node/sprite.h"
#include "engine/scene/scene_file.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "tests/game/game_test.h"

namespace {

using engine::Vec2;

// The figure as the scene files embed it. Its blink hides "eye" from frame 0 to frame 5.
constexpr const char* kFigureFile = R"({
  "format": "cakeparade-scene", "version": 1,
  "root": { "name": "figure", "children": [
    { "kind": "Sprite", "name": "cloth_shadow", "picture": "Image/Reload/3/b_1.png" },
    { "kind": "Sprite", "name": "cloth", "picture": "Image/Reload/3/a_1.png" },
    { "kind": "Sprite", "name": "hair", "picture": "Image/Reload/2/hair_1.png" },
    { "kind": "Sprite", "name": "headwear", "picture": "Image/Reload/1/headwear_1.png" },
    { "kind": "Node", "name": "eye" },
    { "kind": "Node", "name": "eye_copy", "visible": false },
    { "kind": "Node", "name": "dt" },
    { "kind": "Node", "name": "blow", "visible": false }
  ] },
  "timeline": { "duration": 12, "tracks": [
    { "node": "eye", "property": "visible",
      "keys": [ { "frame": 0, "value": false }, { "frame": 6, "value": true } ] } ] }
})";

// The scene owns the figure, while figure_ is only a handle that turns false when the figure is
// destroyed. The tests depend on that to see it go with its scene.
class Figure : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Items are numbered 1 to 8 in the three families, and garments have a back picture
        // besides, so any accepted number finds its file.
        for (int n = 1; n <= 8; ++n) {
            writePicture(numbered("Image/Reload/1/headwear_", n, ".png"), {8, 8});
            writePicture(numbered("Image/Reload/2/hair_", n, ".png"), {8, 8});
            writePicture(numbered("Image/Reload/3/a_", n, ".png"), {8, 8});
            writePicture(numbered("Image/Reload/3/b_", n, ".png"), {8, 8});
        }
        // The file is used twice: here for the figure itself, and again by the blink, which reads
        // its timeline from it.
        writeResource("Node/figure.csb", kFigureFile);
        scene_ = engine::Scene::create();
        auto figure = engine::SceneFile::load("Node/figure.csb");
        ASSERT_TRUE(figure);
        figure_ = figure;
        scene_->addChild(figure);
        runScene(scene_);
    }

    engine::Sprite& child(const char* name) {
        auto* sprite = dynamic_cast<engine::Sprite*>(figure_->getChildByName(name));
        EXPECT_TRUE(sprite) << name;
        // EXPECT_TRUE marks the failure but lets the test run on, so a missing child still needs a
        // sprite to refer to. The fixture owns that one, which keeps the reference valid after the
        // return.
        return sprite ? *sprite : *fallback_;
    }
    std::string pictureOf(const char* name) {
        auto& sprite = child(name);
        return sprite.getTexture() ? sprite.getTexture()->getPath() : "";
    }
    bool eyeShown() { return figure_->getChildByName("eye")->isVisible(); }

    std::shared_ptr<engine::Scene> scene_;
    engine::Ref<engine::Node> figure_;

private:
    std::shared_ptr<engine::Sprite> fallback_ = engine::Sprite::create();
};

TEST_F(Figure, GarmentsSetTheirFrontPictureBackLayerAndPlace) {
    struct Case {
        int n;
        bool backLayer;
        Vec2 position;
    };
    // In this order, so that each garment follows another: 2 to 3 hides the back layer that 2
    // showed, 5 to 6 puts the garment back in its usual place.
    const Case cases[] = {
        {1, true, {0, 0}},      {2, true, {0, 0}}, {3, false, {0, 0}}, {4, true, {0, 0}},
        {5, false, {-7, -165}}, {6, true, {0, 0}}, {7, false, {0, 0}}, {8, true, {0, 0}},
    };
    // A garment without a back layer hides the node but leaves its picture alone. After garment 3
    // the layer therefore still holds b_2, and this keeps track of the last picture it was given.
    std::string lastBack = pictureOf("cloth_shadow");
    for (const Case& c : cases) {
        SCOPED_TRACE("garment " + std::to_string(c.n));
        applyDressPart(*figure_, DressFamily::cloth, c.n);
        EXPECT_EQ(pictureOf("cloth"), numbered("Image/Reload/3/a_", c.n, ".png"));
        EXPECT_EQ(child("cloth").getPosition(), c.position);
        EXPECT_EQ(child("cloth_shadow").isVisible(), c.backLayer);
        if (c.backLayer) lastBack = numbered("Image/Reload/3/b_", c.n, ".png");
        EXPECT_EQ(pictureOf("cloth_shadow"), lastBack);
    }
}

TEST_F(Figure, HeadwearAndHairSitWhereTheirItemBelongs) {
    struct Case {
        int n;
        Vec2 headwear;
        Vec2 hair;
    };
    const Case cases[] = {
        {1, {-21, 350}, {-8, 166}},    {2, {0, 315}, {-7, 198}},
        {3, {100, 360}, {-10, 204}},   {4, {100, 345}, {-2, 237}},
        {5, {83, 378}, {-2, 237}},     {6, {83, 378}, {-11.65f, 240}},
        {7, {0, 350}, {-11.65f, 220}}, {8, {0, 350}, {-11.65f, 237}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.n));
        // Both parts are applied in the same round, so one moving the other would show: item 4
        // puts the headwear at (100, 345) and the hair at (-2, 237).
        applyDressPart(*figure_, DressFamily::headwear, c.n);
        applyDressPart(*figure_, DressFamily::hair, c.n);
        EXPECT_EQ(pictureOf("headwear"), numbered("Image/Reload/1/headwear_", c.n, ".png"));
        EXPECT_EQ(child("headwear").getPosition(), c.headwear);
        EXPECT_EQ(pictureOf("hair"), numbered("Image/Reload/2/hair_", c.n, ".png"));
        EXPECT_EQ(child("hair").getPosition(), c.hair);
    }
}

TEST_F(Figure, ItemsOutsideOneToEightChangeNothingAndAreLogged) {
    // Items other than the file's own, so that falling back to item 1 would be noticed as well as
    // taking a wrong one.
    applyDressPart(*figure_, DressFamily::cloth, 2);
    applyDressPart(*figure_, DressFamily::headwear, 4);
    logged().clear();
    expectLogLine("figure: dress item");
    for (int n : {0, 9, -1, 1000}) {
        for (DressFamily family : {DressFamily::headwear, DressFamily::hair, DressFamily::cloth}) {
            applyDressPart(*figure_, family, n);
        }
    }
    // Four numbers in three families make twelve refusals, with one line for each.
    EXPECT_EQ(logged().tagged("figure").size(), 12u);
    EXPECT_EQ(pictureOf("cloth"), "Image/Reload/3/a_2.png");
    EXPECT_TRUE(child("cloth_shadow").isVisible());
    EXPECT_EQ(pictureOf("headwear"), "Image/Reload/1/headwear_4.png");
    EXPECT_EQ(child("headwear").getPosition(), (Vec2{100, 345}));
    EXPECT_EQ(pictureOf("hair"), "Image/Reload/2/hair_1.png");
}

TEST_F(Figure, TheWornDressComesFromTheStore) {
    // Three different numbers, so that reading one part's key for another would give a wrong
    // picture.
    store().setInt(keys::currentHeadwearId, 6);
    store().setInt(keys::currentHairId, 7);
    store().setInt(keys::currentClothId, 5);
    applyWornDress(*figure_);
    EXPECT_EQ(pictureOf("headwear"), "Image/Reload/1/headwear_6.png");
    EXPECT_EQ(pictureOf("hair"), "Image/Reload/2/hair_7.png");
    EXPECT_EQ(child("hair").getPosition(), (Vec2{-11.65f, 220}));
    EXPECT_EQ(pictureOf("cloth"), "Image/Reload/3/a_5.png");
    EXPECT_FALSE(child("cloth_shadow").isVisible());
}

TEST_F(Figure, AFigureWithoutABackLayerStillGetsItsGarment) {
    // Garment 5 normally hides the back layer. With no such node to hide, the front picture and
    // the place must still be set.
    figure_->removeChildByName("cloth_shadow");
    frames(1);
    applyDressPart(*figure_, DressFamily::cloth, 5);
    EXPECT_EQ(pictureOf("cloth"), "Image/Reload/3/a_5.png");
    EXPECT_EQ(child("cloth").getPosition(), (Vec2{-7, -165}));
}

/// A blink is a timeline running on the figure; it ends by itself after 12 frames.
struct BlinkWatch {
    std::vector<int> starts;  // frames, counted from the first call, at which a blink began
    // Runs parallel to starts, one entry for each blink.
    std::vector<bool> eyeShownAtStart;
    std::vector<bool> eyeShown;  // after each frame; [0] before the first
};

class Blinking : public Figure {
protected:
    // Takes any action on the figure for a blink, so a test using this must not run other actions
    // on it.
    bool blinking() { return figure_->runningActionCount() > 0; }
    /// Runs `frames` frames and notes when blinks begin; `atFrame` runs after each frame.
    BlinkWatch watch(int frames, const std::function<void(int)>& atFrame = {}) {
        BlinkWatch w;
        // The loop notices only a change from resting to blinking, so a blink already running at
        // the call is noted beforehand as starting at frame 0.
        bool was = blinking();
        w.eyeShown.push_back(eyeShown());
        if (was) {
            w.starts.push_back(0);
            w.eyeShownAtStart.push_back(eyeShown());
        }
        for (int f = 1; f <= frames; ++f) {
            // The parameter hides the fixture's method of the same name, hence the this.
            this->frames(1);
            const bool now = blinking();
            if (now && !was) {
                w.starts.push_back(f);
                w.eyeShownAtStart.push_back(eyeShown());
            }
            was = now;
            // Runs before the eyes are noted, so the entry for this frame already shows what the
            // callback changed.
            if (atFrame) atFrame(f);
            w.eyeShown.push_back(eyeShown());
        }
        return w;
    }
    static std::set<int> gapsOf(const BlinkWatch& w) {
        std::set<int> gaps;
        for (std::size_t i = 1; i < w.starts.size(); ++i) {
            // Measured from start to start, so the 12 frames of the blink are part of the 180 or
            // 240, which are 3 or 4 seconds.
            const int gap = w.starts[i] - w.starts[i - 1];
            EXPECT_TRUE(gap == 180 || gap == 240)
                << "blink " << i << " began " << gap << " frames after the one before";
            gaps.insert(gap);
        }
        return gaps;
    }
};

TEST_F(Blinking, BlinksBeginThreeOrFourWholeSecondsApartTheFirstAtOnce) {
    figureNictation(*scene_, figure_);
    const BlinkWatch w = watch(60 * 60);
    // Even if every wait were the long one, 3600 frames would hold starts at 0, 240, 480 and so
    // on, fifteen of them by frame 3360.
    ASSERT_GE(w.starts.size(), 15u);
    EXPECT_EQ(w.starts.front(), 0) << "the first blink plays as soon as the cycle starts";
    for (bool shown : w.eyeShownAtStart) EXPECT_FALSE(shown) << "a blink closes the eyes at once";
    EXPECT_EQ(gapsOf(w), (std::set<int>{180, 240})) << "both waits come up";
}

TEST_F(Blinking, StoppingTheFiguresActionsCutsOneBlinkShortButNotTheCycle) {
    figureNictation(*scene_, figure_);
    int stoppedAt = 0;
    // Frames up to 100 are passed over because the first blink falls there; the second begins at
    // frame 180 at the earliest. Once stoppedAt is set, later blinks are left to play out.
    const BlinkWatch w = watch(20 * 60, [&](int f) {
        // Two frames into the second blink, as the photograph does it.
        if (stoppedAt == 0 && f > 100 && blinking() && !eyeShown()) {
            figure_->stopAllActions();
            stoppedAt = f;
        }
    });
    ASSERT_NE(stoppedAt, 0);
    ASSERT_GE(w.starts.size(), 5u);
    // Called for its checks alone: the waits must keep their length across the blink that was cut
    // short.
    gapsOf(w);
    // The cut-short blink leaves the eyes closed until the next blink opens them again.
    const auto next = std::find_if(w.starts.begin(), w.starts.end(),
                                   [&](int start) { return start > stoppedAt; });
    ASSERT_NE(next, w.starts.end());
    // The next blink also begins with closed eyes and opens them at its frame 6. If it starts at
    // frame 420, they stay closed through 425 and are open at 426.
    for (int f = stoppedAt; f < *next + 6; ++f) EXPECT_FALSE(w.eyeShown[f]) << "frame " << f;
    EXPECT_TRUE(w.eyeShown[*next + 6]);
}

TEST_F(Figure, TheCycleEndsWithItsScene) {
    figureNictation(*scene_, figure_);
    seconds(5);
    std::weak_ptr<engine::Scene> old = scene_;
    // The fixture's own share has to go, or it would keep the old scene alive after the
    // replacement.
    scene_.reset();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    logged().clear();
    // Longer than two of the longest waits, so a cycle that had outlived its scene would have come
    // round again.
    seconds(10);
    EXPECT_TRUE(old.expired());
    EXPECT_FALSE(figure_);
    EXPECT_EQ(logged().size(), 0u);
}

TEST_F(Figure, NoFigureOrNoBlinkEndsTheCycleWithOneLogLine) {
    struct Case {
        const char* what;
        bool figureGone;
        const char* logs;  // the one line the case logs
    };
    // The file goes first, while the figure is still there.
    for (const Case c : {Case{"blink file missing", false, "Node/figure.csb: file not found"},
                         Case{"figure removed", true, "figure: no figure to blink"}}) {
        SCOPED_TRACE(c.what);
        const auto expected = allowLogLines(c.logs);
        if (c.figureGone) {
            // The blink file is already gone from the round before, yet the line expected is the
            // one about the figure, so the figure has to be checked before the file is read.
            figure_->removeFromParent();
        } else {
            std::filesystem::remove(useOwnResources() + "Node/figure.csb");
        }
        frames(1);
        logged().clear();
        figureNictation(*scene_, figure_);
        // Time for at least five waits, so a cycle that went on trying would log more than once.
        seconds(20);
        EXPECT_EQ(logged().size(), 1u);
        EXPECT_EQ(logged().count(c.logs), 1u) << logged().joined();
        // The cycle must leave the scene altogether, not stay on it waiting for a blink that
        // cannot come.
        EXPECT_EQ(scene_->runningActionCount(), 0u);
    }
}

}  // namespace
