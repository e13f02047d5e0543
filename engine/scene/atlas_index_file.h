#pragma once
// AtlasIndexFile: reads the atlas index the asset builder writes ("cakeparade-atlas").

#include <optional>
#include <string>

#include "engine/render/texture_cache.h"

namespace engine {

class AtlasIndexFile {
public:
    /// Reads the index at a resource path: every packed picture with its page and rectangle.
    /// All or nothing: a missing or malformed file, or a rectangle outside the page size the
    /// index declares, gives nothing and logs one line naming the file and the problem.
    static std::optional<AtlasIndex> read(const std::string& path);
    /// Makes the texture cache read our index. The scene loader does this at start-up; calling
    /// it again is harmless.
    static void install();
};

}  // namespace engine
