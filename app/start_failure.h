#pragma once
// StartFailure: the screen shown at launch when the title cannot be built.

#include <memory>
#include <string>

#include "engine/node/scene.h"

/// A plain message on a dark screen, made without any resource (colour quads and a built-in
/// pixel font), so that a damaged or missing title file is told plainly instead of leaving the
/// player on a blank screen. It names the file and stops the music; the back key's exit window
/// opens over it as over any scene.
class StartFailure : public engine::Scene {
public:
    static std::shared_ptr<StartFailure> create(const std::string& damagedFile) {
        return engine::makeNode<StartFailure>(damagedFile);
    }
    using engine::Scene::init;
    bool init(const std::string& damagedFile);
    [[nodiscard]] std::string_view getTypeName() const override { return "StartFailure"; }
};
