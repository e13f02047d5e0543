/*
 * Puts a level scene on screen and then judges it from outside, through the key-value store, the
 * looks of its nodes and the list of recorded sounds. A test writes its coins and owned items
 * first and calls enterLevel afterwards, because the scene is created inside that call. Timed
 * checks count from a noted start frame: waitForReward turns a reward step into seconds, and
 * runUntil turns seconds into the frames still to run. What goes wrong is reported as a test
 * failure, not through a return value.
 */
#include "tests/game/level_test.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/director/transition.h"
#include "engine/storage/key_value_store.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "services/switch_sprite.h"

// An ASSERT that fails here leaves only this function, and the calling test goes on. An empty
// `create` counts as a level that could not be created. The blank scene gets one frame so that
// replaceScene has a running scene to fade from.
void LevelTest::enterLevel(const SceneFactory& create, Entry entry) {
    if (entry == Entry::ThroughFade) {
        runScene(engine::Scene::create());
        frames(1);
    }
    std::shared_ptr<engine::Scene> level = create ? create() : nullptr;
    ASSERT_TRUE(level) << "the level could not be created";
    if (entry == Entry::Direct) {
        runScene(std::move(level));
        return;
    }
    director().replaceScene(engine::TiledFadeTransition::create(0.5, std::move(level)));
    frames(1);
    ASSERT_TRUE(inTransition()) << "the fade did not start";
}

void LevelTest::setCoins(int total) { store().setInt(keys::goldCoinsNum, total); }

int LevelTest::coins() const { return store().getInt(keys::goldCoinsNum, -1); }

void LevelTest::own(const char* family, int n) { store().setBool(keys::item(family, n), true); }

bool LevelTest::owns(const char* family, int n) const {
    return store().getBool(keys::item(family, n), false);
}

void LevelTest::expectLockLook(std::string_view path, bool locked) {
    SCOPED_TRACE(std::string(path) + (locked ? " locked" : " owned"));
    engine::Node* item = need(path);
    if (!item) return;
    const engine::Color3B tint =
        locked ? engine::Color3B{180, 180, 180} : engine::Color3B{255, 255, 255};
    const engine::Color3B shown = item->getColor();
    EXPECT_EQ(shown, tint) << "tinted (" << int{shown.r} << ", " << int{shown.g} << ", "
                           << int{shown.b} << ")";
    engine::Node* lock = item->getChildByName("lock");
    if (!lock) {
        ADD_FAILURE() << "the item has no child lock";
        return;
    }
    const bool seen = lock->isVisible() && lock->getOpacity() > 0;
    EXPECT_EQ(seen, locked) << "its lock is " << (lock->isVisible() ? "visible" : "hidden")
                            << " at opacity " << int{lock->getOpacity()};
}

void LevelTest::expectNotEnoughVoice() {
    const std::string voice = std::string("voice Music/Voice/") +
                              (SwitchSprite::getInstance()->isEnglish() ? "English" : "Chinese") +
                              "/voice_gold_not_enough.mp3";
    const std::vector<std::string> lines = soundLines();
    std::string heard;
    for (const std::string& line : lines) heard += "\n  " + line;
    EXPECT_EQ(count(lines, voice), 1) << "heard:" << heard;
    const int stop = indexOf(lines, "stopEffects");
    EXPECT_GE(stop, 0) << "the effects were not stopped; heard:" << heard;
    EXPECT_LT(stop, indexOf(lines, voice)) << "the effects stop first; heard:" << heard;
    // rfind starting at position 0 can match only at the beginning, so this is a prefix test. A
    // repeat of the right voice is not reported here, as the count above covers it.
    for (const std::string& line : lines) {
        if (line.rfind("voice ", 0) == 0 && line != voice)
            ADD_FAILURE() << "another voice was heard: " << line;
    }
}

void LevelTest::expectCounterShows(int total) {
    EXPECT_EQ(labelText("goldCoins/money"), std::to_string(total));
}

void LevelTest::dragNodeOnto(std::string_view from, std::string_view to, int moves) {
    if (!need(from) || !need(to)) return;
    drag(centreOf(from), centreOf(to), moves);
}

void LevelTest::tapRewardCoin(int n) { tapNode(numbered("goldCoins/gold_", n)); }

void LevelTest::runUntil(std::uint64_t frame, double s) {
    if (!std::isfinite(s) || s < 0) {
        ADD_FAILURE() << "runUntil needs a time of 0 or more, not " << s;
        return;
    }
    // Something lasting s that starts in frame F ends in the frame where s has accumulated:
    // F itself gives the first 1/60 s.
    const auto span = static_cast<std::uint64_t>(std::max(1L, std::lround(s * 60.0)));
    // The start frame is counted in the span: 2.5 s from frame 100 gives a span of 150 and ends in
    // frame 249. With s = 0 the span is still 1, so the last frame is the start frame itself.
    const std::uint64_t last = frame + span - 1;
    const std::uint64_t now = director().getFrameCount();
    // Being exactly at the last frame is fine and runs nothing more. Only a later frame fails,
    // which also keeps the unsigned subtraction below from wrapping.
    if (now > last) {
        ADD_FAILURE() << s << " s after frame " << frame << " was frame " << last << ", and frame "
                      << now << " has already run";
        return;
    }
    frames(static_cast<int>(last - now));
}

void LevelTest::waitForReward(std::uint64_t started, const RewardTimeline& timeline,
                              RewardStep step) {
    double at = 0;
    switch (step) {
        case RewardStep::Opening:
            at = timeline.opening;
            break;
        case RewardStep::Fall:
            at = timeline.fall;
            break;
        case RewardStep::Gathering:
            at = timeline.gathering;
            break;
        case RewardStep::Crediting:
            at = timeline.crediting;
            break;
        case RewardStep::HubAfterCrediting:
            // The only step that is a sum: for the party reward it is 8.7 + 0.5 = 9.2 s after the
            // start.
            at = timeline.crediting + timeline.hubAfterCrediting;
            break;
    }
    runUntil(started, at);
}
