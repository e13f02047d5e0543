#pragma once
// The saved pictures in the writable folder: dress-up photos and card pictures.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

enum class PictureKind { reload, card };

/// "reloadImage_" n ".png" or "cardImage_" n ".png".
std::string pictureFileName(PictureKind kind, int n);
/// The file name prefixed with the writable folder.
std::string pictureFullPath(PictureKind kind, int n);
/// "reloadImage_id" or "cardImage_id": the number the next picture of the kind gets.
const char* pictureCounterKey(PictureKind kind);
/// A picture exists when its file is in the writable folder (numbers below 0 never do). Nothing
/// is decoded to find out, so counting and searching cost one file look-up per number; whether
/// the picture can be shown is found out when it is shown.
bool pictureExists(PictureKind kind, int n);
/// The counter of a kind: the number after the pictures in use. It is the store's value, kept
/// within 0 to kMaxPictureNumber so that a damaged value cannot make the album search for ever,
/// and raised past the highest picture in the writable folder when it is lower, so that a
/// damaged (negative, or set back) counter hides no picture. Costs one look at the folder.
int pictureCounter(PictureKind kind);
inline constexpr int kMaxPictureNumber = 9999;
/// The highest number of a picture of the kind in the writable folder below kMaxPictureNumber;
/// 0 when there is none.
int highestPictureNumber(PictureKind kind);
/// Whether a new picture n can be written: nothing at all is at its name (a picture, a folder,
/// a link), and nothing but a plain file left by an interrupted write at its temporary name.
bool pictureNameFree(PictureKind kind, int n);
/// Removes the temporary files of picture writes that were cut short (the game killed while
/// saving a photograph): "reloadImage_" n ".png.tmp" and "cardImage_" n ".png.tmp", plain files
/// only. Run at start-up, before any photograph.
void removeStalePictureTemporaries();
/// How many pictures exist with the numbers 0 to the counter.
int existingPictureCount(PictureKind kind);

/// The largest saved picture that is shown: the design canvas, the size the levels save at.
inline constexpr std::uint32_t kMaxShownPictureWidth = 1920;
inline constexpr std::uint32_t kMaxShownPictureHeight = 1080;
/// Picture n decoded for the screen, or nullptr and one log line if its file is missing,
/// damaged, or larger than the canvas (refused from the file's header, before anything is
/// decoded). The texture is not kept in the texture cache: whoever shows it owns the only
/// reference, so it is freed as soon as it is no longer shown.
std::shared_ptr<const engine::Texture> loadPictureForShowing(PictureKind kind, int n);
