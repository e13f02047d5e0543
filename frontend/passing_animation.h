#pragma once
// PassingAnimation: the intro cut-scene between the title and the hub.

#include <memory>

#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "engine/node/scene.h"

class SwitchSprite;

/// The child blinks while the opening line plays and three pictures appear; after 5 s the hub
/// follows, or at once with skip; return goes back to the title.
class PassingAnimation : public engine::Layer {
public:
    /// The scene file of the intro.
    static constexpr const char* kSceneFile = "Layer/PassingAnimation.csb";

    /// A plain scene holding one PassingAnimation; nothing if the layer cannot be built.
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<PassingAnimation> create();
    bool init() override;
    [[nodiscard]] std::string_view getTypeName() const override { return "PassingAnimation"; }

    /// The timed showing of the pictures and the 5 s finish.
    void passingAnimation();
    /// One blink of the figure; the next follows 3 or 4 s later.
    void figureNictation();
    void onReturnBtnEvent(engine::Node* sender, engine::TouchPhase phase);
    void onSkipBtn(engine::Node* sender, engine::TouchPhase phase);
    /// Goes to the hub in the frame after the finished flag is set.
    void update(float dt) override;

private:
    void goToHub(const char* askedBy);

    SwitchSprite* sound_ = nullptr;
    engine::Ref<engine::Node> root_;
    engine::Ref<engine::Node> figure_;
    bool finished_ = false;
};
