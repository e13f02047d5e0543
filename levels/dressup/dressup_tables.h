#pragma once
// The dress-up level's numbers: the wardrobe catalogue of the three families, the grid of the
// item cells, the panel area, the slides and the times of the change, the photograph and the
// flash. Rows are read through NumberedTable::at, so that a number the store should never hold (a
// damaged "part_id" or "currentSpr_id") logs and falls back to the first row.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/base/types.h"
#include "services/effects.h"
#include "services/figure.h"
#include "services/lockable.h"
#include "services/numbered_table.h"
#include "services/progress_keys.h"

namespace dressup {

inline constexpr int kFamilies = 3;
inline constexpr int kItems = 8;

/// Where item n's cell stands in its panel's list: two columns, four rows 260 apart.
inline constexpr NumberedTable<engine::Vec2, kItems> kItemGrid{"an item cell",
                                                               {{{145, 410},
                                                                 {402, 410},
                                                                 {145, 150},
                                                                 {402, 150},
                                                                 {145, -110},
                                                                 {402, -110},
                                                                 {145, -370},
                                                                 {402, -370}}}};

/// How an item's icon sits in its cell. Without a position the icon keeps the scene file's.
struct IconPlacement {
    std::optional<engine::Vec2> position;
    float scale;
};

/// One family of the wardrobe, numbered as its tab (1 headwear, 2 hair, 3 cloth).
///
/// | family   | icon picture                       | lock key            | working key   |
/// |----------|------------------------------------|---------------------|---------------|
/// | headwear | "Image/Reload/1/headwear_" n ".png" | "isLockHeadwear_" n | "Headwear_id" |
/// | hair     | "Image/Reload/2/hair_" n ".png"     | "isLockHair_" n     | "Hair_id"     |
/// | cloth    | "Image/Reload/3/a_" n ".png"        | "isLockCloth_" n    | "Cloth_id"    |
///
/// The burst of a change: headwear "headwear_par" at (960, 800), hair "hair_par" at (960, 700),
/// cloth "cloth_par" at (960, 300) at scale 0.8; each emits for 1 s and is added to the scene.
struct FamilyRow {
    DressFamily family;
    const LockFamily* locks;
    const char* iconPrefix;
    const char* workingKey;
    const char* wornKey;
    NumberedTable<IconPlacement, kItems> icons;
    effects::BurstDef burst;
};

/// The icon picture of item n (the picture the figure wears).
inline std::string iconPicture(const FamilyRow& family, int n) {
    return std::string(family.iconPrefix) + std::to_string(n) + ".png";
}

inline constexpr NumberedTable<FamilyRow, kFamilies> kFamiliesTable{
    "a dress family",
    {{
        {DressFamily::headwear,
         &kHeadwearLocks,
         "Image/Reload/1/headwear_",
         keys::headwearId,
         keys::currentHeadwearId,
         {"an item icon",
          {{{std::nullopt, 0.55f},
            {std::nullopt, 0.7f},
            {std::nullopt, 0.7f},
            {std::nullopt, 0.7f},
            {std::nullopt, 0.7f},
            {std::nullopt, 0.7f},
            {std::nullopt, 0.7f},
            {std::nullopt, 0.6f}}}},
         {"Image/Particle/headwear_par.plist", {960, 800}, 1.f, 0.f, 1.f}},
        {DressFamily::hair,
         &kHairLocks,
         "Image/Reload/2/hair_",
         keys::hairId,
         keys::currentHairId,
         {"an item icon",
          {{{engine::Vec2{115, 115}, 0.4f},
            {engine::Vec2{115, 115}, 0.4f},
            {engine::Vec2{115, 115}, 0.4f},
            {engine::Vec2{115, 115}, 0.4f},
            {engine::Vec2{115, 115}, 0.4f},
            {engine::Vec2{115, 115}, 0.4f},
            {engine::Vec2{115, 115}, 0.4f},
            {engine::Vec2{115, 115}, 0.4f}}}},
         {"Image/Particle/hair_par.plist", {960, 700}, 1.f, 0.f, 1.f}},
        {DressFamily::cloth,
         &kClothLocks,
         "Image/Reload/3/a_",
         keys::clothId,
         keys::currentClothId,
         {"an item icon",
          {{{engine::Vec2{115, 150}, 0.55f},
            {engine::Vec2{115, 150}, 0.6f},
            {engine::Vec2{115, 165}, 0.45f},
            {engine::Vec2{115, 150}, 0.6f},
            {engine::Vec2{115, 114}, 0.35f},
            {engine::Vec2{115, 150}, 0.55f},
            {engine::Vec2{115, 175}, 0.45f},
            {engine::Vec2{115, 160}, 0.35f}}}},
         {"Image/Particle/cloth_par.plist", {960, 300}, 0.8f, 0.f, 1.f}},
    }}};

/// The family of a tab or of "part_id" (1 to 3): kFamiliesTable.at(n).

/// The panel area on the screen: a touch that begins outside it is not a panel touch; a finger
/// that reaches its edge (or goes beyond) lets the list drift on.
struct PanelArea {
    float left, right, bottom, top;
    [[nodiscard]] constexpr bool holds(engine::Vec2 p) const {
        return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
    }
    [[nodiscard]] constexpr bool reachesEdge(engine::Vec2 p) const {
        return p.x <= left || p.x >= right || p.y <= bottom || p.y >= top;
    }
};
inline constexpr PanelArea kPanelArea{65, 610, 115, 665};

/// The wardrobe slides in from the right once the scene is built.
inline constexpr engine::Vec2 kWardrobeIn{1765, 390};
inline constexpr double kWardrobeSlide = 0.5;
/// An item panel waits (and is put back) at the left, out of sight, and slides in when its tab
/// is opened; the cover stays up for the first half second of the slide.
inline constexpr engine::Vec2 kPanelOut{-340, 390};
inline constexpr engine::Vec2 kPanelIn{340, 390};
inline constexpr double kPanelSlide = 0.4;
inline constexpr double kTabCover = 0.5;
/// The clipping node's place in its panel frame (the frame's middle).
inline constexpr engine::Vec2 kClipperPosition{297, 304};
inline constexpr const char* kStencilPicture = "Image/Reload/bg_4.png";

/// A pressed cell shrinks while the finger is on it.
inline constexpr float kPressedCellScale = 0.95f;
/// From the tap to the item on the child; the cover is up all that time.
inline constexpr double kChangeSeconds = 1.0;

/// The photograph: prepare, wait, capture, wait, restore.
inline constexpr double kBeforeCapture = 1.0;
inline constexpr double kAfterCapture = 1.5;
/// The flash frame: it shows, the shutter sounds after 0.5 s, it blinks once over 0.3 s.
inline constexpr double kShutterAfter = 0.5;
inline constexpr double kFlashBlink = 0.3;
/// The snapshot: shown full size in the middle, it waits, shrinks, then flies into the album
/// icon while shrinking further.
inline constexpr engine::Vec2 kSnapshotAt{960, 540};
inline constexpr double kSnapshotWait = 0.4;
inline constexpr double kSnapshotShrink = 0.4;
inline constexpr float kSnapshotShrunk = 0.4f;
inline constexpr engine::Vec2 kAlbumPoint{1485, 130};
inline constexpr double kSnapshotFlight = 0.5;
inline constexpr float kSnapshotInAlbum = 0.1f;

}  // namespace dressup
