#pragma once
// Helpers for the scene-file and particle tests: a private resource folder on the search path,
// pictures written as real PNG files, and scene files around a root node.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/files.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_folder.h"

namespace engine::scenetest {

/// A fresh temporary folder that is the only search path while the object lives. Pictures and
/// frames cached meanwhile are forgotten when it goes.
class ResourceFolder {
public:
    ResourceFolder() { Files::instance().setSearchPaths({root_.path().string()}); }
    ~ResourceFolder() {
        Files::instance().reset();
        TextureCache::instance().clear();
        FrameCache::instance().clear();
    }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    [[nodiscard]] std::string full(const std::string& name) const { return root_.file(name); }

    /// Writes `content` to the resource path `name`, creating folders.
    void write(const std::string& name, const std::string& content) const {
        root_.write(name, content);
    }

    /// Writes a plain grey PNG of the given size (every channel 200) to the resource path
    /// `name`.
    void picture(const std::string& name, int width, int height) const {
        if (!testing_support::writeSolidPicture(full(name), width, height, {200, 200, 200, 200}))
            ADD_FAILURE() << "could not write the picture " << name;
    }

private:
    testing_support::TempFolder root_{"scene"};
};

/// A scene file around a root node given as JSON text.
inline std::string sceneWithRoot(const std::string& root, const std::string& timeline = {}) {
    std::string text = R"({"format": "cakeparade-scene", "version": 1, "root": )" + root;
    if (!timeline.empty()) text += R"(, "timeline": )" + timeline;
    return text + "}";
}

}  // namespace engine::scenetest
