#pragma once
// The numbers of the gift-wrapping level: where the gift sits on the backdrop, in the cart and in
// a box, how big the wrapping options are drawn, which node of a gift each option dresses, the
// press scales of the rack and the sparkles of the confirmations. Every table is read through
// giftRow(), which tolerates a number nobody expected (a damaged store).

#include <array>
#include <cstddef>
#include <string>

#include "engine/base/log.h"
#include "engine/base/types.h"
#include "services/effects.h"
#include "services/press_feedback.h"
#include "services/switch_sprite.h"
#include "services/table_row.h"

namespace gifts {

inline constexpr int kGifts = 6;
inline constexpr int kBoxes = 6;
inline constexpr int kParts = 3;
inline constexpr int kOptions = 3;

/// Row `n` (1-based) of a table. A number outside 1..N is logged and gives row 1, so a
/// damaged "gift_id" or "currentBox_id" shows the first gift's numbers instead of reading
/// outside the table.
template <class T, std::size_t N>
const T& giftRow(const std::array<T, N>& table, int n, const char* what) {
    return tableRow(table, n, "gifts", what);
}

/// Whether `n` numbers a row of a table of N rows.
[[nodiscard]] constexpr bool inRange(int n, int rows) { return n >= 1 && n <= rows; }

/// The option strips and the carousel stand in this rectangle of the screen (edges included).
struct Strip {
    float left, right, bottom, top;
    [[nodiscard]] constexpr bool contains(engine::Vec2 p) const {
        return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
    }
    /// Inside without touching an edge: a finger on the edge lets the carousel drift again.
    [[nodiscard]] constexpr bool containsStrictly(engine::Vec2 p) const {
        return p.x > left && p.x < right && p.y > bottom && p.y < top;
    }
};
inline constexpr Strip kStrip{1650, 1870, 30, 745};

/// Where the wrapped gift sits in the cart's "car-1" and in a box's "1", by gift.
inline constexpr std::array<engine::Vec2, kGifts> kCartSlots{
    {{320, 245}, {320, 245}, {320, 245}, {330, 190}, {325, 172}, {320, 285}}};
inline constexpr std::array<engine::Vec2, kGifts> kBoxSlots{
    {{140, 135}, {145, 145}, {142, 150}, {142, 90}, {142, 100}, {142, 190}}};

/// The gift on the backdrop "bg_2" while it is wrapped: its place and its scale.
inline constexpr std::array<engine::Vec2, kGifts> kGiftPlaces{
    {{614.5f, 360}, {614.5f, 410}, {590, 410}, {614.5f, 250}, {630, 300}, {630, 540}}};
[[nodiscard]] constexpr float giftScale(int gift) { return gift == 5 ? 1.6f : 1.4f; }

/// The scale of an option's picture in its strip (packingSprZoom), by gift and part a, b, c.
inline constexpr std::array<std::array<float, kParts>, kGifts> kOptionZoom{{
    {0.3f, 0.4f, 0.7f},
    {0.3f, 0.4f, 0.7f},
    {0.4f, 1.0f, 1.0f},
    {0.5f, 0.6f, 0.4f},
    {0.6f, 0.6f, 1.0f},
    {0.4f, 0.4f, 1.0f},
}};

/// The piece of an option goes back into its cell here.
inline constexpr engine::Vec2 kPieceHome{97, 97};

/// The letters of the parts, as the option pictures and the lock keys spell them.
inline constexpr std::array<char, kParts> kPartLetters{'a', 'b', 'c'};

/// One node of a gift dressed by an option: the node's path in the gift and the picture's
/// prefix in the gift's folder ("/a-" gives "Image/GiveGifts/" + g + "/a-" + i + ".png").
struct ArtPiece {
    const char* node;
    const char* prefix;
};

/// What else placing an option does.
enum class ArtRule {
    plain,
    chooseNode,  // gift 4, part a: the option's own node "a-" + i is shown instead of a picture
    toFront,     // the node is drawn above its siblings
    placeBadge,  // gift 2, part c: the badge goes to the option's own place
};

/// What placing option i of a part does to the gift: one node, or two, get a picture.
struct PartArt {
    ArtPiece first;
    ArtPiece second;  // {nullptr, nullptr} when only one node is dressed
    ArtRule rule = ArtRule::plain;
};

inline constexpr ArtPiece kNone{nullptr, nullptr};
inline constexpr std::array<std::array<PartArt, kParts>, kGifts> kPartArt{{
    {{{{"a", "/a-"}, kNone}, {{"b", "/d-"}, kNone}, {{"c", "/c-"}, kNone}}},
    {{{{"a", "/g-"}, {"a_1", "/f-"}},
      {{"b", "/e-"}, {"a_1/b_1", "/d-"}},
      {{"c", "/c-"}, kNone, ArtRule::placeBadge}}},
    {{{{"a", "/a-"}, kNone}, {{"b", "/d-"}, kNone}, {{"c", "/e-"}, kNone}}},
    {{{{"a-", nullptr}, kNone, ArtRule::chooseNode},
      {{"b", "/b-"}, kNone, ArtRule::toFront},
      {{"c", "/c-"}, kNone, ArtRule::toFront}}},
    {{{{"a", "/a-"}, kNone}, {{"b", "/b-"}, kNone}, {{"c", "/c-"}, kNone}}},
    {{{{"a", "/a-"}, kNone}, {{"b", "/b-"}, kNone}, {{"c", "/c-"}, kNone}}},
}};

/// Gift 2's badge (part c) sits at a place of its own for each option.
inline constexpr std::array<engine::Vec2, kOptions> kGift2BadgePlaces{
    {{-7, -52}, {-6.5f, -21}, {-4.5f, -46}}};

/// Gift 3's pieces show their full-size art while they are carried in parts b and c.
inline constexpr std::array<const char*, kParts> kGift3CarriedPrefix{nullptr, "/d-", "/e-"};

/// The gift buttons of the rack rest at 0.5 and press to 0.45; gift 4 rests at 0.4.
[[nodiscard]] constexpr PressScales giftButtonScales(int gift) {
    return gift == 4 ? PressScales{0.4f, 0.35f} : PressScales{0.5f, 0.45f};
}

/// The star shower of a confirmed part, by part (1, 2, 3) and gift.
[[nodiscard]] constexpr float confirmSparkleScale(int part, int gift) {
    if (part == 1) return gift <= 3 ? 0.9f : 0.7f;
    if (part == 2) return 0.7f;
    return gift == 3 || gift == 4 ? 0.7f : 0.5f;
}
/// The star shower of a confirmed part at `at`, the place of the target just filled.
[[nodiscard]] constexpr effects::BurstDef confirmSparkle(engine::Vec2 at, int part, int gift) {
    return {effects::kStarShower, at, confirmSparkleScale(part, gift), 0.f, 0.5f};
}

/// The wrapped gift's scale at the end of the first leg of its flight into the cart, and in it.
inline constexpr float kCartApproachScale = 0.7f;
inline constexpr float kCartScale = 0.5f;

/// The first leg of the wrapped gift's flight into the cart, in "car-1": gift 6 flies higher.
[[nodiscard]] constexpr engine::Vec2 cartApproach(int gift) {
    return gift == 6 ? engine::Vec2{250, 440} : engine::Vec2{220, 420};
}

/// The voice lines of the level, "voice_gift_1" to "voice_gift_5".
[[nodiscard]] constexpr playVoiceSe giftVoice(int k) {
    return static_cast<playVoiceSe>(static_cast<int>(playVoiceSe::voiceGift1) + k - 1);
}

// Timings, in seconds.
inline constexpr double kStripSlide = 0.4;
inline constexpr float kStripEaseRate = 0.3f;
inline constexpr double kBackdropFade = 0.3;
inline constexpr double kSalvoTime = 2.0;
inline constexpr double kIntoCartAfter = 0.3;
inline constexpr double kCartApproach = 0.8;
inline constexpr double kCartSettle = 0.5;
inline constexpr double kCartDrive = 2.0;
inline constexpr double kBoxDrop = 0.5;
inline constexpr double kIntoBoxLid = 0.7;
inline constexpr double kLidToStars = 1.0;
inline constexpr double kStarsToFinale = 1.5;

// Places, in the scene or the named node.
inline constexpr engine::Vec2 kStripOut{300, 0};
inline constexpr float kCartDriveTo = 2200;
inline constexpr engine::Vec2 kBoxEntry{142, 400};
inline constexpr engine::Vec2 kBoxDropIn{142, 300};
inline constexpr engine::Vec2 kLidAbove{960, 548};
inline constexpr engine::Vec2 kLidShut{960, 518};

}  // namespace gifts
