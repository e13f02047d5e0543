#pragma once
// The resource packages of the browser version, as the game asks about them: the page fetches
// them one per scene (web/packages.js) and writes each into the file system when it arrives.

#include "engine/storage/resource_arrival.h"

namespace engine {

/// The arrival reports of the page's package loader, for setResourceArrival.
ResourceArrival webResourceArrival();

}  // namespace engine
