#pragma once
// ResourceWait: the scene shown while the resources of the next scene are still arriving (the
// browser fetches them per scene). A bouncing cake over the splash's sky and a bar that fills as
// they come in; once they are all in, the next scene is built and entered.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/node/scene.h"
#include "services/enter_scene.h"

class ResourceWait : public engine::Scene {
public:
    using Build = std::function<std::shared_ptr<engine::Scene>()>;
    /// Waits for the resources of `sceneFile`, then enters what `build` makes, the way `entry`
    /// says; `askedBy` is logged if it cannot be built.
    static std::shared_ptr<ResourceWait> create(std::string sceneFile, Build build,
                                                SceneEntry entry, std::string askedBy) {
        return engine::makeNode<ResourceWait>(std::move(sceneFile), std::move(build), entry,
                                              std::move(askedBy));
    }
    using engine::Scene::init;
    bool init(std::string sceneFile, Build build, SceneEntry entry, std::string askedBy);
    [[nodiscard]] std::string_view getTypeName() const override { return "ResourceWait"; }

    /// The pictures it is made of, which must arrive before the game starts.
    static constexpr const char* kSky = "Loading/bg.png";
    static constexpr const char* kBarFrame = "Image/Wait/barFrame.png";
    static constexpr const char* kBarFill = "Image/Wait/barFill.png";
    static constexpr const char* kCake = "Image/Wait/cake.png";

private:
    void follow(float elapsed);

    std::string sceneFile_;
    Build build_;
    SceneEntry entry_ = SceneEntry::direct;
    std::string askedBy_;
    engine::Ref<engine::Node> fill_;
    bool entered_ = false;
};
