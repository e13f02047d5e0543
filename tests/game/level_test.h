#pragma once
// LevelTest: the base of the tests of the levels and the finale. On top of SceneTest it enters a
// level from a store the test prepared, as the hub does, and checks what every level shares:
// the coin counter, lockable items, the voice that says the coins are too few, the spend
// animation and the coin reward, and a piece dragged onto a target.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/node/scene.h"
#include "tests/game/scene_test.h"

class LevelTest : public SceneTest {
public:
    /// How the level is entered: at once as the first scene, or through the hub's half-second
    /// tiled fade from a scene that was running before it.
    enum class Entry { Direct, ThroughFade };

    /// The moments of a coin reward, in seconds after the frame it started in: the opening
    /// effect, the coins' fall, the automatic collection, the crediting of the coins not tapped;
    /// then how long after the last coin is credited the scene asks for the hub, when that coin
    /// was tapped or when it was credited by the crediting step.
    struct RewardTimeline {
        double opening, fall, gathering, crediting;
        double hubAfterLastTap, hubAfterCrediting;
    };
    /// The party's reward (candles out), the finale's, the dress-up level's.
    static constexpr RewardTimeline kPartyReward{0.2, 3.2, 8.2, 8.7, 1.0, 0.5};
    static constexpr RewardTimeline kFinaleReward{0.5, 4.0, 9.0, 9.5, 0.5, 0.5};
    static constexpr RewardTimeline kDressUpReward{0.5, 2.0, 7.0, 7.5, 0.5, 0.5};
    enum class RewardStep { Opening, Fall, Gathering, Crediting, HubAfterCrediting };

protected:
    using SceneFactory = std::function<std::shared_ptr<engine::Scene>()>;

    /// From the call of the spend animation (the release that bought the item) to its unlock
    /// step; the input cover is up all that time.
    static constexpr double kSpendSeconds = 2.6;
    /// What a locked item costs.
    static constexpr int kPrice = 5;

    /// Creates the level with `create` from the store as the test has prepared it (set the keys
    /// first) and runs it. Entry::ThroughFade runs a plain scene first and replaces it through a
    /// tiled fade of 0.5 s, as the hub does; the call returns as the fade begins, so the test can
    /// check it with expectTiledFadeTo or let it run out with seconds(0.5).
    void enterLevel(const SceneFactory& create, Entry entry = Entry::Direct);

    /// Writes the coin total "goldCoins_num".
    void setCoins(int total);
    /// The coin total in the store; -1 when it is absent.
    [[nodiscard]] int coins() const;
    /// Writes the lock key of item `n` of a family ("isLockPlate_" and 2) true: the item is
    /// owned.
    void own(const char* family, int n);
    /// Whether the lock key of item `n` of a family is true.
    [[nodiscard]] bool owns(const char* family, int n) const;

    /// The look of a lockable item: locked, it is tinted (180, 180, 180) and its child "lock" is
    /// seen; owned, it is white (255, 255, 255) and its "lock" is not seen (hidden, or faded out
    /// to nothing by the unlock animation).
    void expectLockLook(std::string_view path, bool locked);
    /// The sounds since the last look at them hold the not-enough voice: every sound effect
    /// stopped, then "voice_gold_not_enough" once, in the current language, and no other voice.
    /// Takes the sounds.
    void expectNotEnoughVoice();
    /// The coin counter "goldCoins/money" shows `total`.
    void expectCounterShows(int total);

    /// Down at the centre of the node at `from`, `moves` moves over as many frames, up at the
    /// centre of the node at `to` (both taken before the finger lands).
    void dragNodeOnto(std::string_view from, std::string_view to, int moves = 10);
    /// A tap on reward coin n ("goldCoins/gold_" + n).
    void tapRewardCoin(int n);

    /// Runs frames until `s` seconds have passed from the start of frame `frame` (a
    /// releaseFrame()): the frame in which something started in that frame and lasting `s`
    /// ends. A test failure if that frame has already run.
    void runUntil(std::uint64_t frame, double s);
    /// runUntil(releaseFrame(), s).
    void waitAfterRelease(double s) { runUntil(releaseFrame(), s); }
    /// Runs to the unlock step of a spend animation started by the last release.
    void waitForSpendAnimation() { waitAfterRelease(kSpendSeconds); }
    /// Runs to a step of a reward started in frame `started` (a releaseFrame(), or a frame the
    /// test noted).
    void waitForReward(std::uint64_t started, const RewardTimeline& timeline, RewardStep step);
};
