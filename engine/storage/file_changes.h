#pragma once
// A signal that the game's own files on disk have changed: the browser build copies its file
// system to the browser's storage then, so that a change survives the page being closed.

#include <functional>

namespace engine {

/// Called on the main thread after every durable write that succeeded and every file the game
/// removed. One observer at a time; an empty function removes it.
void setFileChangeObserver(std::function<void()> observer);

/// Tells the observer, if there is one.
void notifyFileChanged();

}  // namespace engine
