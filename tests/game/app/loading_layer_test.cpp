/*
 * Plays the splash scene on a simulated 60-frames-a-second clock and checks what it shows, plays
 * and leaves behind. The fixture's SetUp writes a small layout and timeline. A test that needs
 * other files or expected log lines arranges them before runSplash, which resets the counters and
 * starts the scene. runTo then steps to an absolute time since that start, so its times must rise
 * within a run. The sounds and the peak piece count are gathered only during those steps.
 */
#include "app/loading_layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/node/sprite.h"
#include "engine/render/frame_cache.h"
#include "engine/render/texture_cache.h"
#include "tests/game/app/splash_test_support.h"

namespace {

using engine::Vec2;

using Splash = SplashRun<SplashFiles>;

TEST_F(Splash, StartsWithTheBoxSoundAndTheLayoutStretchedOverTheScreen) {
    runSplash();
    // Read directly, because heardAt knows only the sounds noted while runTo steps, and no frame
    // has been stepped yet. The jingles are preloaded in the reverse of the order they are played
    // in later.
    const auto calls = sounds();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op + " " + calls[0].path, "preload Loading/sound/jinglewick.mp3");
    EXPECT_EQ(calls[1].op + " " + calls[1].path, "preload Loading/sound/pebble wick.mp3");
    EXPECT_EQ(calls[2].op + " " + calls[2].path, "effect Loading/sound/gb.mp3");
    EXPECT_FALSE(calls[2].loop);
    EXPECT_FLOAT_EQ(calls[2].pitch, 1.f);
    EXPECT_FLOAT_EQ(calls[2].pan, 0.f);
    EXPECT_FLOAT_EQ(calls[2].gain, 1.f);
    engine::Node* root = findNode("root");
    ASSERT_TRUE(root);
    // The layout's root is 1136 by 640, and each axis is stretched on its own: about 1.690 across
    // and 1.6875 up.
    EXPECT_FLOAT_EQ(root->getScaleX(), 1920.f / 1136);
    EXPECT_FLOAT_EQ(root->getScaleY(), 1080.f / 640);
}

TEST_F(Splash, TheEventFrameBringsTheLogoTheJinglesAndFourBurstsOfPaper) {
    struct Case {
        const char* shape;
        engine::Size visible;
        Vec2 rootScale;
        float drop;
    };
    // In portrait the divisors swap: the width is divided by 640 and the height by 1136, although
    // the root itself stays 1136 by 640. The logo's drop also depends on the shape.
    const Case cases[] = {
        {"landscape", {1920, 1080}, {1920.f / 1136, 1080.f / 640}, 30},
        {"portrait", {1080, 1920}, {1080.f / 640, 1920.f / 1136}, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        runSplash(c.visible);
        engine::Node* root = findNode("root");
        ASSERT_TRUE(root);
        EXPECT_FLOAT_EQ(root->getScaleX(), c.rootScale.x);
        EXPECT_FLOAT_EQ(root->getScaleY(), c.rootScale.y);
        engine::Ref<engine::Node> pebble(findNode("Box/Pebble"));
        const float startY = pebble->getPositionY();

        // Rounds to frame 27, three frames short of the event.
        runTo(0.45);
        EXPECT_FLOAT_EQ(pebble->getPositionY(), startY) << "before the event";
        EXPECT_EQ(findNode("Box/OuterBoxNode")->getChildrenCount(), 0u);
        runTo(0.55);  // the event is at frame 30, 0.5 s in
        EXPECT_FLOAT_EQ(pebble->getPositionY(), startY - c.drop);
        // The logo is due at frame 30 + 102 = 132, so these two checks look at frames 129 and 135,
        // three to either side.
        runTo(0.5 + 1.65);
        EXPECT_FALSE(pebble->isVisible());
        runTo(0.5 + 1.75);
        EXPECT_TRUE(pebble->isVisible()) << "shown 1.7 s after the event";
        // Frame 354, just before the splash ends at frame 360 and takes its nodes with it.
        runTo(5.9);
        // A peak equal to the total means that pieces of all four bursts are in the box at once.
        EXPECT_EQ(peakPieces_, 80u) << "four bursts of twenty";
        EXPECT_EQ(findNode("Box/OuterBoxNode")->getChildrenCount(), 0u) << "every piece landed";
        const auto first = heardAt(kJingleFirst);
        const auto second = heardAt(kJingleSecond);
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        EXPECT_EQ(first[0], 30 + 108) << "1.8 s after the event";
        EXPECT_EQ(second[0], 30 + 108 + 72) << "1.2 s after the first jingle";
        EXPECT_GT(pebble->runningActionCount(), 0u) << "the logo wobbles for good";
    }
}

TEST_F(Splash, PaperPiecesStartInTheBoxWithTheirLook) {
    runSplash();
    // Frame 36, six after the event: late enough for the first twenty pieces, too early for the
    // next burst.
    runTo(0.5 + 0.1);  // the first burst
    engine::Node* outer = findNode("Box/OuterBoxNode");
    ASSERT_TRUE(outer);
    ASSERT_EQ(outer->getChildrenCount(), 20u);
    int tinted = 0;
    for (const auto& piece : outer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(piece.get());
        ASSERT_TRUE(sprite);
        const std::string picture = sprite->getTexture()->getPath();
        EXPECT_TRUE(picture == "Loading/Zhi1.png" || picture == "Loading/Zhi2.png" ||
                    picture == "Loading/Zhi3.png" || picture == "Loading/Zhi4.png")
            << picture;
        EXPECT_GE(sprite->getScale(), 0.4f);
        EXPECT_LE(sprite->getScale(), 0.8f);
        const engine::Color3B tint = sprite->getColor();
        // Untinted pieces stay white and must be skipped, since their blue of 255 would break the
        // upper bound of 219.
        if (tint != engine::Color3B::kWhite) {
            ++tinted;
            EXPECT_GE(tint.r, 120);
            EXPECT_GE(tint.g, 120);
            EXPECT_GE(tint.b, 120);
            EXPECT_LE(tint.b, 219);
        }
        EXPECT_EQ(sprite->runningActionCount(), 2u);
    }
    // The tint is a matter of chance: about 18 of 20 are expected, and the low bound leaves room
    // for an unlucky draw.
    EXPECT_GT(tinted, 10) << "nine pieces in ten are tinted";
}

TEST_F(Splash, ASecondEventBurstsAgainButPlaysTheJinglesOnce) {
    // The event named "124" must be ignored; if it counted, a third run of 80 pieces would be
    // released.
    writeSplash(R"([ { "frame": 30, "name": "123" }, { "frame": 60, "name": "123" },
                     { "frame": 45, "name": "124" } ])",
                90);
    runSplash();
    runTo(5.9);
    EXPECT_EQ(peakPieces_, 160u) << "two runs of four bursts";
    EXPECT_EQ(heardAt(kJingleFirst).size(), 1u);
    EXPECT_EQ(heardAt(kJingleSecond).size(), 1u);
}

TEST_F(Splash, EndsAfterSixSecondsWhateverStillRuns) {
    // The event comes late, so bursts, the logo and the jingles are all still pending at 6 s.
    writeSplash(R"([ { "frame": 340, "name": "123" } ])", 900);
    expectTheTitleWithoutItsFile();
    runSplash();
    // Frame 359, the last one on which the splash may still run.
    runTo(6.0 - 1.0 / 60);
    EXPECT_TRUE(splashRuns());
    runTo(6.0);
    EXPECT_FALSE(splashRuns());
    EXPECT_EQ(heardAt("music Music/bgm_home.mp3").size(), 1u) << "the title scene follows";
    // The first jingle would be due at frame 340 + 108 = 448. Running on to frame 600 shows that
    // it was dropped, not merely late.
    runTo(10);
    EXPECT_TRUE(heardAt(kJingleFirst).empty());
    // The fixture never clears this reference, so it turns empty only because the scene was
    // destroyed; it does not keep the splash alive.
    EXPECT_FALSE(splash_) << "the splash is gone";
}

TEST_F(Splash, LeavingForgetsTheFramesOfItsSheet) {
    writePicture("Loading/sheet.png", {16, 16});
    auto texture = engine::TextureCache::instance().load("Loading/sheet.png");
    ASSERT_TRUE(texture);
    engine::FrameCache& frames = engine::FrameCache::instance();
    // Both frames share one texture, so only the sheet name can decide which of them is forgotten.
    frames.addFrame("splashPiece.png", texture, {0, 0, 8, 8}, "Loading/Plist.plist");
    frames.addFrame("otherPiece.png", texture, {8, 8, 8, 8}, "Other/Plist.plist");
    expectTheTitleWithoutItsFile();
    runSplash();
    runTo(6.1);
    EXPECT_FALSE(splash_);
    EXPECT_FALSE(frames.find("splashPiece.png"));
    EXPECT_TRUE(frames.find("otherPiece.png"));
    // The frame cache is shared by the whole process, so the surviving frame is taken out by hand.
    frames.removeFramesOfSheet("Other/Plist.plist");
}

TEST_F(Splash, DamagedFilesStillLeadToTheTitleScene) {
    struct Case {
        const char* damage;
        const char* file;
        const char* content;  // nullptr: the file is missing
        const char* logs;     // what the damage is reported with, one line or more
    };
    constexpr const char* kGoneNode = "engine: missing node";
    const Case cases[] = {
        {"no layout", "Loading/LoadingLayer.csb", nullptr,
         "scene: Loading/LoadingLayer.csb: file not found"},
        {"a layout that is not a scene file", "Loading/LoadingLayer.csb", "{ \"format\": 3",
         "scene: Loading/LoadingLayer.csb: not valid JSON"},
        {"a layout without its box", "Loading/LoadingLayer.csb",
         R"({ "format": "cakeparade-scene", "version": 1, "root": { "name": "root" } })",
         kGoneNode},
        {"a box without its logo", "Loading/LoadingLayer.csb",
         R"({ "format": "cakeparade-scene", "version": 1, "root": { "name": "root",
              "children": [ { "name": "Box", "children": [ { "name": "OuterBoxNode" } ] } ] } })",
         kGoneNode},
        {"no timeline", "Loading/Box.csb", nullptr, "scene: Loading/Box.csb: file not found"},
        {"no paper pictures", "Loading/Zhi1.png", nullptr, "texture: missing picture Loading/Zhi"},
    };
    expectTheTitleWithoutItsFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // Without this, a line logged by an earlier case could satisfy the check at the end of
        // this one.
        logged().clear();
        const auto reported = allowLogLines(c.logs);
        // Writes every splash file again, so that the damage of the previous case is undone and
        // each case has just its own.
        writeSplash(R"([ { "frame": 30, "name": "123" } ])", 90);
        if (c.content) {
            writeResource(c.file, c.content);
        } else {
            std::filesystem::remove(useOwnResources() + c.file);
            // This row stands for all four pictures. Its expected log text stops before the
            // number, because any of them may be the one reported.
            if (std::string(c.file) == "Loading/Zhi1.png")
                for (const char* p : {"Loading/Zhi2.png", "Loading/Zhi3.png", "Loading/Zhi4.png"})
                    std::filesystem::remove(useOwnResources() + p);
        }
        runSplash();
        runTo(6.0);
        EXPECT_FALSE(splashRuns());
        EXPECT_EQ(heardAt("music Music/bgm_home.mp3").size(), 1u);
        EXPECT_TRUE(logged().contains(c.logs)) << logged().joined();
    }
}

}  // namespace
