#pragma once
// Android_Google_LoadingLayer: the studio-logo splash, the first scene of the game.

#include <memory>

#include "engine/base/ref.h"
#include "engine/node/scene.h"

namespace engine {
struct FrameEvent;
}

/// A gift box opens on its timeline; at the event frame "123" the logo rises out of it, two
/// jingles play and paper pieces burst out. After 6 s the title scene follows. No input.
class Android_Google_LoadingLayer : public engine::Scene {
public:
    static std::shared_ptr<Android_Google_LoadingLayer> create();
    bool init() override;
    ~Android_Google_LoadingLayer() override;
    [[nodiscard]] std::string_view getTypeName() const override {
        return "Android_Google_LoadingLayer";
    }

    /// Builds the scene: layout stretched over the screen, the box's timeline, the 6 s timer
    /// and the opening sound.
    void loadPebbleWick();
    /// The timeline's frame-event handler; acts on "123" only.
    void onFrameEvent(const engine::FrameEvent& event);
    /// One burst of 20 paper pieces; the fourth burst of a run unschedules itself.
    void createZhi(float elapsed);
    /// Goes to the title scene.
    void isEndanimation(float elapsed);

private:
    /// Stretches the loaded layout over the screen and starts the box's timeline.
    void layOut(const std::shared_ptr<engine::Node>& root);

    engine::Ref<engine::Node> box_;
    engine::Ref<engine::Node> outerBoxNode_;
    int burstCount_ = 0;
};
