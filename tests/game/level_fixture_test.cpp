// The level fixture at work: on a small stall built here from a scene file of its own (a coin
// counter, two lockable plates, a basket, a cover), and on the hub. Each helper is shown to pass
// on the right state and to fail on a wrong one, and the log rule to catch a misspelt node path.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/input/touch.h"
#include "engine/scene/scene_file.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/atlas_label.h"
#include "frontend/main_interface.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "services/switch_sprite.h"
#include "tests/game/level_test.h"

namespace {

using engine::Vec2;

// One path serves three places: the fixture's SetUp writes the scene here, Stall::init loads it
// from here, and the misspelt-path test expects it in the log line.
constexpr const char* kStallFile = "Scene/Stall.csb";
// The node names are a contract with the helpers: they look up "goldCoins/money" for the counter
// and a child called "lock" under each plate. The cover starts hidden, and its opacity of 0 means
// only its visible flag matters, which Stall reads as "input blocked".
constexpr const char* kStallScene = R"({
  "format": "cakeparade-scene", "version": 1,
  "root": { "name": "root", "size": [1920, 1080], "children": [
    { "kind": "Sprite", "name": "goldCoins", "picture": "Image/coins.png",
      "position": [1700, 1000], "children": [
      { "kind": "AtlasLabel", "name": "money", "charMap": "Image/number.png",
        "itemWidth": 20, "itemHeight": 30, "position": [100, 20], "text": "0" },
      { "kind": "Sprite", "name": "gold_1", "picture": "Image/coin.png", "position": [-500, 60] }
    ] },
    { "kind": "Sprite", "name": "plate_1", "picture": "Image/plate.png", "position": [400, 500],
      "children": [ { "kind": "Sprite", "name": "lock", "picture": "Image/lock.png",
                      "position": [60, 60] } ] },
    { "kind": "Sprite", "name": "plate_2", "picture": "Image/plate.png", "position": [800, 500],
      "children": [ { "kind": "Sprite", "name": "lock", "picture": "Image/lock.png",
                      "position": [60, 60] } ] },
    { "kind": "Sprite", "name": "basket", "picture": "Image/basket.png", "position": [1400, 300] },
    { "kind": "ColorLayer", "name": "cover_layer", "size": [1920, 1080], "opacity": 0,
      "visible": false }
  ] }
})";

/// A stall that sells two plates the way a level sells its items: a tap on a locked plate buys
/// it for 5 coins with a 2.6 s unlock, or says the coins are too few; an owned plate can be
/// dragged into the basket. A fixture for the helpers, not a level of the game.
class Stall : public engine::Scene {
public:
    static std::shared_ptr<Stall> create() { return engine::makeNode<Stall>(); }
    [[nodiscard]] std::string_view getTypeName() const override { return "Stall"; }

    // Fails without touching any node when the scene file cannot be loaded, so the file has to be
    // written before a Stall is created. The node references are filled before showLook and
    // refreshCounter, which use them, and the look then comes from whatever the test put in the
    // store.
    bool init() override {
        if (!Scene::init()) return false;
        auto root = engine::SceneFile::load(kStallFile);
        if (!root) return false;
        addChild(root);
        root_ = root;
        money_ = root->find<engine::ui::AtlasLabel>("goldCoins/money");
        cover_ = root->find<engine::Node>("cover_layer");
        basket_ = root->find<engine::Node>("basket");
        // Plates are numbered from 1 in the scene and in the store keys but from 0 in the array,
        // so plate n always sits at n - 1.
        for (int n = 1; n <= 2; ++n) {
            plates_[n - 1] = root->find<engine::Node>(numbered("plate_", n));
            showLook(n);
        }
        refreshCounter();

        auto listener = std::make_shared<engine::TouchListener>();
        listener->swallowTouches = true;
        // Every touch is claimed here, wherever it lands, because the decision is made on release,
        // from both the start and the end point.
        listener->onBegan = [](engine::Touch&) { return true; };
        listener->onEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
        engine::Director::getInstance()->getTouchDispatcher().addListener(*this, listener);
        return true;
    }

    /// Runs the four steps of a reward with the waits of `t`, noting the frame of each; the
    /// fourth starts a wait of its own before "hub", as a reward does before it leaves.
    void startReward(const LevelTest::RewardTimeline& t) {
        // Makes an action that records a step and its frame. The callback runs while a frame is
        // still being processed, before the counter moves on, so 1 is added to get the number that
        // getFrameCount() gives once that frame is done.
        const auto note = [this](const char* step) {
            return engine::CallBack::create([this, step] {
                steps_.push_back(step);
                stepFrames_.push_back(engine::Director::getInstance()->getFrameCount() + 1);
            });
        };
        // A sequence runs its delays one after another, while the timeline counts from the start,
        // so each delay is the difference of two moments. For the party reward the waits 0.2, 3.0,
        // 5.0 and 0.5 put the steps at 0.2, 3.2, 8.2 and 8.7 s.
        runAction(engine::Sequence::create(
            {engine::Delay::create(t.opening), note("opening"),
             engine::Delay::create(t.fall - t.opening), note("fall"),
             engine::Delay::create(t.gathering - t.fall), note("gathering"),
             engine::Delay::create(t.crediting - t.gathering), note("crediting"),
             engine::CallBack::create([this, t, hub = note("hub")] {
                 // This wait is a separate action started from inside the callback, so it counts
                 // from the crediting step. The timeline is captured by value because the callback
                 // runs long after startReward has returned.
                 runAction(
                     engine::Sequence::create({engine::Delay::create(t.hubAfterCrediting), hub}));
             })}));
    }

    // Grows in step with stepFrames_: the entry at an index here and the one at the same index
    // there describe the same step.
    std::vector<std::string> steps_;
    std::vector<std::uint64_t> stepFrames_;
    // Public so that a test can look up a wrong path directly from the root of the loaded scene
    // file.
    engine::Ref<engine::Node> root_;

private:
    static const char* family() { return keys::isLockPlate; }
    // The key holds true for an owned plate, although its name speaks of a lock. A key never
    // written counts as false, so a plate is locked in a fresh store.
    bool owned(int n) const {
        return engine::KeyValueStore::getInstance().getBool(keys::item(family(), n), false);
    }
    // Derives tint and lock from the store alone. It runs only in init; a purchase changes the
    // look later by its own step, because the store says "owned" well before the plate may look
    // so.
    void showLook(int n) {
        const bool locked = !owned(n);
        plates_[n - 1]->setColor(locked ? engine::Color3B{180, 180, 180}
                                        : engine::Color3B{255, 255, 255});
        plates_[n - 1]->find<engine::Node>("lock")->setVisible(locked);
    }
    // Reads the total back from the store instead of taking it as an argument, so the counter
    // shows what was really written. Call it after the store has changed.
    void refreshCounter() {
        money_->setString(
            std::to_string(engine::KeyValueStore::getInstance().getInt(keys::goldCoinsNum)));
    }

    // The start point picks the plate and the release point matters only for an owned one. A
    // locked plate is therefore bought even if the finger slides off it before lifting, and an
    // owned plate released outside the basket stays where it was.
    void onTouchEnded(engine::Touch& touch) {
        // The cover is up for the whole unlock. Without this test a second tap could act on a
        // plate that is already owned but still looks locked.
        if (cover_->isVisible()) return;
        for (int n = 1; n <= 2; ++n) {
            engine::Node& plate = *plates_[n - 1];
            if (!plate.hitBox().containsPoint(touch.getStartLocation())) continue;
            if (!owned(n)) {
                buy(n);
            } else if (basket_->hitBox().containsPoint(touch.getLocation())) {
                // Plate and basket are both children of the scene root, so the basket's position
                // can be used without converting coordinates.
                plate.setPosition(basket_->getPosition());
            }
        }
    }

    // The purchase is stored and counted at once, and only the look waits for the animation.
    // Between the release and the unlock step the store says "owned" while the plate is still grey
    // with its lock showing.
    void buy(int n) {
        SwitchSprite* sound = SwitchSprite::getInstance();
        engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
        const int total = store.getInt(keys::goldCoinsNum);
        // Exactly 5 coins are enough and leave 0; with 4 nothing is written and only the voice is
        // heard.
        if (total < 5) {
            // The effects stop before the voice starts; the not-enough check rejects the opposite
            // order.
            sound->stopSe();
            sound->playVoiceSounds(playVoiceSe::voiceGoldNotEnough);
            return;
        }
        store.setBool(keys::item(family(), n), true);
        store.setInt(keys::goldCoinsNum, total - 5);
        refreshCounter();
        cover_->setVisible(true);
        // The delay has to equal kSpendSeconds in LevelTest, since waitForSpendAnimation runs to
        // exactly that frame and the tests look at the plate there.
        runAction(engine::Sequence::create(
            {engine::Delay::create(2.6), engine::CallBack::create([this, n] {
                 plates_[n - 1]->setColor({255, 255, 255});
                 // The lock is faded out and not hidden, so it stays "visible" at opacity 0. A
                 // plate owned from the start has its lock hidden instead, which makes
                 // expectLockLook meet both forms of the owned look.
                 plates_[n - 1]->find<engine::Node>("lock")->setOpacity(0);
                 cover_->setVisible(false);
             })}));
    }

    engine::Ref<engine::ui::AtlasLabel> money_;
    engine::Ref<engine::Node> cover_;
    engine::Ref<engine::Node> basket_;
    engine::Ref<engine::Node> plates_[2];
};

/// The failure messages `check` reports, held back from the test's own result.
std::vector<std::string> failuresOf(const std::function<void()>& check) {
    ::testing::TestPartResultArray results;
    {
        // Failures go to `results` only while this object lives. The inner block ends it before
        // the messages are read, so a later failure counts against the running test again.
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check();
    }
    std::vector<std::string> out;
    for (int i = 0; i < results.size(); ++i)
        out.emplace_back(results.GetTestPartResult(i).message());
    return out;
}

/// Whether one of `failures` holds `text`; all of them joined otherwise, for the message.
::testing::AssertionResult mentions(const std::vector<std::string>& failures,
                                    const std::string& text) {
    // Collects the messages that did not match, to be printed if none does. An empty list of
    // failures also gives a failed result, so a check that wrongly passed is noticed.
    std::string all;
    for (const std::string& f : failures) {
        if (f.find(text) != std::string::npos) return ::testing::AssertionSuccess();
        all += "\n  " + f;
    }
    return ::testing::AssertionFailure() << "no failure mentions \"" << text << "\"; got:" << all;
}

class LevelFixture : public LevelTest {
protected:
    // Writes the scene and every picture it names after the base is set up and before a test can
    // enter the stall.
    void SetUp() override {
        LevelTest::SetUp();
        writeResource(kStallFile, kStallScene);
        writePicture("Image/coins.png", {300, 90});
        writePicture("Image/number.png", {200, 30});  // "0" to "9", 20 wide each
        writePicture("Image/coin.png", {60, 60});
        writePicture("Image/plate.png", {200, 120});
        writePicture("Image/lock.png", {40, 50});
        writePicture("Image/basket.png", {300, 200});
    }
    // Each call builds a new Stall, which reads the store while it is created. Coins and owned
    // plates must therefore be set before the call.
    void enterStall(Entry entry = Entry::Direct) { enterLevel(Stall::create, entry); }
    // Null when the scene shown is not a Stall.
    Stall* stall() const { return dynamic_cast<Stall*>(shownScene()); }
    bool coverUp() const { return need("cover_layer")->isVisible(); }
    /// Chooses the voice language before the sound service is first used.
    void speak(bool english) {
        // The reset comes first so that a sound service used by an earlier round does not keep its
        // language; the next one starts from the keys written below.
        resetGameServices();
        store().setBool(keys::isFirstSS, false);
        store().setBool(keys::isConversionEnglish, english);
    }
};

TEST_F(LevelFixture, ABuyIsSeenInTheStoreTheCounterAndTheLockAtTheEndOfTheSpendAnimation) {
    for (int total : {5, 12}) {
        SCOPED_TRACE(total);
        // The first round bought plate 1, so the second has to lock it again before a new stall is
        // made.
        store().setBool(keys::item(keys::isLockPlate, 1), false);
        setCoins(total);
        enterStall();
        expectCounterShows(total);
        expectLockLook("plate_1", true);

        tapNode("plate_1");
        EXPECT_TRUE(owns(keys::isLockPlate, 1));
        EXPECT_EQ(coins(), total - kPrice);
        expectCounterShows(total - kPrice);
        EXPECT_TRUE(coverUp());
        // Stops one frame short of the unlock. At 60 frames a second 2.6 s are 156 frames counting
        // the release frame itself, so this ends 154 frames after the release and the next wait
        // runs just one more.
        waitAfterRelease(kSpendSeconds - 1.0 / 60);
        EXPECT_TRUE(coverUp()) << "up until the unlock step";
        expectLockLook("plate_1", true);
        waitForSpendAnimation();
        EXPECT_FALSE(coverUp());
        expectLockLook("plate_1", false);
        // Buying one plate must leave the other as it was.
        expectLockLook("plate_2", true);
    }
}

TEST_F(LevelFixture, TooFewCoinsAreToldInTheChosenLanguage) {
    const struct {
        bool english;
        const char* voice;
    } cases[] = {
        {true, "voice Music/Voice/English/voice_gold_not_enough.mp3"},
        {false, "voice Music/Voice/Chinese/voice_gold_not_enough.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.voice);
        speak(c.english);
        // One coin short of the price, the closest total that must be refused.
        setCoins(4);
        enterStall();
        // Drops what was heard while entering, so that only the tap is judged.
        forgetSounds();
        tapNode("plate_1");
        // The full path is compared here because expectNotEnoughVoice goes by the current
        // language, and would not notice if that language were not the one chosen. It also takes
        // the sounds, so this loop has to run before it.
        bool heard = false;
        for (const engine::AudioCall& call : audio().calls())
            heard = heard || call.op + " " + call.path == c.voice;
        EXPECT_TRUE(heard) << "in the language chosen";
        expectNotEnoughVoice();
        expectLockLook("plate_1", true);
        expectCounterShows(4);
        EXPECT_FALSE(owns(keys::isLockPlate, 1));
    }
}

TEST_F(LevelFixture, TheLookAndCounterChecksFailOnTheWrongState) {
    setCoins(30);
    own(keys::isLockPlate, 2);
    enterStall();
    // Runs the look check with its failures captured, so the test can assert on them without
    // failing itself.
    const auto check = [this](std::string_view path, bool locked) {
        return failuresOf([&] { expectLockLook(path, locked); });
    };
    EXPECT_TRUE(check("plate_1", true).empty());
    EXPECT_TRUE(check("plate_2", false).empty());
    EXPECT_TRUE(mentions(check("plate_1", false), "tinted (180, 180, 180)"));
    EXPECT_TRUE(mentions(check("plate_1", false), "its lock is visible at opacity 255"));
    EXPECT_TRUE(mentions(check("plate_2", true), "tinted (255, 255, 255)"));
    // The basket exists but has no lock, and plate_3 does not exist at all; each has to be
    // reported in its own words.
    EXPECT_TRUE(mentions(check("basket", true), "no child lock"));
    EXPECT_TRUE(mentions(check("plate_3", true), "no node plate_3"));

    // A lock faded out to nothing is not seen; once it shows again, the owned look is wrong.
    engine::Node* lock = need("plate_2/lock");
    ASSERT_TRUE(lock);
    lock->setVisible(true);
    lock->setOpacity(0);
    EXPECT_TRUE(check("plate_2", false).empty());
    lock->setOpacity(255);
    EXPECT_TRUE(mentions(check("plate_2", false), "its lock is visible at opacity 255"));

    EXPECT_TRUE(failuresOf([this] { expectCounterShows(30); }).empty());
    // The message has to quote the text really shown, "30", so that a failing level test tells
    // what the counter said.
    EXPECT_TRUE(mentions(failuresOf([this] { expectCounterShows(31); }), "\"30\""));
}

TEST_F(LevelFixture, TheNotEnoughVoiceCheckFailsOnWhatALevelMightGetWrong) {
    const struct {
        const char* name;
        std::vector<std::string> played;  // "stop", or a voice path to play
        const char* failure;              // nullptr: the check passes
    } cases[] = {
        {"as it should be", {"stop", "English"}, nullptr},
        {"nothing heard", {}, "the effects were not stopped"},
        {"no stop", {"English"}, "the effects were not stopped"},
        {"stopped after the voice", {"English", "stop"}, "the effects stop first"},
        {"in the other language", {"stop", "Chinese"}, "another voice was heard"},
        {"twice", {"stop", "English", "English"}, "heard:"},
    };
    enterStall();
    SwitchSprite* sound = SwitchSprite::getInstance();
    // The rows below treat "English" as the right language, so they mean nothing if the service
    // speaks another.
    ASSERT_TRUE(sound->isEnglish());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forgetSounds();
        for (const std::string& step : c.played) {
            if (step == "stop") {
                sound->stopSe();
            } else {
                // The rows name only the language folder: "English" becomes
                // "Music/Voice/English/voice_gold_not_enough.mp3".
                sound->playSounds("Music/Voice/" + step + "/voice_gold_not_enough.mp3");
            }
        }
        const std::vector<std::string> failures = failuresOf([this] { expectNotEnoughVoice(); });
        if (c.failure) {
            EXPECT_TRUE(mentions(failures, c.failure));
        } else {
            // The message is built only if the expectation fails, that is when the list has an
            // entry, so front() is never called on an empty one.
            EXPECT_TRUE(failures.empty()) << failures.front();
        }
    }
}

TEST_F(LevelFixture, WaitingForATimeThatHasPassedFails) {
    setCoins(30);
    enterStall();
    tapNode("plate_1");
    const std::uint64_t released = director().getFrameCount();
    EXPECT_EQ(releaseFrame(), released) << "the tap's last frame handled the release";
    // Neither 0 s nor 1/60 s needs another frame, since the release frame already counts as the
    // first. Both must pass without running anything.
    EXPECT_TRUE(failuresOf([this] { waitAfterRelease(0); }).empty());
    EXPECT_TRUE(failuresOf([this] { waitAfterRelease(1.0 / 60); }).empty());
    EXPECT_EQ(director().getFrameCount(), released) << "the release frame gives the first 1/60 s";
    waitAfterRelease(0.5);
    // 0.5 s are 30 frames and the release frame is the first of them, which leaves 29 to run.
    EXPECT_EQ(director().getFrameCount(), released + 29);
    // Goes well beyond the unlock at 2.6 s, so the frame asked for next lies in the past.
    seconds(3);
    const std::uint64_t now = director().getFrameCount();
    EXPECT_TRUE(mentions(failuresOf([this] { waitForSpendAnimation(); }), "has already run"));
    EXPECT_EQ(director().getFrameCount(), now) << "and nothing ran";
}

TEST_F(LevelFixture, TheStoreIsReadAsTheTestPreparedItAlsoThroughTheFade) {
    setCoins(17);
    own(keys::isLockPlate, 1);
    enterStall(Entry::ThroughFade);
    expectCounterShows(17);
    expectLockLook("plate_1", false);
    // Checked before any more frames run, because enterStall returns just as the fade begins.
    expectTiledFadeTo("Stall");
    // Entering through the fade must not write a total of its own over the prepared one.
    EXPECT_EQ(coins(), 17);
}

TEST_F(LevelFixture, AnOwnedPlateGoesIntoTheBasketOnlyWhenDroppedOnIt) {
    own(keys::isLockPlate, 2);
    setCoins(30);
    enterStall();
    const Vec2 start = need("plate_2")->getPosition();
    // This point is 600 above the basket's position, far more than the 200 of its height.
    drag(centreOf("plate_2"), {1000, 900});
    EXPECT_EQ(need("plate_2")->getPosition(), start) << "dropped beside the basket";
    dragNodeOnto("plate_2", "basket");
    EXPECT_EQ(need("plate_2")->getPosition(), need("basket")->getPosition());
    // Touching an owned plate must not charge for it again.
    EXPECT_EQ(coins(), 30);
}

TEST_F(LevelFixture, RewardStepsAreReachedOnTheirFrame) {
    const struct {
        const char* name;
        RewardTimeline timeline;
    } rewards[] = {
        {"party", kPartyReward}, {"finale", kFinaleReward}, {"dress-up", kDressUpReward}};
    // `stepsDone` is how many entries steps_ must hold once the wait for that step returns. The
    // rows stay in time order because a wait for a frame already run is a failure.
    const struct {
        RewardStep step;
        std::size_t stepsDone;
    } steps[] = {
        {RewardStep::Opening, 1},           {RewardStep::Fall, 2},
        {RewardStep::Gathering, 3},         {RewardStep::Crediting, 4},
        {RewardStep::HubAfterCrediting, 5},
    };
    for (const auto& r : rewards) {
        SCOPED_TRACE(r.name);
        // A new stall for each reward starts with empty step lists and no action left from the one
        // before.
        enterStall();
        frames(3);
        const std::uint64_t started = director().getFrameCount() + 1;  // its first frame
        stall()->startReward(r.timeline);
        for (const auto& s : steps) {
            SCOPED_TRACE(s.stepsDone);
            waitForReward(started, r.timeline, s.step);
            // Fatal on purpose: the next line reads the last entry, which needs a list that is not
            // empty. For the party's opening, 0.2 s are 12 frames, so the entry is expected in
            // frame started + 11.
            ASSERT_EQ(stall()->steps_.size(), s.stepsDone);
            EXPECT_EQ(stall()->stepFrames_.back(), director().getFrameCount())
                << "reached in the very frame the wait ended on";
        }
        EXPECT_EQ(stall()->steps_,
                  (std::vector<std::string>{"opening", "fall", "gathering", "crediting", "hub"}));
    }
}

TEST_F(LevelFixture, ANodeUsedThroughAMisspeltPathBreaksTheLogRule) {
    setCoins(30);
    enterStall();
    // Shows the log was free of breaches before, so the one counted below comes from the look-up.
    ASSERT_TRUE(logRuleBreaches().empty());
    // The last character is the letter l, not the digit 1. The look-up still returns a usable
    // node, so the mistake shows only in the log.
    engine::Ref<engine::Node> misspelt = stall()->root_->find<engine::Node>("plate_l");
    misspelt->setVisible(false);  // acts on the inert stand-in, quietly: the look-up told
    misspelt->setVisible(false);
    const std::vector<std::string> breaches = logRuleBreaches();
    // One look-up gives one line, however often the node is then used.
    ASSERT_EQ(breaches.size(), 1u);
    EXPECT_NE(breaches[0].find("missing node \"plate_l\" in Scene/Stall.csb"), std::string::npos)
        << breaches[0];
    EXPECT_TRUE(need("plate_1")->isVisible()) << "no real node was touched";
    // Once the line is declared as expected it no longer counts as a breach, which the last check
    // confirms.
    expectLogLine("missing node \"plate_l\"");  // caused here on purpose
    EXPECT_TRUE(logRuleBreaches().empty());
}

class HubThroughTheLevelFixture : public LevelTest {};

TEST_F(HubThroughTheLevelFixture, TheHubIsEnteredFromThePreparedStoreAndItsButtonsGiveWay) {
    store().setBool(keys::isFirstPlay, true);
    setCoins(45);
    enterLevel(MainInterface::createScene, Entry::ThroughFade);
    expectTiledFadeTo("MainInterface");
    expectCounterShows(45);
    expectPressFeedback("returnBtn", kReturnPress);
    expectPressFeedback("albumBtn", kPlainPress);
    EXPECT_EQ(shownClass(), "MainInterface") << "a press let go off the button does nothing";
    EXPECT_FALSE(need("shadow")->isVisible()) << "the album chooser stayed closed";
    // The album button gives way like a plain button, so checking it against the return button's
    // press has to fail; otherwise the check could not tell the two apart.
    EXPECT_TRUE(mentions(failuresOf([this] { expectPressFeedback("albumBtn", kReturnPress); }),
                         "while the finger is down"));
}

}  // namespace
