#pragma once
// The photograph: what the camera button keeps. The level draws a picture off-screen and saves
// it as the next picture of its kind in the writable folder, for the album to show.
//
// | picture        | file, n the counter     | counter          | size              | holds     |
// |----------------|-------------------------|------------------|-------------------|-----------|
// | dress-up photo | "reloadImage_" n ".png" | "reloadImage_id" | the window        | the room  |
// | card picture   | "cardImage_" n ".png"   | "cardImage_id"   | 0.79 × the window | the card  |
//
// The window is the 1920 × 1080 design canvas; 0.79 of it, truncated to whole units, is
// 1516 × 853. A picture holds one node of the level with its children, placed where it lies on
// the screen: the room is the level's scene-file root, the card the card node. Whatever the
// game puts over the level (the exit window, a snapshot still flying) is not in the picture.
//
// One design unit is one pixel, counted from the lower-left corner of the screen: the card
// picture holds the lower-left 1516 × 853 units of the screen, where the card lies, so that the
// snapshot shown at (760, 430) covers the card as the player saw it. Pictures come back upright
// (rows from the top) and are saved that way; the snapshot sprite is not flipped.

#include <memory>
#include <optional>

#include "engine/base/types.h"
#include "engine/node/node.h"
#include "engine/node/sprite.h"
#include "engine/render/texture.h"
#include "services/saved_pictures.h"

namespace photograph {

struct PhotoDef {
    PictureKind kind;
    /// Each side of the picture as a share of the window's side, truncated to whole units.
    float windowShare;
};
inline constexpr PhotoDef kDressUpPhoto{PictureKind::reload, 1.0f};
inline constexpr PhotoDef kCardPicture{PictureKind::card, 0.79f};

/// The picture's size in pixels (and design units) for the window the engine reports now.
[[nodiscard]] engine::Size pictureSize(const PhotoDef& def);

/// Draws the picture: `subject` with its children placed as they are in the world (its
/// ancestors' own look and everything outside it are left out). Nothing, and one log line,
/// without a renderer, without a subject, or when the window is too small or too large for a
/// picture.
[[nodiscard]] std::optional<engine::Image> capture(const PhotoDef& def, engine::Node* subject);

/// Saves `image` as the next picture of `kind`: number n is the counter (at least 1), skipping
/// numbers whose name is taken (pictureNameFree) so that no saved picture is overwritten and
/// a folder or a link at a name cannot block every later photo; then the counter becomes n + 1. The
/// file is written beside under a temporary name and renamed, so a failed write leaves no file and
/// the counter as it was (one log line). Returns n, or nothing.
std::optional<int> saveAsNextPicture(PictureKind kind, const engine::Image& image);

/// A captured picture and the number it was saved under.
struct Photo {
    std::optional<engine::Image> image;
    std::optional<int> savedAs;
};
/// capture, then saveAsNextPicture. The image is kept even when saving failed, so that the
/// level can still show its snapshot flying into the album.
Photo take(const PhotoDef& def, engine::Node* subject);

/// A sprite showing a captured picture as the player saw it (no flipping needed); nullptr for
/// an empty picture.
[[nodiscard]] std::shared_ptr<engine::Sprite> snapshotSprite(const engine::Image& image);

}  // namespace photograph
