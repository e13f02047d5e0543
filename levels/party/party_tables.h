#pragma once
// The party's numbers: the cake panels and their drops, the confirm steps, the room panels, the
// table spots, the conveyor, the candles and the bursts. The numbered tables are read through
// NumberedTable::at, which refuses a number outside (a damaged store value) with one log line and
// gives the first row.

#include <array>
#include <cstddef>
#include <string>

#include "engine/base/log.h"
#include "engine/base/types.h"
#include "services/carry.h"
#include "services/effects.h"
#include "services/lockable.h"
#include "services/numbered_table.h"
#include "services/progress_keys.h"
#include "services/switch_sprite.h"

namespace party {

inline constexpr int kCakeSteps = 5;
inline constexpr int kCakeOptions = 3;
inline constexpr int kRoomOptions = 3;
inline constexpr int kDishes = 6;
inline constexpr int kSpots = 4;
inline constexpr int kCandles = 5;
inline constexpr int kCakeLayers = 4;

// --- cake assembly ---------------------------------------------------------------------------

/// How a layer falls onto the cake: eased by a bounce at the end, or straight and then squashed.
enum class Landing { bounce, squash };

/// One cake panel: its node under "makeCake", the lock family of its options, the cake child
/// its choice shows, the picture prefix, and the layer's fall.
struct CakePanel {
    const char* panel;
    const LockFamily* family;
    const char* cakeChild;
    const char* picturePrefix;
    float startY;
    float endY;
    double fall;
    Landing landing;
};

inline constexpr NumberedTable<CakePanel, kCakeSteps> kCakePanels{
    "the party's cake panel",
    {{
        {"bg_1", &kPlateLocks, "1", "Image/BirthdayParth/cake/plate_", 1665, 295, 0.4,
         Landing::bounce},
        {"bg_2", &kCakeDownLocks, "2", "Image/BirthdayParth/cake/cakeDown_", 1500, 180, 0.2,
         Landing::squash},
        {"bg_3", &kCakeUpLocks, "3", "Image/BirthdayParth/cake/cakeUp_", 1500, 365, 0.2,
         Landing::squash},
        {"bg_4", &kDecorateLocks, "4", "Image/BirthdayParth/cake/decorate_", 1500, 560, 0.2,
         Landing::squash},
        {"bg_5", &kCakeBoxLocks, "cakeBox", "Image/BirthdayParth/cake/cakeBox_", 1850, 400, 0.5,
         Landing::bounce},
    }}};
/// The cake top that is lower than the others, and where the decoration lands on it.
inline constexpr int kLowCakeTop = 3;
inline constexpr float kDecorationOnLowTop = 545;
inline constexpr int kCakeTopStep = 3;
inline constexpr int kDecorationStep = 4;

/// The squash after a straight fall: five scales of 0.05 s each.
inline constexpr double kSquashStep = 0.05;
inline constexpr std::array<engine::Vec2, 5> kSquash = {
    {{1.1f, 0.9f}, {0.85f, 1.1f}, {1.05f, 0.95f}, {0.95f, 1.05f}, {1.f, 1.f}}};

/// Where the cake panels stand when shown and when parked (x; each keeps its y).
inline constexpr float kCakePanelShownX = 1760;
inline constexpr float kCakePanelParkedX = 2100;
inline constexpr double kPanelSlide = 0.5;
/// How long the cover blocks taps after each choice.
inline constexpr double kChoiceCover = 0.5;

/// One press of the confirm button, by the cake step it confirms.
struct ConfirmStep {
    int nextStep;
    engine::Vec2 starsAt;
    float starsScale;
    playVoiceSe voice;
    double wait;
    playVoiceSe nextVoice;  // with the next panel's entrance (steps 1 to 4)
};
inline constexpr NumberedTable<ConfirmStep, kCakeSteps> kConfirmSteps{
    "the party's cake step",
    {{
        {2, {960, 230}, 1.f, playVoiceSe::voiceAppreciate, 2.5, voiceParty(3)},
        {3, {960, 280}, 1.f, playVoiceSe::voiceAppreciateCake, 3.0, voiceParty(4)},
        {4, {960, 410}, 1.f, playVoiceSe::voiceAppreciateCake, 3.0, voiceParty(5)},
        {5, {960, 465}, 0.6f, voiceParty(6), 5.5, voiceParty(7)},
        {5, {960, 400}, 1.5f, playVoiceSe::voiceAppreciate, 2.5, voiceParty(8)},
    }}};
/// After the box is confirmed: the cake leaves to the left, and a second later the wallpaper
/// panel comes in.
inline constexpr float kCakeOffStageX = -450;
inline constexpr double kCakeLeaves = 0.5;
inline constexpr double kRoomAfterCakeLeaves = 1.0;

// --- room decoration -------------------------------------------------------------------------

/// The room's steps: the wallpaper, the balloon and the dish phase, the closed box on the table,
/// and the opened cake with the reward.
inline constexpr int kWallpaperStep = 1;
inline constexpr int kBalloonStep = 2;
inline constexpr int kDishStep = 3;
inline constexpr int kBoxStep = 4;
inline constexpr int kRewardStep = 5;

/// A touch strip of the room panels, edges inside.
struct Strip {
    float left, right, bottom, top;
    [[nodiscard]] constexpr bool holds(engine::Vec2 p) const {
        return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
    }
};
inline constexpr Strip kLowerStrip{235, 1680, 60, 375};
inline constexpr Strip kConveyorStrip{235, 1680, 560, 875};

inline constexpr engine::Vec2 kRoomPanelShown{194.5f, 30};
inline constexpr engine::Vec2 kDishPanelShown{194.5f, 530};
inline constexpr engine::Vec2 kRoomPanelParked{194.5f, -400};
inline constexpr engine::Vec2 kDishPanelParked{194.5f, 1500};
inline constexpr double kNextPanelAfter = 2.5;
inline constexpr float kOptionPressed = 0.95f;

inline constexpr engine::Color3B kWhite{255, 255, 255};
inline constexpr engine::Color3B kTargetOverlapped{255, 0, 0};
inline constexpr engine::Color3B kSpotOverlapped{255, 255, 0};

/// What a room panel is for.
enum class RoomPiece { wallpaper, balloon };

/// The wallpaper and the balloon phase (room steps 1 and 2).
struct RoomPanel {
    RoomPiece piece;
    const char* panel;    // below the root
    const char* options;  // below the root, holding "spr_1".."spr_3"
    const char* target;   // below "layNode"
    const char* chosenKey;
    const LockFamily* family;
    carry::HomeSlot home;  // where the carried piece goes back in its option
};
/// By room step: the wallpaper's (kWallpaperStep), the balloons' (kBalloonStep).
inline constexpr NumberedTable<RoomPanel, 2> kRoomPanels{"the party's room panel",
                                                         {{
                                                             {RoomPiece::wallpaper,
                                                              "wallpaperNode",
                                                              "wallpaperNode/scroll/panel",
                                                              "wallpaper",
                                                              keys::wallpaperId,
                                                              &kWallpaperLocks,
                                                              {{188, 146}, 0.45f}},
                                                             {RoomPiece::balloon,
                                                              "balloonNode",
                                                              "balloonNode/scroll/panel",
                                                              "balloon",
                                                              keys::balloonId,
                                                              &kBalloonLocks,
                                                              {{188, 140}, 0.7f}},
                                                         }}};
inline constexpr carry::HomeSlot kDishHome{{188, 146}, 0.7f};

inline std::string carriedBalloonPicture(int n) {
    return "Image/BirthdayParth/qiqiu_whole_" + std::to_string(n) + ".png";
}
inline std::string panelBalloonPicture(int n) {
    return "Image/BirthdayParth/qiqiu_part_" + std::to_string(n) + ".png";
}
inline std::string dishPicture(int n) {
    return "Image/BirthdayParth/food_" + std::to_string(n) + ".png";
}

inline constexpr effects::BurstDef kWallpaperSparkle{effects::kSparkle, {450, 700}};
inline constexpr effects::BurstDef kBalloonSparkle{effects::kSparkle, {1470, 700}};
inline constexpr double kCakeAfterLastDish = 5.0;

/// The neon wallpaper's lights, and the fades of the second and third wallpapers.
inline constexpr const char* kNeonTimeline = "Node/neon.csb";
inline constexpr double kWallpaperFade = 3.0;
inline constexpr int kNeonGlowLow = 100;
inline constexpr int kStarsLow = 0;

/// A balloon's endless bob: three vertical moves.
struct Bob {
    std::array<float, 3> rise;
    std::array<double, 3> seconds;
};
inline constexpr Bob kBobL1{{60, -120, 60}, {1.5, 2.0, 1.7}};
inline constexpr Bob kBobL2{{-40, 80, -40}, {1.0, 1.5, 1.4}};
inline constexpr Bob kBobL3{{-50, 100, -50}, {1.5, 1.6, 1.3}};
/// Which bob each balloon "1".."3" of a bunch runs (none: it stays still), by bunch.
using BunchBobs = NumberedTable<const Bob*, 3>;
inline constexpr NumberedTable<BunchBobs, kRoomOptions> kBunchBobs{
    "the party's balloon bunch",
    {{
        {"a balloon", {&kBobL1, &kBobL2, &kBobL3}},
        {"a balloon", {&kBobL1, &kBobL3, &kBobL2}},
        {"a balloon", {nullptr, nullptr, &kBobL1}},
    }}};

// --- candles, reward and leaving -------------------------------------------------------------

/// Where the candles stand on the cake, in the space of "birthdayCake".
inline constexpr NumberedTable<engine::Vec2, kCandles> kCandleTargets{
    "the party's candle", {{{1185, 660}, {1370, 660}, {1433, 583}, {1245, 558}, {1106, 587}}}};

inline constexpr float kFigureAtCakeX = 960;
inline constexpr double kFigureWalk = 0.7;
inline constexpr float kCakeAtTableX = 1280;
inline constexpr engine::Vec2 kBoxAbove{0, 1850};
inline constexpr engine::Vec2 kBoxOnTable{0, 400};
inline constexpr double kBoxWaits = 0.8, kBoxDrop = 1.0, kBoxSettles = 0.4, kBoxLifts = 0.4;
inline constexpr double kRockEvery = 3.5;
/// The rocking of the closed box: (degrees, seconds) of each turn.
inline constexpr std::array<std::array<float, 2>, 6> kRock = {
    {{-6, 0.2f}, {6, 0.4f}, {-6, 0.4f}, {6, 0.4f}, {-6, 0.4f}, {0, 0.2f}}};
inline constexpr effects::BurstDef kBoxOpenStars{effects::kStarShower, {960, 420}};

inline constexpr double kBlowButtonAfter = 1.0;
inline constexpr double kCandlesAfterButton = 3.5;
inline constexpr float kBlowButtonX = 1500;
inline constexpr double kCandleMarchEach = 0.5;
inline constexpr double kCandleMarch = 0.5;
inline constexpr double kFlamesAfter = 3.0;

inline constexpr const char* kFlameName = "fire";
inline constexpr effects::BurstDef kFlame{
    "Image/Particle/candle_fire.plist", {10, 82}, 0.5f, 0.f, 0.f, true};
inline constexpr effects::BurstDef kBreathPuff{
    "Image/Particle/1.plist", {967, 588}, 1.f, 0.f, 0.f, true};
inline constexpr const char* kBlowTickKey = "updateByTime";
inline constexpr float kBlowTick = 0.1f;
inline constexpr int kTicksToBlowOut = 21;
/// The flames' scale after blow tick b (b below kTicksToBlowOut): 0.5 − 0.02·b, never below 0
/// nor above the lit flame's 0.5.
[[nodiscard]] constexpr float flameScaleAfter(int ticks) {
    const float s = 0.5f - 0.02f * static_cast<float>(ticks);
    return s < 0.f ? 0.f : (s > 0.5f ? 0.5f : s);
}

}  // namespace party
