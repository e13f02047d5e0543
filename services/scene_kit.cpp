/*
 * Gives scenes their shared steps for loading, touch input, timing, button sounds and leaving. The
 * timed helpers run an action made of a delay and a callback on a node, and the callback checks
 * its handle before using the node it acts on. The button helpers let the press feedback decide
 * whether the press has ended and touch the sound only then. Pausing input is done by a child node
 * that switches the dispatcher off when it is made and on again once, by its timer or by its exit.
 */
#include "services/scene_kit.h"

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/scene_file.h"
#include "services/hub_entry.h"
#include "services/switch_sprite.h"

using namespace engine;

namespace kit {

namespace {

/// Holds the engine's input off while it is in the scene. It switches input on again when its
/// time is up, and also when it leaves the scene early (the scene replaced meanwhile), so that
/// a pause can never outlive its scene and leave the next one deaf to touches.
class InputPause : public Node {
public:
    bool init() override {
        Director::getInstance()->getTouchDispatcher().setEnabled(false);
        return true;
    }
    void onExit() override {
        release();
        Node::onExit();
    }
    void release() {
        // The timed path releases and then removes the node, and that removal brings a second call
        // through onExit. The flag makes it do nothing, so input is switched on once for each
        // pause.
        if (released_) return;
        released_ = true;
        Director::getInstance()->getTouchDispatcher().setEnabled(true);
    }

private:
    bool released_ = false;
};

}  // namespace

std::shared_ptr<Scene> sceneWith(const std::shared_ptr<Node>& layer) {
    if (!layer) return nullptr;
    auto scene = Scene::create();
    if (!scene) return nullptr;
    scene->addChild(layer);
    return scene;
}

Ref<Node> loadRoot(Node& owner, const std::string& path) {
    auto root = SceneFile::load(path);
    if (!root) return {};
    owner.addChild(root);
    return root;
}

int addTouchListener(Node& owner, std::shared_ptr<TouchListener> listener) {
    return Director::getInstance()->getTouchDispatcher().addListener(owner, std::move(listener));
}

int addTouchListener(Node& owner, std::shared_ptr<MultiTouchListener> listener) {
    return Director::getInstance()->getTouchDispatcher().addListener(owner, std::move(listener));
}

Action* afterSeconds(Node& scene, double seconds, std::function<void()> step) {
    return scene.runAction(
        Sequence::create({Delay::create(seconds), CallBack::create(std::move(step))}));
}

Action* bounceInSlide(Node& node, Vec2 to, double seconds) {
    // The easing only reshapes progress within the move, so the rebounds fall inside the given
    // time: a step that waits the same number of seconds finds the node at its target.
    return node.runAction(BounceOut::create(MoveTo::create(seconds, to)));
}

void coverFor(Node& scene, const Ref<Node>& cover, double seconds) {
    // The cover is used unchecked here, so the handle must not be empty when this is called; only
    // the later hiding step allows for that.
    cover->setVisible(true);
    afterSeconds(scene, seconds, [cover] {
        if (Node* c = cover.get()) c->setVisible(false);
    });
}

void pauseInputFor(Node& scene, double seconds) {
    auto pause = makeNode<InputPause>();
    if (!pause) return;
    scene.addChild(pause);
    Ref<InputPause> handle(pause);
    // The delay runs on the pause node itself, so its timer belongs to the same node that holds
    // the input off.
    pause->runAction(Sequence::create({Delay::create(seconds), CallBack::create([handle] {
                                           if (InputPause* p = handle.get()) {
                                               p->release();
                                               p->removeFromParent();
                                           }
                                       })}));
}

bool buttonReleased(Node* sender, TouchPhase phase, PressScales scales) {
    if (!releasedWithFeedback(sender, phase, scales)) return false;
    SwitchSprite* sound = SwitchSprite::getInstance();
    // Effects are stopped before the click is played; the other way round, the click would be cut
    // off too.
    sound->stopSe();
    sound->playBtnSounds(playBtnSe::soundButton);
    return true;
}

bool releasedStoppingMusic(Node* sender, TouchPhase phase, PressScales scales) {
    if (!releasedWithFeedback(sender, phase, scales)) return false;
    SwitchSprite* sound = SwitchSprite::getInstance();
    sound->stopSe();
    sound->stopBgmS();
    sound->playBtnSounds(playBtnSe::soundButton);
    return true;
}

void leaveForHub(bool stopMusic, std::string_view askedBy) {
    // The music goes quiet before the hub is built, not during the fade.
    if (stopMusic) SwitchSprite::getInstance()->stopBgmS();
    enterScene(hub::create(), SceneEntry::tiledFade, hub::sceneFile(), askedBy);
}

}  // namespace kit
