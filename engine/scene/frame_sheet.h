#pragma once
// FrameSheet: reads sprite-frame sheet files ("cakeparade-frames") into the frame cache.

#include <string>

namespace engine {

class FrameCache;

class FrameSheet {
public:
    /// Reads the sheet at a resource path and adds each of its frames to `cache`, remembered
    /// as coming from `sheetPath`. All or nothing: a missing or malformed sheet, or a missing
    /// picture, adds no frame and logs one line naming the file and the problem.
    static bool load(const std::string& sheetPath, FrameCache& cache);
    /// Makes FrameCache::addSheet read our sheet files. The scene loader does this at start-up;
    /// calling it again is harmless.
    static void install();
};

}  // namespace engine
