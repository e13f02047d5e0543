#pragma once
// The finale's numbers: where the gift sits in its box and on the stage, how the panel pops open
// and the box wiggles, how the envelope comes in and the card sails out, the show of every gift,
// the flowers and music notes, and the scrolling scenery of the toy train.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/types.h"
#include "services/effects.h"
#include "services/numbered_table.h"

namespace finale {

inline constexpr int kGifts = 6;
inline constexpr int kGiftBoxes = 6;
inline constexpr int kEnvelopes = 3;
inline constexpr int kStickers = 3;

/// What the finale does with a gift number outside its tables (a damaged or missing store
/// value): it goes on without the gift's place or show (NumberedTable::atOr).
inline constexpr const char* kWithoutIt = "the finale goes on without it";

/// Where the wrapped gift sits in its box's "box_1", by gift number (the same places as in the
/// gift-wrapping level's boxes).
using GiftSlots = NumberedTable<engine::Vec2, kGifts>;
inline constexpr GiftSlots kBoxSlots{
    "gift", {{{140, 135}, {145, 145}, {142, 150}, {142, 90}, {142, 100}, {142, 190}}}};
/// Where the unwrapped gift stands on the stage "redBg", by gift number.
inline constexpr GiftSlots kShowSlots{
    "gift", {{{372, 325}, {372, 325}, {372, 325}, {372, 250}, {372, 315}, {372, 430}}}};
/// The place of a gift number that is not in the tables.
inline constexpr engine::Vec2 kNoSlot{0, 0};

// The box's pictures: "Image/GiveGifts/giftBox" + box + "_1.png" (body, holds the gift), "_2"
// (front), "_3" (lid).
inline constexpr const char* kBoxPicture = "Image/GiveGifts/giftBox";
inline constexpr int kBoxParts = 3;
inline constexpr int kBoxBody = 1;
inline constexpr int kBoxLid = 3;

// The gift's arrival: after 1 s the panel pops open (1.1 in 0.3 s, 0.95 in 0.1 s, 1.0 in
// 0.05 s); 0.7 s later the box starts wiggling and may be opened.
inline constexpr double kArrivalAfter = 1.0;
struct ScaleStep {
    double seconds;
    float scale;
};
inline constexpr std::array<ScaleStep, 3> kPanelPop = {{{0.3, 1.1f}, {0.1, 0.95f}, {0.05, 1.0f}}};
inline constexpr double kBoxReadyAfterPop = 0.7;
struct TurnStep {
    double seconds;
    float degrees;
};
/// One wiggle of the box; then it rests kWiggleRest seconds, for ever.
inline constexpr std::array<TurnStep, 6> kWiggle = {
    {{0.1, 5.f}, {0.2, -10.f}, {0.2, 10.f}, {0.2, -10.f}, {0.2, 10.f}, {0.1, -5.f}}};
inline constexpr double kWiggleRest = 1.5;

// Opening the box: the lid flies up 100 units in 0.2 s and fades in 0.1 s; stars burst from the
// box; 0.5 s later the gift show begins, and 0.3 s after that the box is hidden.
inline constexpr engine::Vec2 kLidFlight{0, 100};
inline constexpr double kLidFlightSeconds = 0.2;
inline constexpr double kLidFadeSeconds = 0.1;
inline constexpr effects::BurstDef kBoxStars{
    "Image/Particle/gift_star.plist", {150, 130}, 1.5f, 0.f, 0.6f};
inline constexpr double kShowAfterTouch = 0.5;
inline constexpr double kBoxHiddenAfterShow = 0.3;

// The gift rises out of the box by 200 units in 0.2 s, then moves onto the stage and grows to
// full size in 0.3 s; its show starts after that.
inline constexpr engine::Vec2 kGiftRise{0, 200};
inline constexpr double kGiftRiseSeconds = 0.2;
inline constexpr double kGiftToStageSeconds = 0.3;
inline constexpr float kGiftStageScale = 1.0f;
/// From the start of the show (the lid touched plus 0.5 s) to the thanks and the reward.
inline constexpr double kThanksAfterShow = 5.0;
/// Local z-order of a gift drawn in front of its show's bursts and notes.
inline constexpr int kGiftInFront = 10;
/// Local z-order of the bursts and notes added to the stage.
inline constexpr int kOnStage = 1;

/// Where a gift show's burst goes.
enum class BurstOn : unsigned char { none, stage, gift, partC };
/// What a gift show starts besides its burst.
enum class Repeating : unsigned char { none, flowers, notes };

/// The show of one gift. Each starts with "sound_blink".
struct GiftShow {
    const char* timeline;  // looped on the gift from frame 0; nullptr: none
    bool inFront;          // the gift at local z-order kGiftInFront
    effects::BurstDef burst;
    BurstOn burstOn;
    Repeating repeating;
    bool scenery;  // "map_1" and "map_2" shown and scrolled every frame
};

inline constexpr float kShowEmitting = 4.f;
/// |   | show                                                                                 |
/// |---|--------------------------------------------------------------------------------------|
/// | 1 | flowers fly out of the gift every 0.5 s, 8 times                                     |
/// | 2 | its timeline; in front; hearts "ai_xin" at (372, 450), scale 1.2, on the stage       |
/// | 3 | stars "doll_star" at (0, -30) on the gift                                            |
/// | 4 | its timeline; in front; snow "snow" at (0, 300) inside part "c"; notes every 1 s, 5× |
/// | 5 | its timeline; the scenery scrolls; stars "train_star" at (55, 200) on the gift       |
/// | 6 | its timeline; in front; a whirl "feng_che" at (372, 430) on the stage                |
inline constexpr NumberedTable<GiftShow, kGifts> kGiftShows{
    "gift",
    {{
        {nullptr, false, {nullptr, {0, 0}}, BurstOn::none, Repeating::flowers, false},
        {"Node/giveGifts/2.csb",
         true,
         {"Image/Particle/ai_xin.plist", {372, 450}, 1.2f, 0.f, kShowEmitting},
         BurstOn::stage,
         Repeating::none,
         false},
        {nullptr,
         false,
         {"Image/Particle/doll_star.plist", {0, -30}, 1.f, 0.f, kShowEmitting},
         BurstOn::gift,
         Repeating::none,
         false},
        {"Node/giveGifts/4.csb",
         true,
         {"Image/Particle/snow.plist", {0, 300}, 1.f, 0.f, kShowEmitting},
         BurstOn::partC,
         Repeating::notes,
         false},
        {"Node/giveGifts/5.csb",
         false,
         {"Image/Particle/train_star.plist", {55, 200}, 1.f, 0.f, kShowEmitting},
         BurstOn::gift,
         Repeating::none,
         true},
        {"Node/giveGifts/6.csb",
         true,
         {"Image/Particle/feng_che.plist", {372, 430}, 1.f, 0.f, kShowEmitting},
         BurstOn::stage,
         Repeating::none,
         false},
    }}};
/// The show of a gift number that is not in the table: nothing.
inline constexpr GiftShow kNoShow{nullptr,       false,           {nullptr, {0, 0}},
                                  BurstOn::none, Repeating::none, false};
/// The gift's part whose shape the music box's snow is clipped to.
inline constexpr const char* kSnowGlass = "c";

// Flowers (gift 1): every 0.5 s, 8 runs of 3 flowers. Each starts at (0, 80) on the gift at
// scale 0.1 and in 2 s grows to 0.75, turns by 400° and flies to (x, 300 + 50 · (0..4)).
inline constexpr const char* kFlowerKey = "createFlower";
inline constexpr float kFlowerInterval = 0.5f;
inline constexpr int kFlowerRuns = 8;
inline constexpr const char* kFlowerPicture = "Image/GiveGifts/IMG/flower_";
inline constexpr int kFlowerPictures = 6;
inline constexpr engine::Vec2 kFlowerStart{0, 80};
inline constexpr float kFlowerStartScale = 0.1f;
inline constexpr double kFlowerFlight = 2.0;
inline constexpr float kFlowerEndScale = 0.75f;
inline constexpr float kFlowerTurn = 400.f;
inline constexpr std::array<float, 3> kFlowerXs = {0.f, 500.f, -500.f};
inline constexpr float kFlowerBaseY = 300.f;
inline constexpr float kFlowerStepY = 50.f;
inline constexpr int kFlowerHeights = 5;

// Music notes (gift 4): every 1 s, 5 runs of 11 notes. Each starts at (372, 450) on the stage at
// scale 0.2 and flies to (90 · (0..11) − 400, 1000 + 120 · (0..3)) in 3.5 s, growing to
// 0.4 + 0.01 · (0..9) in 3.5 s and turning by 20 · (0..4) degrees in 2.5 s.
inline constexpr const char* kNoteKey = "createYinFu";
inline constexpr float kNoteInterval = 1.f;
inline constexpr int kNoteRuns = 5;
inline constexpr int kNotesPerRun = 11;
inline constexpr const char* kNotePicture = "Image/GiveGifts/IMG/img_yinfu_";
inline constexpr int kNotePictures = 4;
inline constexpr engine::Vec2 kNoteStart{372, 450};
inline constexpr float kNoteStartScale = 0.2f;
inline constexpr double kNoteFlight = 3.5;
inline constexpr double kNoteTurnSeconds = 2.5;

// The toy train's scenery: every frame each map moves 4 units left; at -675 or less it starts
// again at 1920.
inline constexpr float kSceneryStep = 4.f;
inline constexpr float kSceneryWrapAt = -675.f;
inline constexpr float kSceneryRestart = 1920.f;

// The card's arrival: after 1 s it goes into the chosen envelope at (470, 280), scale 0.6, and
// the envelope bounces in to (1300, 250) in 0.5 s; 0.5 s later it may be opened.
inline constexpr const char* kStickerPicture = "Image/GiveGreetingCard/paster_";
inline constexpr engine::Vec2 kCardInEnvelope{470, 280};
inline constexpr float kCardInEnvelopeScale = 0.6f;
inline constexpr engine::Vec2 kEnvelopeLanding{1300, 250};
inline constexpr double kEnvelopeFlight = 0.5;
inline constexpr double kEnvelopeReadyAfter = 0.5;

// Opening the envelope, in seconds after the touch: 0 the card slides out to (470, 880) in
// 0.5 s; 0.6 it sails from scale 0.3 to 0.8 along a curve to the middle (0.8 s); 1.4 it squashes
// (0.77, then 0.8, 0.2 s each); 1.8 the light show; 5.8 the lights go out and the reward starts.
inline constexpr engine::Vec2 kCardOut{470, 880};
inline constexpr double kCardOutSeconds = 0.5;
inline constexpr double kCardSailAfter = 0.6;
inline constexpr float kCardSailFromScale = 0.3f;
inline constexpr float kCardSailToScale = 0.8f;
inline constexpr double kCardSailSeconds = 0.8;
inline constexpr engine::Vec2 kCardSailControl1{1548, 695};
inline constexpr engine::Vec2 kCardSailControl2{1150, 740};
inline constexpr engine::Vec2 kCardCentre{960, 450};
inline constexpr std::array<ScaleStep, 2> kCardSquash = {{{0.2, 0.77f}, {0.2, 0.8f}}};
inline constexpr double kCardSquashSeconds = 0.4;
inline constexpr effects::BurstDef kCardHalo{
    "Image/Particle/star_halo.plist", {960, 450}, 1.5f, 0.f, 3.5f};
inline constexpr float kThornTurn = 200.f;
inline constexpr double kLightShowSeconds = 4.0;

/// The thank-you line of gift g: one of these, by the voice language, + g + ".mp3".
inline constexpr const char* kThanksEnglish = "Music/Voice/English/giftThank_";
inline constexpr const char* kThanksChinese = "Music/Voice/Chinese/giftThank_";

}  // namespace finale
