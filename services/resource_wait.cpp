/*
 * Shows a waiting screen while polling the progress of one scene file's resources. Each picture is
 * optional: one that does not load is left out and the wait still runs. The scheduled callback
 * widens the bar until everything is ready, then stops itself, so the stored build function runs
 * once.
 */
#include "services/resource_wait.h"

#include <utility>

#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/node/sprite.h"
#include "engine/storage/resource_arrival.h"

using namespace engine;

namespace {
constexpr Vec2 kBarCentre{960, 300};
// Both the cake's place and the landing point of each hop, so the endless repeat does not drift.
constexpr Vec2 kCakeRest{960, 560};
constexpr float kCakeHop = 90;
constexpr double kHopSeconds = 0.8;
}  // namespace

bool ResourceWait::init(std::string sceneFile, Build build, SceneEntry entry, std::string askedBy) {
    if (!Scene::init()) return false;
    sceneFile_ = std::move(sceneFile);
    build_ = std::move(build);
    entry_ = entry;
    askedBy_ = std::move(askedBy);

    const Size visible = Director::getInstance()->getVisibleSize();
    if (auto sky = Sprite::create(kSky)) {
        const Size size = sky->getContentSize();
        // The axes scale separately: a 960 by 1080 picture in a 1920 by 1080 view gets 2 and 1. An
        // empty size would divide by zero.
        if (size.width > 0 && size.height > 0)
            sky->setScale(visible.width / size.width, visible.height / size.height);
        sky->setPosition(visible.width / 2, visible.height / 2);
        sky->setName("sky");
        addChild(sky);
    }
    if (auto frame = Sprite::create(kBarFrame)) {
        frame->setPosition(kBarCentre);
        frame->setName("bar");
        addChild(frame);
        if (auto fill = Sprite::create(kBarFill)) {
            // The fill grows from the bar's left end.
            fill->setAnchorPoint({0, 0.5f});
            const Size frameSize = frame->getContentSize();
            const Size fillSize = fill->getContentSize();
            // Centres the full-length fill: a frame 600 wide and a fill 560 wide give x = 20,
            // leaving 20 on the right at scale 1.
            fill->setPosition((frameSize.width - fillSize.width) / 2, frameSize.height / 2);
            fill->setScaleX(0);
            fill->setName("fill");
            frame->addChild(fill);
            fill_ = Ref<Node>(fill);
        }
    }
    if (auto cake = Sprite::create(kCake)) {
        cake->setPosition(kCakeRest);
        cake->setName("cake");
        // Always moving, so the player sees the game is alive however slow the line is.
        cake->runAction(RepeatForever::create(JumpTo::create(kHopSeconds, kCakeRest, kCakeHop, 1)));
        addChild(cake);
    }
    hurrySceneResources(sceneFile_);
    schedule([this](float elapsed) { follow(elapsed); }, 0, "follow");
    return true;
}

void ResourceWait::follow(float /*elapsed*/) {
    if (entered_) return;
    if (Node* fill = fill_.get()) fill->setScaleX(sceneResourcesProgress(sceneFile_));
    if (!sceneResourcesReady(sceneFile_)) return;
    entered_ = true;
    unschedule("follow");
    // Calling an empty std::function throws, so a missing build function is passed on as a null
    // scene.
    enterScene(build_ ? build_() : nullptr, entry_, sceneFile_, askedBy_);
}
