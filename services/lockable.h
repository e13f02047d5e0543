#pragma once
// Lockable items: the families of items that cost coins, which of them every visit grants, and
// the look of a locked or an owned item.

#include <string>
#include <vector>

#include "engine/base/types.h"
#include "services/progress_keys.h"

namespace engine {
class Node;
}

/// A family of lockable items: lock keys `prefix` + 1..count, true meaning owned; items 1 to
/// `ownedFromStart` are granted every time the family's scene is created.
struct LockFamily {
    const char* prefix;
    int count;
    int ownedFromStart;
};

// The families, with their sizes and the items every visit grants.
inline constexpr LockFamily kHeadwearLocks{keys::isLockHeadwear, 8, 3};
inline constexpr LockFamily kHairLocks{keys::isLockHair, 8, 3};
inline constexpr LockFamily kClothLocks{keys::isLockCloth, 8, 3};
inline constexpr LockFamily kWallpaperLocks{keys::isLockWallpaper, 3, 1};
inline constexpr LockFamily kBalloonLocks{keys::isLockBalloon, 3, 1};
inline constexpr LockFamily kFoodLocks{keys::isLockFood, 6, 3};
inline constexpr LockFamily kPlateLocks{keys::isLockPlate, 3, 1};
inline constexpr LockFamily kCakeDownLocks{keys::isLockCakeDown, 3, 1};
inline constexpr LockFamily kCakeUpLocks{keys::isLockCakeUp, 3, 1};
inline constexpr LockFamily kDecorateLocks{keys::isLockDecorate, 3, 1};
inline constexpr LockFamily kCakeBoxLocks{keys::isLockCakeBox, 3, 1};
inline constexpr LockFamily kGiftLocks{keys::isLockGift, 6, 2};
inline constexpr LockFamily kGiftBoxLocks{keys::isLockGiftBox, 6, 2};
inline constexpr LockFamily kNotepaperLocks{keys::isLockNotepaper, 6, 3};
inline constexpr LockFamily kEnvelopeLocks{keys::isLockEnvelope, 3, 1};
inline constexpr LockFamily kPasterLocks{keys::isLockPaster, 3, 1};

/// The lock key of item n of a family ("isLockPlate_" and 2 give "isLockPlate_2").
[[nodiscard]] std::string lockKey(const LockFamily& family, int n);
/// True when item n is owned. Numbers outside 1..count are never owned.
[[nodiscard]] bool owns(const LockFamily& family, int n);
/// Marks item n owned (numbers outside 1..count are logged and ignored).
void grant(const LockFamily& family, int n);
/// Writes the items every visit grants (1 to ownedFromStart) of every family as owned, in one
/// write of the store: all of them saved or none, and nothing written when all are owned.
void grantStartingItems(const std::vector<const LockFamily*>& families);

inline constexpr engine::Color3B kLockedTint{180, 180, 180};
inline constexpr engine::Color3B kOwnedTint{255, 255, 255};

/// The look of a lockable item: locked is tinted (180, 180, 180) with its child "lock" shown,
/// owned is white with "lock" hidden.
void showLockLook(engine::Node& item, bool locked);
/// The look of item n of a family, from the store.
void showLockLook(engine::Node& item, const LockFamily& family, int n);
