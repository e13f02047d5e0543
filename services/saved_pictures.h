#pragma once
// The saved pictures in the writable folder: dress-up photos and card pictures.

#include <string>

enum class PictureKind { reload, card };

/// "reloadImage_" n ".png" or "cardImage_" n ".png".
std::string pictureFileName(PictureKind kind, int n);
/// The file name prefixed with the writable folder.
std::string pictureFullPath(PictureKind kind, int n);
/// "reloadImage_id" or "cardImage_id": the number the next picture of the kind gets.
const char* pictureCounterKey(PictureKind kind);
/// A picture exists when a sprite can be created from its full path.
bool pictureExists(PictureKind kind, int n);
/// The counter of a kind, read from the store and kept within 0 to kMaxPictureNumber so that a
/// damaged value cannot make the album search for ever.
int pictureCounter(PictureKind kind);
inline constexpr int kMaxPictureNumber = 9999;
/// How many pictures exist with the numbers 0 to the counter.
int existingPictureCount(PictureKind kind);
