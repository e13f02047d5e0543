#pragma once
// The writable folder of the browser build: a folder of the in-memory file system that is
// kept in the browser's IndexedDB storage.

#include <functional>

namespace engine {

/// The folder the game writes its progress and pictures into.
inline constexpr const char* kWebWritableFolder = "/data/";

/// Mounts the writable folder and copies what the browser's storage holds into it; calls
/// `ready` once that is done (also when the storage could not be read: the game then starts
/// from nothing, and says so in the log).
void loadWebStorage(std::function<void()> ready);

/// Starts copying the writable folder to the browser's storage. A sync asked for while one is
/// running starts again when that one ends, so the last change always reaches the storage.
void syncWebStorage();

}  // namespace engine
