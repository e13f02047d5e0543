#pragma once
// Resources that arrive while the game runs: the browser fetches them in packages, one per scene,
// after the first screen. A scene whose package is still on its way is waited for instead of
// built from missing files. Where every resource is on disk (desktop, device) nothing is set
// and every scene is ready.

#include <functional>
#include <string_view>

namespace engine {

/// How the resources of a scene, named by its scene file ("Scene/BirthdayParty.csb"), are
/// coming along. Set once at start-up, on the main thread.
struct ResourceArrival {
    /// Every resource the scene needs is in the file system.
    std::function<bool(std::string_view sceneFile)> ready;
    /// The share of those resources that has arrived, 0 to 1.
    std::function<float(std::string_view sceneFile)> progress;
    /// The scene is wanted now: its resources are fetched before any other.
    std::function<void(std::string_view sceneFile)> hurry;
};

/// Replaces the arrival reports; empty members count as "everything is there".
void setResourceArrival(ResourceArrival arrival);

/// True when the resources of the scene are all in (always, when nothing was set).
[[nodiscard]] bool sceneResourcesReady(std::string_view sceneFile);
/// The share of the scene's resources that has arrived, 0 to 1.
[[nodiscard]] float sceneResourcesProgress(std::string_view sceneFile);
/// Asks for the scene's resources before any other.
void hurrySceneResources(std::string_view sceneFile);

}  // namespace engine
