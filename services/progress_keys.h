#pragma once
// Every key of the progress store, spelled once. Scenes name keys only through this file.

#include <string>

#include "services/numbered.h"

namespace keys {

// Global keys.
inline constexpr const char* isFirstPlay = "isFirstPlay";
inline constexpr const char* isFirstSS = "isFirstSS";
inline constexpr const char* isPlaySound = "isPlaySound";
inline constexpr const char* isConversionEnglish = "isConversionEnglish";
inline constexpr const char* goldCoinsNum = "goldCoins_num";
inline constexpr const char* goldCoinsGetNum = "goldCoins_getNum";
inline constexpr const char* goldCoinsOverplusNum = "goldCoins_overplusNum";
inline constexpr const char* currentLevel = "currentLevel";
inline constexpr const char* currentHeadwearId = "currentHeadwear_id";
inline constexpr const char* currentHairId = "currentHair_id";
inline constexpr const char* currentClothId = "currentCloth_id";
inline constexpr const char* reloadImageId = "reloadImage_id";
inline constexpr const char* cardImageId = "cardImage_id";

// Dress-up level.
inline constexpr const char* headwearId = "Headwear_id";
inline constexpr const char* hairId = "Hair_id";
inline constexpr const char* clothId = "Cloth_id";
inline constexpr const char* partId = "part_id";
inline constexpr const char* currentSprId = "currentSpr_id";

// Party level.
inline constexpr const char* wallpaperId = "wallpaper_id";
inline constexpr const char* balloonId = "balloon_id";
inline constexpr const char* foodId = "food_id";
inline constexpr const char* beCollideFoodId = "beCollidefood_id";
inline constexpr const char* cakeUpId = "CakeUp_id";
inline constexpr const char* reckonByTime = "reckonByTime";
inline constexpr const char* dijige = "dijige";

// Gift-wrapping level.
inline constexpr const char* giftId = "gift_id";
inline constexpr const char* giftBoxId = "giftBox_id";
inline constexpr const char* currentBoxId = "currentBox_id";

// Greeting-card level.
inline constexpr const char* notepaperId = "notepaper_id";
inline constexpr const char* envelopeNodeId = "envelopeNode_id";
inline constexpr const char* pasterId = "paster_id";
inline constexpr const char* patternId = "pattern_id";

// Numbered families: prefix + item number ("isLockPlate_" and 2 give "isLockPlate_2").
inline constexpr const char* isLockHeadwear = "isLockHeadwear_";
inline constexpr const char* isLockHair = "isLockHair_";
inline constexpr const char* isLockCloth = "isLockCloth_";
inline constexpr const char* isLockWallpaper = "isLockWallpaper_";
inline constexpr const char* isLockBalloon = "isLockBalloon_";
inline constexpr const char* isLockFood = "isLockFood_";
inline constexpr const char* isLockPlate = "isLockPlate_";
inline constexpr const char* isLockCakeDown = "isLockCakeDown_";
inline constexpr const char* isLockCakeUp = "isLockCakeUp_";
inline constexpr const char* isLockDecorate = "isLockDecorate_";
inline constexpr const char* isLockCakeBox = "isLockCakeBox_";
inline constexpr const char* isLockFoodLocation = "isLockFoodLocation_";
inline constexpr const char* isLockGift = "isLockGift_";
inline constexpr const char* isLockGiftBox = "isLockGiftBox_";
inline constexpr const char* isLockNotepaper = "isLockNotepaper_";
inline constexpr const char* isLockEnvelope = "isLockEnvelope_";
inline constexpr const char* isLockPaster = "isLockPaster_";
inline constexpr const char* currentPart = "currentPart_";

/// A key of a numbered family: `family` + n.
inline std::string item(const char* family, int n) { return numbered(family, n); }

/// The wrapping steps of a gift's packaging.
enum class PackagingStep : char { a = 'a', b = 'b', c = 'c' };

/// "isLockPackaging" + gift + "_a_" / "_b_" / "_c_" + option: gift 3, step b, option 2 gives
/// "isLockPackaging3_b_2".
inline std::string packagingLock(int gift, PackagingStep step, int option) {
    const char middle[] = {'_', static_cast<char>(step), '_', '\0'};
    return numbered(numbered("isLockPackaging", gift, middle), option);
}

/// Writes the first-play defaults in their order, "isFirstPlay" itself last so that a write that
/// fails half-way is repeated at the next visit; the hub calls this when firstPlayDone() is
/// false.
void writeFirstPlayDefaults();

/// Whether the first-play defaults have been written: "isFirstPlay" is true. A mark of the wrong
/// type (a number, in a damaged store) counts as played, so that the defaults never overwrite
/// the coins and the picture counters; it is mended to true, with one log line.
[[nodiscard]] bool firstPlayDone();

}  // namespace keys
