// The intro cut-scene: the opening line, the three pictures one after another, the hub after
// 5 s or at once with skip, and return to the title.

#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "services/progress_keys.h"
#include "tests/game/frontend/front_end_test.h"

namespace {

// Whole entries as soundLines() returns them, matched by equality: the kind of sound comes first,
// then the path.
constexpr const char* kOpeningEnglish = "voice Music/Voice/English/voice_opening.mp3";
constexpr const char* kOpeningChinese = "voice Music/Voice/Chinese/voice_opening.mp3";
// The order is a contract: picturesShown() fills its result in this order, and the expected
// vectors below list their flags the same way. Adding a path means lengthening each of those
// vectors, because vectors of different sizes never compare equal.
constexpr const char* kPictures[] = {"bg/img_1", "bg/img_2", "bg/img_3", "bg/img_3/2",
                                     "bg/img_3/3"};

class IntroScene : public FrontEndTest {
protected:
    /// Which of the five pictures are shown, in the order of kPictures.
    std::vector<bool> picturesShown() const {
        std::vector<bool> out;
        for (const char* path : kPictures) {
            engine::Node* node = need(path);
            // A missing node counts as not shown, so the result keeps one flag per path and later
            // flags don't shift.
            out.push_back(node && node->isShown());
        }
        return out;
    }
};

TEST_F(IntroScene, PlaysTheOpeningLineInTheChosenLanguageWithoutMusic) {
    const struct {
        bool english;
        const char* line;
    } cases[] = {{true, kOpeningEnglish}, {false, kOpeningChinese}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        resetGameServices();
        store().setBool(keys::isFirstSS, false);
        store().setBool(keys::isPlaySound, true);
        // The settings go in after the reset and before runIntro(), so they are in place when the
        // intro starts.
        store().setBool(keys::isConversionEnglish, c.english);
        runIntro();
        const std::vector<std::string> lines = soundLines();
        EXPECT_EQ(count(lines, c.line), 1);
        // rfind with position 0 can match only at the start of the line, so a result of 0 means
        // the line begins with "music".
        for (const std::string& line : lines) EXPECT_NE(line.rfind("music", 0), 0u) << line;
    }
}

TEST_F(IntroScene, ThePicturesAppearOneAfterAnother) {
    runIntro();
    // (time after creation, which of img_1, img_2, img_3, its "2" and its "3" are shown)
    const struct {
        double at;
        std::vector<bool> shown;
    } samples[] = {
        {0.0, {false, false, false, false, false}}, {0.28, {false, false, false, false, false}},
        {0.32, {true, false, false, false, false}}, {0.58, {true, false, false, false, false}},
        {0.62, {true, true, false, false, false}},  {0.88, {true, true, false, false, false}},
        {0.92, {true, true, true, false, false}},   {1.18, {true, true, true, false, false}},
        {1.22, {true, true, true, true, false}},    {1.48, {true, true, true, true, false}},
        {1.52, {true, true, true, true, true}},     {4.9, {true, true, true, true, true}},
    };
    int frame = 0;
    for (const auto& s : samples) {
        // Rounds to the nearest frame at 60 per second: 0.28 s gives 17 and 0.32 s gives 19, one
        // frame either side of 0.3 s (frame 18).
        const int target = static_cast<int>(s.at * 60 + 0.5);
        // Runs only the frames since the previous sample, for example 19 - 17 = 2, so the samples
        // must stay in ascending order of time.
        frames(target - frame);
        frame = target;
        EXPECT_EQ(picturesShown(), s.shown) << "at " << s.at << " s";
    }
    EXPECT_EQ(shownClass(), "PassingAnimation");
}

TEST_F(IntroScene, DoingNothingShowsTheHubAfterFiveSecondsWithoutATransition) {
    runIntro();
    // 5 s is 300 frames; this stops one short, and the three frames below end at 302.
    frames(299);
    EXPECT_EQ(shownClass(), "PassingAnimation");
    frames(3);
    EXPECT_EQ(shownClass(), "MainInterface");
    EXPECT_FALSE(inTransition());
    // Two more seconds give a repeated finish time to show up as a second start of the home music.
    frames(120);
    EXPECT_EQ(shownClass(), "MainInterface") << "one hub, not a new one every frame";
    EXPECT_EQ(count(soundLines(), kHomeMusic), 1);
}

TEST_F(IntroScene, SkipAtHalfASecondCutsTheLineOffAndShowsTheHub) {
    runIntro();
    seconds(0.5);
    EXPECT_EQ(picturesShown(), (std::vector<bool>{true, false, false, false, false}))
        << "only the first picture had been shown";
    // The centre is read before the press, because pressing scales the button and releasing it
    // replaces the scene.
    const engine::Vec2 skip = centreOf("skipBtn");
    // Drops the sounds recorded so far, so that index 0 below is the first sound after the press.
    forgetSounds();
    touchDown(1, skip.x, skip.y);
    EXPECT_FLOAT_EQ(need("skipBtn")->getScale(), 0.65f);
    touchUp(1, skip.x, skip.y);
    const std::vector<std::string> lines = soundLines();
    EXPECT_EQ(indexOf(lines, "stopEffects"), 0) << "the opening line stops at once";
    EXPECT_EQ(indexOf(lines, kButtonSound), 1);
    EXPECT_EQ(shownClass(), "MainInterface");
    EXPECT_FALSE(inTransition());
}

TEST_F(IntroScene, ReturnFadesBackToTheTitle) {
    runIntro();
    seconds(1);
    forgetSounds();
    tapNode("returnBtn");
    const std::vector<std::string> lines = soundLines();
    EXPECT_EQ(indexOf(lines, "stopEffects"), 0);
    EXPECT_EQ(indexOf(lines, kButtonSound), 1);
    expectTiledFadeTo("EntranceInterface");
}

TEST_F(IntroScene, ReturnJustBeforeTheEndStillLandsOnTheTitle) {
    // The intro keeps running under the fade; its own 5 s finish must not take the player to
    // the hub after they asked for the title.
    const double pressedAt[] = {4.6, 4.8, 4.95};
    for (double at : pressedAt) {
        SCOPED_TRACE(at);
        runIntro();
        // The tap begins two frames before the listed time, so 4.95 s starts at about 4.917 s.
        seconds(at - 2.0 / 60);
        tapNode("returnBtn");
        // Even the earliest press, at 4.6 s, is carried past the 5 s mark, to about 6.1 s.
        seconds(1.5);
        EXPECT_EQ(shownClass(), "EntranceInterface");
        EXPECT_FALSE(inTransition());
    }
}

TEST_F(IntroScene, ReturningAndStartingAgainPlaysTheOpeningFromTheStart) {
    runIntro();
    seconds(2);
    tapNode("returnBtn");
    seconds(1.2);
    ASSERT_EQ(shownClass(), "EntranceInterface");
    // Forgets the first run's opening line, so the single one counted below must come from the
    // second intro.
    forgetSounds();
    tapNode("startBtn");
    EXPECT_EQ(count(soundLines(), kOpeningEnglish), 1) << "a new intro plays the line anew";
    seconds(0.5);
    EXPECT_EQ(picturesShown(), (std::vector<bool>{true, false, false, false, false}))
        << "and shows its pictures from the beginning";
}

TEST_F(IntroScene, TheChildBlinksAndShowsTheDressOfTheSceneFile) {
    // The saved ids, 4 and 5, differ from the numbers in the expected pictures, so a figure
    // dressed from the store would be noticed.
    store().setInt(keys::currentHeadwearId, 4);
    store().setInt(keys::currentClothId, 5);
    runIntro();
    engine::Node* figure = need("bg/figure");
    ASSERT_TRUE(figure);
    EXPECT_GT(figure->runningActionCount(), 0u) << "the first blink plays at once";
    EXPECT_EQ(pictureOf("bg/figure/headwear"), "Image/Reload/1/headwear_1.png");
    EXPECT_EQ(pictureOf("bg/figure/cloth"), "Image/Reload/3/a_1.png");
}

}  // namespace
