// The resource loaders under fuzzing: scene files, timelines, particle descriptions and
// sprite-frame sheets, all fed the same bytes, and what loads played for a few frames.

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/base/log.h"
#include "engine/node/node.h"
#include "engine/particle/particle_system.h"
#include "engine/render/frame_cache.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_sheet.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/timeline.h"
#include "engine/storage/files.h"
#include "tests/fuzz/fuzz_entry.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_folder.h"

namespace fuzzing {
namespace {

constexpr const char* kInput = "Fuzz/input.csb";

// A resource folder with a few files that inputs may name: a picture, a sheet picture and a
// scene file to instance. Made once per process and removed at exit.
const testing_support::TempFolder& resourceFolder() {
    static const testing_support::TempFolder folder{"fuzz"};
    static const bool ready = [] {
        if (!testing_support::writeSolidPicture(folder.file("Image/pic.png"), 16, 16,
                                                {255, 255, 255, 255}))
            std::abort();
        folder.write("Node/figure.csb",
                     R"({"format": "cakeparade-scene", "version": 1, "root": {"name": "figure",
                      "children": [{"kind": "Sprite", "name": "eye", "picture": "Image/pic.png"}]},
                      "timeline": {"duration": 10, "tracks": [{"node": "eye",
                      "property": "visible", "keys": [{"frame": 0, "value": false}]}]}})");
        engine::Files::instance().setSearchPaths({folder.path().string()});
        engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
        return true;
    }();
    (void)ready;
    return folder;
}

}  // namespace

int runInput(const std::uint8_t* data, std::size_t size) {
    resourceFolder().write(kInput, std::string_view(reinterpret_cast<const char*>(data), size));

    constexpr double kFrame = 1.0 / 60.0;
    if (auto node = engine::SceneFile::load(kInput)) {
        engine::RenderQueue queue;
        node->visit(queue, engine::DrawState{});
        if (auto timeline = engine::SceneFile::loadTimeline(kInput)) {
            timeline->setFrameEventCallback([](const engine::FrameEvent& e) { (void)e.node; });
            timeline->startWithTarget(node.get());
            timeline->gotoFrameAndPlay(0, true);
            for (int i = 0; i < 120 && !timeline->step(kFrame); ++i) {
            }
        }
    } else if (auto timeline = engine::SceneFile::loadTimeline(kInput)) {
        // A timeline whose nodes are missing must end quietly.
        auto target = engine::Node::create();
        timeline->startWithTarget(target.get());
        timeline->gotoFrameAndPlay(0, false);
        for (int i = 0; i < 10 && !timeline->step(kFrame); ++i) {
        }
    }
    if (auto system = engine::ParticleSystem::create(kInput)) {
        for (int i = 0; i < 30; ++i) system->update(static_cast<float>(kFrame));
        engine::RenderQueue queue;
        system->visit(queue, engine::DrawState{});
    }
    if (engine::FrameSheet::load(kInput, engine::FrameCache::instance()))
        engine::FrameCache::instance().removeFramesOfSheet(kInput);
    return 0;
}

}  // namespace fuzzing
