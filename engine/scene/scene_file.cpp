/*
 * Turns a scene file into a node tree or a playable timeline, and stops standard exceptions here
 * so callers need only test for nullptr. The two loads share no state: a caller wanting both reads
 * the file twice.
 */
#include "engine/scene/scene_file.h"

#include "engine/base/log.h"
#include "engine/node/node.h"
#include "engine/scene/atlas_index_file.h"
#include "engine/scene/frame_sheet.h"
#include "engine/scene/json_view.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/timeline.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "scene";

// Scene files name sprite frames of sheets and packed pictures, so the sheet and atlas readers
// are in place as soon as the scene loader is linked in.
const bool kSheetsInstalled = [] {
    // Runs during static initialization, so it must not rely on globals of other source files
    // being constructed yet.
    FrameSheet::install();
    AtlasIndexFile::install();
    return true;
}();

}  // namespace

std::shared_ptr<Node> SceneFile::load(const std::string& path) {
    (void)kSheetsInstalled;
    try {
        // A fresh builder per load starts with an empty file chain and a node count of 0.
        SceneBuilder builder;
        return builder.buildFile(path);
    } catch (const FormatError& e) {
        logFileProblem(kTag, path, e.what());
    } catch (const std::exception& e) {
        logFileProblem(kTag, path, std::string("cannot be loaded (") + e.what() + ")");
    }
    return nullptr;
}

std::shared_ptr<Timeline> SceneFile::loadTimeline(const std::string& path) {
    try {
        const nlohmann::json doc = readDocument(path);
        requireFormat(doc, "cakeparade-scene");
        const JsonView top(doc, "");
        const auto timeline = top.optional("timeline");
        // Caught just below, so a missing timeline also ends as a log line and nullptr.
        if (!timeline) throw FormatError("no timeline in the file");
        // TimelineData owns its strings and vectors, so it outlives `doc`.
        return std::make_shared<Timeline>(
            std::make_shared<const TimelineData>(TimelineData::read(*timeline)));
    } catch (const FormatError& e) {
        logFileProblem(kTag, path, e.what());
    } catch (const std::exception& e) {
        logFileProblem(kTag, path, std::string("cannot be loaded (") + e.what() + ")");
    }
    return nullptr;
}

}  // namespace engine
