#pragma once
// The coin reward at the end of the party, the dress-up level and the finale: an opening
// effect, five coins fall into the room, the player taps them to collect them, the rest are
// gathered and credited by themselves, and the game returns to the hub. One CoinReward per
// rewarding scene; each scene's differences are a RewardDef.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "services/coins.h"
#include "services/effects.h"

namespace engine {
class Node;
namespace ui {
class AtlasLabel;
}
}  // namespace engine

namespace coins {

/// Where collected coins fly to, and how. The point is in the coins' own parent, the counter
/// "goldCoins", so a collected coin lands on the counter wherever a scene puts it.
inline constexpr engine::Vec2 kRewardCorner{90, 84};
inline constexpr double kCollectFlight = 0.4;
inline constexpr double kCollectShrink = 0.3;
inline constexpr float kCollectedScale = 0.7f;
/// The wait before the hub when the crediting step credits the last coin.
inline constexpr double kHubAfterCredit = 0.5;

/// The three falls of a reward coin, each a move down eased by a bounce at the end:
/// A 1480 units in 1.0 s, B RewardDef::fallB units in 1.5 s, C 1580 units in 1.3 s.
enum class Fall : std::uint8_t { A, B, C };
inline constexpr float kFallA = 1480.f, kFallC = 1580.f;
inline constexpr double kFallASeconds = 1.0, kFallBSeconds = 1.5, kFallCSeconds = 1.3;

/// The opening effect: the fireworks salvo into the salvo node, or one burst.
enum class Opening : std::uint8_t { salvo, burst };

inline constexpr effects::BurstDef kThanksHearts{
    "Image/Particle/aiXin_2.plist", {180, 150}, 1.5f, 0.f, 3.f};
inline constexpr effects::BurstDef kClothesChanged{
    "Image/Particle/clothes_changed.plist", {960, 500}, 1.1f, 0.f, 0.5f};

/// A scene's reward. The steps follow one another on the scene, each after its wait:
///
/// |                        | party           | finale          | dress-up              |
/// |------------------------|-----------------|-----------------|-----------------------|
/// | before the steps       | nothing         | nothing         | hide "bg_2",          |
/// |                        |                 |                 | "photographBtn", the  |
/// |                        |                 |                 | open item panel       |
/// | wait, step A (opening) | 0.2 s           | 0.5 s           | 0.5 s                 |
/// | opening                | fireworks salvo | kThanksHearts   | "sound_blink" and     |
/// |                        |                 | on the figure   | kClothesChanged       |
/// | wait, step B (fall)    | 3 s             | 3.5 s           | 1.5 s                 |
/// | fall B                 | 1430            | 1530            | 1530                  |
/// | coins 1..5 fall        | A B A B C       | C A B C B       | C A B C B             |
/// | wait, step C (gather)  | 5 s             | 5 s             | 5 s                   |
/// | wait, step D (credit)  | 0.5 s           | 0.5 s           | 0.5 s                 |
/// | hub after the last tap | 1.0 s           | 0.5 s           | 0.5 s                 |
/// | music stopped for hub  | yes             | yes             | no                    |
///
/// Step B also hides the salvo node again (party), plays "sound_celebrate" and schedules the
/// scene's confetti routine every 0.5 s.
struct RewardDef {
    std::array<const char*, 2> hideFirst;  // paths below the scene's root; nullptr: none
    double openingAfter;
    Opening opening;
    effects::BurstDef openingBurst;  // for Opening::burst
    bool blinkSound;                 // "sound_blink" with the opening
    double fallAfter;
    bool hideOpeningAtFall;
    float fallB;
    std::array<Fall, 5> falls;
    double gatherAfter;
    double creditAfter;
    double hubAfterLastTap;
    bool stopMusic;
};

inline constexpr RewardDef kPartyReward{{nullptr, nullptr},
                                        0.2,
                                        Opening::salvo,
                                        {nullptr, {0, 0}},
                                        false,
                                        3.0,
                                        true,
                                        1430.f,
                                        {Fall::A, Fall::B, Fall::A, Fall::B, Fall::C},
                                        5.0,
                                        0.5,
                                        1.0,
                                        true};
inline constexpr RewardDef kFinaleReward{{nullptr, nullptr},
                                         0.5,
                                         Opening::burst,
                                         kThanksHearts,
                                         false,
                                         3.5,
                                         false,
                                         1530.f,
                                         {Fall::C, Fall::A, Fall::B, Fall::C, Fall::B},
                                         5.0,
                                         0.5,
                                         0.5,
                                         true};
inline constexpr RewardDef kDressUpReward{{"bg_2", "photographBtn"},
                                          0.5,
                                          Opening::burst,
                                          kClothesChanged,
                                          true,
                                          1.5,
                                          false,
                                          1530.f,
                                          {Fall::C, Fall::A, Fall::B, Fall::C, Fall::B},
                                          5.0,
                                          0.5,
                                          0.5,
                                          false};

/// The rewarding scene.
struct RewardScene {
    /// The scene: the steps run on it and its confetti is scheduled on it.
    engine::Node& scene;
    /// Its scene file's root, holding "goldCoins" (with "money" and "gold_1".."gold_5") and the
    /// nodes of RewardDef::hideFirst.
    engine::Node& root;
    /// Where the opening happens: the salvo node (party), the figure (finale), the scene
    /// (dress-up).
    engine::Ref<engine::Node> openingOn;
    /// The scene's confetti routine (its `createCaiDai`), which calls effects::confettiBurst.
    std::function<void(float)> createCaiDai;
    /// Hidden with RewardDef::hideFirst when given (the dress-up level's open item panel).
    engine::Ref<engine::Node> openPanel = {};
};

/// One reward, owned by its scene (a member, built with it). Every reward credits exactly five
/// coins: a coin is credited once, by its tap or by the crediting step, and never collected
/// again; the hub is entered once, after the fifth credit. "goldCoins_getNum" and
/// "goldCoins_overplusNum" show the reward's progress (taps credited, coins left to credit).
class CoinReward {
public:
    CoinReward();
    ~CoinReward();
    CoinReward(const CoinReward&) = delete;
    CoinReward& operator=(const CoinReward&) = delete;

    /// Starts the reward (a scene's `goldCoinsScattering`): looks up the coins and the
    /// counter, runs the step before, then steps A to D. A second start is logged and ignored.
    void start(const RewardScene& at, const RewardDef& def);

    /// The touch-began part of collecting: every coin whose hit box holds the point and that
    /// is still in play (falling, lying or being gathered) flies to kRewardCorner on the counter
    /// and is credited on arrival. Returns how many the touch collected; 0 before start.
    int collectAt(engine::Vec2 worldPoint);

    [[nodiscard]] bool isStarted() const { return started_; }
    /// Coins credited so far, by taps and by the crediting step.
    [[nodiscard]] int credited() const { return credited_; }
    /// True once the fifth coin is credited and the way to the hub has begun.
    [[nodiscard]] bool isLeaving() const { return leaving_; }

private:
    enum class CoinState : std::uint8_t { waiting, gathering, tapped, parked, credited };

    void open(const engine::Ref<engine::Node>& openingOn);
    void fall(const engine::Ref<engine::Node>& openingOn,
              const std::function<void(float)>& createCaiDai);
    void gather();
    void creditTheRest();
    void collect(std::size_t i);
    void creditTap(std::size_t i);
    /// Credits coin i unless it already was; false then. `alongWith` is written with its coin.
    bool credit(std::size_t i, double hubAfter, const AlongWith& alongWith = {});
    /// Runs `step` later only while this reward still exists.
    template <class F>
    auto whileAlive(F step) {
        return [alive = std::weak_ptr<int>(alive_), step] {
            if (!alive.expired()) step();
        };
    }

    std::shared_ptr<int> alive_;
    RewardDef def_{};
    engine::Ref<engine::Node> scene_;
    engine::Ref<engine::ui::AtlasLabel> money_;
    std::array<engine::Ref<engine::Node>, kRewardCoins> coins_;
    std::array<CoinState, kRewardCoins> states_{};
    bool started_ = false;
    bool leaving_ = false;
    int tapped_ = 0;
    int credited_ = 0;
};

}  // namespace coins
