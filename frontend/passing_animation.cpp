/*
 * Runs the intro layer: init loads the scene file, starts the picture timeline and the blinking,
 * and turns on the frame updates. The timeline only raises finished_ when its time is up; update
 * sees the flag in a later frame and asks goToHub for the scene change. The skip button reaches
 * goToHub directly, while the return button enters the title by its own path. When a new scene
 * cannot be built, both ways out silence the background music and leave the intro running.
 */
#include "frontend/passing_animation.h"

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/ui/button.h"
#include "frontend/entrance_interface.h"
#include "frontend/main_interface.h"
#include "services/enter_scene.h"
#include "services/figure.h"
#include "services/numbered.h"
#include "services/preload_sound.h"
#include "services/press_feedback.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

std::shared_ptr<Scene> PassingAnimation::createScene() { return kit::sceneWith(create()); }

std::shared_ptr<PassingAnimation> PassingAnimation::create() {
    return makeNode<PassingAnimation>();
}

bool PassingAnimation::init() {
    if (!Layer::init()) return false;
    PreloadSound::getInstance()->preloadPassingAnimation();
    sound_ = SwitchSprite::getInstance();
    sound_->playVoiceSounds(playVoiceSe::voiceOpening);

    root_ = kit::loadRoot(*this, kSceneFile);
    if (!root_) return false;
    Node& root = *root_;
    kit::wireButton(root, "btnNode/returnBtn", this, &PassingAnimation::onReturnBtnEvent);
    kit::wireButton(root, "btnNode/skipBtn", this, &PassingAnimation::onSkipBtn);

    figure_ = root.find<Node>("bg/figure");
    // The two details are children of img_3 but are hidden on their own as well, or they would
    // appear together with img_3 instead of after it.
    for (const char* path : {"bg/img_1", "bg/img_2", "bg/img_3", "bg/img_3/2", "bg/img_3/3"})
        root.find<Node>(path)->setVisible(false);

    passingAnimation();
    figureNictation();
    finished_ = false;
    startUpdate();
    return true;
}

void PassingAnimation::passingAnimation() {
    // The delay grows with n, so the pictures appear at 0.3, 0.6 and 0.9 s.
    for (int n = 1; n <= 3; ++n) {
        root_->find<Node>(numbered("bg/img_", n))
            ->runAction(
                Sequence::create({Delay::create(0.3f * static_cast<float>(n)), Show::create()}));
    }
    Ref<Node> detail2 = root_->find<Node>("bg/img_3/2");
    Ref<Node> detail3 = root_->find<Node>("bg/img_3/3");
    // This starts together with the picture delays: detail 2 shows at 1.2 s and detail 3 at 1.5 s,
    // both after img_3 at 0.9 s.
    runAction(Sequence::create({
        Delay::create(1.2f),
        CallBack::create([detail2] { detail2->setVisible(true); }),
        Delay::create(0.3f),
        CallBack::create([detail3] { detail3->setVisible(true); }),
    }));
    kit::afterSeconds(*this, 5.0, [this] { finished_ = true; });
}

// The leading :: picks the free function; without it the name would mean this method, which takes
// no arguments.
void PassingAnimation::figureNictation() { ::figureNictation(*this, figure_); }

void PassingAnimation::update(float /*dt*/) {
    if (!finished_) return;
    finished_ = false;  // one scene change, even if the next frame comes before it applies
    goToHub("the end of the intro");
}

void PassingAnimation::goToHub(const char* askedBy) {
    // A hub that cannot be built has already started its music; the intro plays without.
    if (!enterSceneWhenLoaded([] { return MainInterface::createScene(); }, SceneEntry::direct,
                              MainInterface::kSceneFile, askedBy))
        sound_->stopBgmS();
}

void PassingAnimation::onReturnBtnEvent(Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase, kReturnButton)) return;
    // Entering the title stops the intro, its 5 s finish included. If the title cannot be built
    // the intro stays as it was, finish included, but without the music the title had started.
    if (!enterScene(EntranceInterface::createScene(), SceneEntry::tiledFade,
                    EntranceInterface::kSceneFile, "the intro's return button"))
        sound_->stopBgmS();
}

void PassingAnimation::onSkipBtn(Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase, kReturnButton)) return;
    goToHub("the intro's skip button");
}
