// The title scene as the player meets it: the title drop, the start pulse, the language and
// music switches, and the start button that leads to the intro.

#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "services/progress_keys.h"
#include "tests/game/frontend/front_end_test.h"

namespace {

// Drives the title scene with simulated touches and stepped time, then checks pictures, scales and
// positions in the node tree, settings in the key-value store, and the log of audio calls. Tests
// that need particular settings write them before runTitle(), because the scene is expected to
// show them as soon as it runs. Time steps within a test add up, so an animation check depends on
// the waits before it. Where the sounds of one press matter, forgetSounds() first drops what the
// scene's start has logged.
constexpr const char* kEnglishTitle = "Image/EntranceInterface/8.png";
constexpr const char* kChineseTitle = "Image/EntranceInterface/9.png";
constexpr const char* kOfferChinese = "Image/EntranceInterface/Chinese.png";
constexpr const char* kOfferEnglish = "Image/EntranceInterface/English.png";
constexpr const char* kSoundOpen = "Image/EntranceInterface/sound_open.png";
constexpr const char* kSoundClose = "Image/EntranceInterface/sound_close.png";

class TitleScene : public FrontEndTest {};

TEST_F(TitleScene, FirstLaunchIsInEnglishWithMusicOn) {
    runTitle();
    EXPECT_EQ(shownClass(), "EntranceInterface");
    EXPECT_EQ(pictureOf("title"), kEnglishTitle);
    EXPECT_EQ(pictureOf("conversionBtn/text"), kOfferChinese);
    EXPECT_EQ(pictureOf("soundBtn/switch"), kSoundOpen);
    EXPECT_TRUE(store().getBool(keys::isConversionEnglish));
    EXPECT_TRUE(store().getBool(keys::isPlaySound));
    EXPECT_EQ(count(soundLines(), kHomeMusic), 1);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    EXPECT_FALSE(need("moreGameBtn")->isVisible());
    EXPECT_EQ(need("soundBtn")->getPosition(), (engine::Vec2{375, 125}));
    const int tags[] = {need("startBtn")->getTag(), need("soundBtn")->getTag(),
                        need("conversionBtn")->getTag(), need("moreGameBtn")->getTag()};
    EXPECT_EQ(std::vector<int>(std::begin(tags), std::end(tags)), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(TitleScene, TheTitleDropsInAndLandsWithASquash) {
    runTitle();
    engine::Node* title = need("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getPosition(), (engine::Vec2{960, 1300}));
    EXPECT_FLOAT_EQ(title->getScale(), 0.8f);
    // The fall covers 530 units, from y 1300 to 770, and has to be over by 0.3 s; the squash is
    // timed from there.
    seconds(0.3);
    EXPECT_EQ(title->getPosition(), (engine::Vec2{960, 770}));
    seconds(0.15);
    // Width and height move 0.15 in opposite directions around the resting 0.8, giving 0.95 by
    // 0.65; the next step swaps the two values.
    EXPECT_NEAR(title->getScaleX(), 0.95f, 1e-4);
    EXPECT_NEAR(title->getScaleY(), 0.65f, 1e-4);
    seconds(0.15);
    EXPECT_NEAR(title->getScaleX(), 0.65f, 1e-4);
    EXPECT_NEAR(title->getScaleY(), 0.95f, 1e-4);
    seconds(0.45);
    EXPECT_NEAR(title->getScaleX(), 0.8f, 1e-4);
    EXPECT_NEAR(title->getScaleY(), 0.8f, 1e-4);
    // The waits add up to 0.3 + 0.15 + 0.15 + 0.45 = 1.05 s, so an action still running here would
    // mean a longer landing.
    EXPECT_EQ(title->runningActionCount(), 0u) << "the landing ends after 1.05 s";
    EXPECT_NEAR(need("bg/1")->getRotation(), 0.f, 1e-4) << "the decoration has wobbled in";
}

TEST_F(TitleScene, TheStartButtonGrowsInThenPulsesForOnePointTwoSecondsEveryThree) {
    runTitle();
    engine::Node* start = need("startBtn");
    ASSERT_TRUE(start);
    EXPECT_FLOAT_EQ(start->getScale(), 0.f);
    // (time after the scene started, scale): grown at 0.3 s, settled at 0.4 s, then pulses of
    // six 0.2 s steps (0.8, 0.9, ...) starting at 0.4 s, 3.4 s, 6.4 s.
    const struct {
        double at;
        float scale;
    } samples[] = {
        {0.3, 1.0f}, {0.4, 0.8f}, {0.6, 0.8f}, {0.7, 0.85f}, {0.8, 0.9f}, {1.0, 0.8f},
        {1.2, 0.9f}, {1.4, 0.8f}, {1.6, 0.9f}, {2.5, 0.9f},  {3.4, 0.9f}, {3.6, 0.8f},
        {3.8, 0.9f}, {4.6, 0.9f}, {5.5, 0.9f}, {6.6, 0.8f},  {7.6, 0.9f},
    };
    int frame = 0;
    // Between pulses the button rests at 0.9, not 0.8: the sixth step ends there at 1.6 s. That is
    // why 2.5 s expects 0.9, and why the next pulse spends its first step, 3.4 s to 3.6 s,
    // shrinking back.
    for (const auto& s : samples) {
        // Adding 0.5 rounds to the nearest frame, since a product such as 0.7 * 60 may fall just
        // below 42 and would be cut to 41.
        const int target = static_cast<int>(s.at * 60 + 0.5);
        // Sample times count from the scene's start, so only the difference is stepped: 0.3 s is
        // frame 18 and 0.4 s is frame 24, which makes 6 frames.
        frames(target - frame);
        frame = target;
        EXPECT_NEAR(start->getScale(), s.scale, 1e-3) << "at " << s.at << " s";
    }
}

TEST_F(TitleScene, PressingLanguageTwiceRestoresThePicturesAndTheSetting) {
    const struct {
        const char* name;
        bool english;
        const char* title;
        const char* offer;
        const char* otherTitle;
        const char* otherOffer;
    } cases[] = {
        {"from English", true, kEnglishTitle, kOfferChinese, kChineseTitle, kOfferEnglish},
        {"from Chinese", false, kChineseTitle, kOfferEnglish, kEnglishTitle, kOfferChinese},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetGameServices();
        // With this flag false the stored language is expected to be kept, which the Chinese case
        // depends on.
        store().setBool(keys::isFirstSS, false);
        store().setBool(keys::isPlaySound, true);
        store().setBool(keys::isConversionEnglish, c.english);
        runTitle();
        seconds(1.1);
        EXPECT_EQ(pictureOf("title"), c.title);
        EXPECT_EQ(pictureOf("conversionBtn/text"), c.offer);

        forgetSounds();
        tapNode("conversionBtn");
        EXPECT_EQ(pictureOf("title"), c.otherTitle);
        EXPECT_EQ(pictureOf("conversionBtn/text"), c.otherOffer);
        // The fallback is the opposite of the expected value, so a setting that was never stored
        // fails instead of passing by chance.
        EXPECT_EQ(store().getBool(keys::isConversionEnglish, c.english), !c.english);
        EXPECT_EQ(soundLines(), (std::vector<std::string>{"stopEffects", kButtonSound}));

        tapNode("conversionBtn");
        EXPECT_EQ(pictureOf("title"), c.title);
        EXPECT_EQ(pictureOf("conversionBtn/text"), c.offer);
        EXPECT_EQ(store().getBool(keys::isConversionEnglish, !c.english), c.english);
        EXPECT_EQ(shownClass(), "EntranceInterface");
    }
}

TEST_F(TitleScene, MusicOffSilencesTheHomeMusicWithoutStoppingIt) {
    runTitle();
    seconds(0.5);
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    forgetSounds();

    tapNode("soundBtn");
    const std::vector<engine::AudioCall> calls = sounds();
    bool silenced = false;
    for (const engine::AudioCall& call : calls) {
        EXPECT_NE(call.op, "stopMusic");
        EXPECT_NE(call.op, "music");
        // Each volume call overwrites the verdict, so the last one decides: a drop to 0 followed
        // by a rise would leave this false.
        if (call.op == "volume") silenced = call.volume == 0.f;
    }
    EXPECT_TRUE(silenced) << "the music volume goes to 0 at once";
    // The track keeps playing at volume 0, so the second press only has to raise the volume again.
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(pictureOf("soundBtn/switch"), kSoundClose);
    EXPECT_FALSE(store().getBool(keys::isPlaySound, true));

    tapNode("soundBtn");
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.f);
    EXPECT_EQ(pictureOf("soundBtn/switch"), kSoundOpen);
    EXPECT_TRUE(store().getBool(keys::isPlaySound, false));
}

TEST_F(TitleScene, WithMusicOffTheTitleStartsNoMusic) {
    store().setBool(keys::isFirstSS, false);
    store().setBool(keys::isPlaySound, false);
    store().setBool(keys::isConversionEnglish, true);
    runTitle();
    EXPECT_EQ(pictureOf("soundBtn/switch"), kSoundClose);
    // Searching backwards from position 0 can match only at the start of the line, so this rejects
    // lines that begin with "music" and lets a "stopMusic" line pass.
    for (const std::string& line : soundLines()) EXPECT_NE(line.rfind("music", 0), 0u) << line;
}

TEST_F(TitleScene, ButtonsShrinkWhilePressedAndRestWhenLetGo) {
    runTitle();
    seconds(1.1);
    expectPressFeedback("conversionBtn", {0.9f, 0.85f});  // lifted off it: nothing changes
    EXPECT_TRUE(store().getBool(keys::isConversionEnglish));
    EXPECT_EQ(pictureOf("title"), kEnglishTitle);
}

TEST_F(TitleScene, StartStopsTheMusicAndFadesToTheIntro) {
    runTitle();
    seconds(1.1);
    forgetSounds();
    tapNode("startBtn");
    const std::vector<std::string> lines = soundLines();
    const int button = indexOf(lines, kButtonSound);
    const int stop = indexOf(lines, "stopMusic");
    const int voice = indexOf(lines, "voice Music/Voice/English/voice_opening.mp3");
    // The log was cleared just before the tap, so index 0 is the first sound call the press
    // causes.
    EXPECT_EQ(indexOf(lines, "stopEffects"), 0);
    EXPECT_EQ(button, 1);
    EXPECT_GT(stop, button);
    EXPECT_GT(voice, stop) << "the intro starts after the music has stopped";
    EXPECT_EQ(count(lines, kHomeMusic), 0);

    expectTiledFadeTo("PassingAnimation");
}

TEST_F(TitleScene, StartCanBePressedWhileTheButtonStillGrows) {
    runTitle();
    // The button reaches full size at 0.3 s, so at 0.1 s it is still growing and the touch has to
    // land on a smaller target.
    seconds(0.1);
    touchDown(1, 960, 330);
    touchUp(1, 960, 330);
    EXPECT_TRUE(inTransition());
    // The intro already counts as the shown scene while the fade is still running.
    EXPECT_EQ(shownClass(), "PassingAnimation");
}

TEST_F(TitleScene, ComingBackRestartsTheHomeMusic) {
    runHub();
    seconds(0.5);
    tapNode("returnBtn");
    const std::vector<std::string> lines = soundLines();
    EXPECT_GT(indexOf(lines, kHomeMusic), indexOf(lines, "stopMusic"));
    seconds(0.5);
    EXPECT_EQ(shownClass(), "EntranceInterface");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

}  // namespace
