// Random play from the launch on: thousands of taps, drags, button presses, back keys and trips
// to the background, with frames in between, replayed from a fixed seed. After every action the
// game must still show one of its scenes, the store must hold only sensible values, the input
// switch must never stay off for good, and nothing may be logged as an error.
//
// To cover more of the game, add scenes to kKnownScenes, keys to kStoreRules and moves to
// soakActions(); each action is a name, a weight and a function of the run.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/game_app.h"
#include "app/host_events.h"
#include "engine/director/application.h"
#include "engine/input/touch.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "services/lockable.h"
#include "services/progress_keys.h"
#include "services/saved_pictures.h"
#include "tests/game/frontend/front_end_test.h"
#include "tests/support/pictures.h"

namespace {

using engine::Vec2;

/// The scenes the player can be in; the shown scene must always be one of them.
const std::set<std::string, std::less<>> kKnownScenes = {
    "Android_Google_LoadingLayer",
    "EntranceInterface",
    "PassingAnimation",
    "MainInterface",
    "GiveGreetingCard",
    "GiveGifts",
    "Reloading",
};

/// What a key of the store may hold: a boolean, or an integer within [min, max].
struct StoreRule {
    std::string key;
    bool isBool;
    std::int32_t min = 0, max = 0;
};
const std::vector<StoreRule> kStoreRules = [] {
    std::vector<StoreRule> rules = {
        {keys::isFirstPlay, true},
        {keys::isFirstSS, true},
        {keys::isPlaySound, true},
        {keys::isConversionEnglish, true},
        {keys::currentLevel, false, 1, 4},
        {keys::goldCoinsNum, false, 0, 1000000},
        {keys::currentHeadwearId, false, 1, 8},
        {keys::currentHairId, false, 1, 8},
        {keys::currentClothId, false, 1, 8},
        {keys::reloadImageId, false, 1, kMaxPictureNumber},
        {keys::cardImageId, false, 1, kMaxPictureNumber},
        {keys::dijige, false, 1, 3},
        // The greeting-card level: what the current visit has chosen.
        {keys::notepaperId, false, 1, 6},
        {keys::patternId, false, 1, 15},
        {keys::envelopeNodeId, false, 1, 3},
        {keys::pasterId, false, 1, 3},
        // The gift shop: what the current visit has chosen.
        {keys::giftId, false, 1, 6},
        {keys::giftBoxId, false, 1, 6},
        {keys::currentBoxId, false, 1, 6},
        // The dress-up level: the reward of this visit, the dress tried on, the open tab and cell.
        {keys::goldCoinsGetNum, false, 0, 5},
        {keys::goldCoinsOverplusNum, false, 0, 5},
        {keys::headwearId, false, 1, 8},
        {keys::hairId, false, 1, 8},
        {keys::clothId, false, 1, 8},
        {keys::partId, false, 1, 3},
        {keys::currentSprId, false, 1, 8},
    };
    // The lock keys of the levels the hub opens.
    for (const LockFamily& family : {kNotepaperLocks, kEnvelopeLocks, kPasterLocks, kGiftLocks,
                                     kGiftBoxLocks, kHeadwearLocks, kHairLocks, kClothLocks})
        for (int n = 1; n <= family.count; ++n) rules.push_back({lockKey(family, n), true});
    for (int n = 1; n <= 6; ++n) {
        for (auto step : {keys::PackagingStep::a, keys::PackagingStep::b, keys::PackagingStep::c})
            for (int i = 1; i <= 3; ++i) rules.push_back({keys::packagingLock(n, step, i), true});
    }
    for (int p = 1; p <= 3; ++p) rules.push_back({keys::item(keys::currentPart, p), false, 1, 3});
    return rules;
}();

/// The longest the game may keep input switched off (the hub's pause is 0.5 s; the gift shop
/// holds input for 2 s of fireworks and 3.2 s while the gift goes into its box).
constexpr int kLongestInputPause = 40;
constexpr int kLongestGiftShopPause = 200;

class FrontEndSoak : public FrontEndTest {
protected:
    struct SoakAction {
        const char* name;
        int weight;
        std::function<void(FrontEndSoak&)> run;
    };

    void SetUp() override {
        FrontEndTest::SetUp();
        rng_.seed(20240611);
        // The cameras of the card and dress-up levels take no picture without a renderer, and
        // the card's finale is not part of the game yet: both are said once per press.
        noCamera_.emplace(allowLogLines("nothing draws pictures here"));
        noFinale_.emplace(allowLogLines("Scene/GameOver.csb could not be built"));
    }
    void TearDown() override {
        noCamera_.reset();
        noFinale_.reset();
        FrontEndTest::TearDown();
    }
    std::optional<testing_support::LogRule::Allowance> noCamera_;
    std::optional<testing_support::LogRule::Allowance> noFinale_;

    /// Starts the game as the host does: the start-up hook, then finished launching.
    void launch() {
        startGameApp();
        ASSERT_TRUE(currentGameApp());
        currentGameApp()->onLaunchFinished();
        ++launches_;
    }

    /// One frame, watching the input switch.
    void frame() {
        frames(1);
        ++frameCount_;
        if (director().isAnimating() && !director().getTouchDispatcher().isEnabled()) {
            const int longest =
                shownClass() == "GiveGifts" ? kLongestGiftShopPause : kLongestInputPause;
            if (++inputOffFor_ == longest + 1)
                ADD_FAILURE() << "input stayed off for more than " << kLongestInputPause
                              << " frames, in " << shownClass() << " after " << lastAction_;
        } else {
            inputOffFor_ = 0;
        }
    }
    void framesOf(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void touch(engine::TouchPhase phase, int id, Vec2 at) {
        queueTouch(phase, id, at.x, at.y);
        frame();
    }
    void tapAt(Vec2 at) {
        touch(engine::TouchPhase::Began, 1, at);
        touch(engine::TouchPhase::Ended, 1, at);
    }

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    static bool onScreen(Vec2 p) { return p.x >= 0 && p.x <= 1920 && p.y >= 0 && p.y <= 1080; }
    Vec2 anywhere() {
        return {static_cast<float>(uniform(0, 1920)), static_cast<float>(uniform(0, 1080))};
    }

    /// The buttons a finger could press now: shown, touch-enabled and enabled, with their middle
    /// on the screen, in the shown scene and on the running one (the exit window sits on the
    /// running scene). Buttons waiting off screen to slide in are out of a finger's reach.
    std::vector<engine::ui::Button*> pressableButtons() const {
        std::vector<engine::ui::Button*> out;
        const std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
            if (auto* b = dynamic_cast<engine::ui::Button*>(&node))
                if (b->isShown() && b->isTouchEnabled() && b->isEnabled() &&
                    onScreen(b->worldBoundingBox().center()))
                    out.push_back(b);
            for (const auto& child : node.getChildren()) walk(*child);
        };
        engine::Scene* shown = shownScene();
        engine::Scene* running = director().getRunningScene();
        if (shown) walk(*shown);
        if (running && running != shown) walk(*running);
        return out;
    }
    /// The centre of a random pressable button, or a random point when there is none.
    Vec2 someButton() {
        const auto buttons = pressableButtons();
        if (buttons.empty()) return anywhere();
        return buttons[static_cast<std::size_t>(uniform(0, static_cast<int>(buttons.size()) - 1))]
            ->worldBoundingBox()
            .center();
    }

    static std::vector<SoakAction> soakActions() {
        using Phase = engine::TouchPhase;
        return {
            {"tap anywhere", 6, [](FrontEndSoak& s) { s.tapAt(s.anywhere()); }},
            {"press a button", 10, [](FrontEndSoak& s) { s.tapAt(s.someButton()); }},
            {"drag", 5,
             [](FrontEndSoak& s) {
                 const Vec2 from = s.anywhere(), to = s.anywhere();
                 const int moves = s.uniform(1, 20);
                 s.touch(Phase::Began, 1, from);
                 for (int i = 1; i <= moves; ++i) {
                     const float t = static_cast<float>(i) / static_cast<float>(moves);
                     s.touch(Phase::Moved, 1,
                             {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
                 }
                 s.touch(Phase::Ended, 1, to);
             }},
            {"short swipe", 3,
             [](FrontEndSoak& s) {
                 const Vec2 from = s.anywhere();
                 const float dx = static_cast<float>(s.uniform(-8, 8));
                 s.touch(Phase::Began, 1, from);
                 s.touch(Phase::Ended, 1, {from.x + dx, from.y});
             }},
            {"press a button and slide off", 2,
             [](FrontEndSoak& s) {
                 const Vec2 at = s.someButton();
                 s.touch(Phase::Began, 1, at);
                 s.framesOf(s.uniform(0, 10));
                 s.touch(Phase::Moved, 1, {at.x + 400, at.y});
                 s.touch(s.uniform(0, 1) ? Phase::Ended : Phase::Cancelled, 1, {at.x + 400, at.y});
             }},
            {"two fingers", 2,
             [](FrontEndSoak& s) {
                 const Vec2 a = s.someButton(), b = s.anywhere();
                 s.touch(Phase::Began, 1, a);
                 s.touch(Phase::Began, 2, b);
                 s.touch(Phase::Ended, s.uniform(1, 2), a);
                 s.framesOf(s.uniform(0, 40));
                 s.touch(Phase::Ended, 1, a);
                 s.touch(Phase::Ended, 2, b);
             }},
            {"back key", 1,
             [](FrontEndSoak& s) {
                 onHostBackKey();
                 s.frame();
             }},
            {"compression notice", 1,
             [](FrontEndSoak& s) {
                 onHostCompressionNotice();
                 s.frame();
             }},
            {"background and back", 1,
             [](FrontEndSoak& s) {
                 engine::Application* app = engine::Application::getInstance();
                 ASSERT_TRUE(app);
                 app->onEnteredBackground();
                 if (s.uniform(0, 1)) s.tapAt(s.someButton());  // queued while frozen
                 s.framesOf(s.uniform(1, 30));
                 app->onWillEnterForeground();
                 s.frame();
             }},
            {"frames", 5, [](FrontEndSoak& s) { s.framesOf(s.uniform(1, 90)); }},
        };
    }

    void checkStore() {
        for (const auto& [key, value] : store().entries()) {
            const StoreRule* rule = nullptr;
            for (const StoreRule& r : kStoreRules)
                if (key == r.key) rule = &r;
            if (!rule) {
                ADD_FAILURE() << "unexpected store key " << key << " after " << lastAction_;
                continue;
            }
            if (rule->isBool) {
                EXPECT_TRUE(std::holds_alternative<bool>(value)) << key << " after " << lastAction_;
                continue;
            }
            const auto* n = std::get_if<std::int32_t>(&value);
            if (!n) {
                ADD_FAILURE() << key << " is not an integer after " << lastAction_;
                continue;
            }
            EXPECT_GE(*n, rule->min) << key << " after " << lastAction_;
            EXPECT_LE(*n, rule->max) << key << " after " << lastAction_;
        }
    }

    void checkScene() {
        const std::string shown = shownClass();
        EXPECT_TRUE(kKnownScenes.count(shown))
            << "unknown scene '" << shown << "' after " << lastAction_;
        seen_.insert(shown);
        if (album()) seen_.insert("Album");
        if (director().getRunningScene() && director().getRunningScene()->getChildByName("KeepOut"))
            seen_.insert("exit window");
    }

    /// Plays `count` random actions; a game ended through the exit window is started again.
    void play(int count) {
        const std::vector<SoakAction> actions = soakActions();
        int total = 0;
        for (const SoakAction& a : actions) total += a.weight;
        for (int i = 0; i < count && !HasFatalFailure(); ++i) {
            if (director().hasEnded()) launch();
            int pick = uniform(0, total - 1);
            const SoakAction* action = &actions.front();
            for (const SoakAction& a : actions) {
                if (pick < a.weight) {
                    action = &a;
                    break;
                }
                pick -= a.weight;
            }
            lastAction_ = std::string(action->name) + " (action " + std::to_string(i) + ")";
            action->run(*this);
            if (director().hasEnded()) continue;  // "Yes" in the exit window
            checkScene();
            checkStore();
            if (::testing::Test::HasFailure()) break;  // the first fault tells the most
        }
    }

    void writePictures(PictureKind kind, std::initializer_list<int> numbers, int counter) {
        for (int n : numbers)
            ASSERT_TRUE(testing_support::writeSolidPicture(
                writableFolder() + pictureFileName(kind, n), 16, 12, {200, 200, 200, 200}));
        store().setInt(pictureCounterKey(kind), counter);
    }

    std::mt19937 rng_;
    int frameCount_ = 0;
    int inputOffFor_ = 0;
    int launches_ = 0;
    std::string lastAction_ = "the launch";
    std::set<std::string> seen_;
};

TEST_F(FrontEndSoak, RandomPlayKeepsTheGameInItsScenesWithSaneProgress) {
    // A player who has saved pictures of both kinds, some numbers missing.
    store().setBool(keys::isFirstPlay, true);
    store().setInt(keys::currentLevel, 2);
    store().setInt(keys::goldCoinsNum, 30);
    for (const char* key : {keys::currentHeadwearId, keys::currentHairId, keys::currentClothId})
        store().setInt(key, 1);
    writePictures(PictureKind::reload, {1, 2, 4, 5}, 6);
    writePictures(PictureKind::card, {2, 3}, 4);

    launch();
    play(4000);

    EXPECT_GT(frameCount_, 3000);
    for (const char* scene : {"EntranceInterface", "PassingAnimation", "MainInterface", "Album",
                              "exit window", "Reloading"})
        EXPECT_TRUE(seen_.count(scene)) << "the random play never reached " << scene;
    for (const testing_support::LoggedLine& line : logged().lines())
        EXPECT_NE(line.priority, engine::LogPriority::Error) << line.tag << ": " << line.message;
}

TEST_F(FrontEndSoak, RandomPlayFromAFreshInstall) {
    launch();
    play(1500);
    EXPECT_TRUE(store().getBool(keys::isFirstPlay)) << "the hub was reached and wrote the defaults";
    for (const testing_support::LoggedLine& line : logged().lines())
        EXPECT_NE(line.priority, engine::LogPriority::Error) << line.tag << ": " << line.message;
}

}  // namespace
