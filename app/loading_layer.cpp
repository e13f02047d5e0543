/*
 * Runs the splash as a chain of timed steps. init calls loadPebbleWick, which lays out the scene
 * file and sets the 6 s timer for isEndanimation. The box's timeline passes its frame events to
 * onFrameEvent, which starts the pebble, the jingles and the repeating createZhi. That method adds
 * its pieces to the node layOut stored in outerBoxNode_, so layOut has to run first. The timer
 * does not depend on the timeline: without Box.csb there is no burst, yet the title still follows.
 */
#include "app/loading_layer.h"

#include <cstdlib>

#include "app/start_failure.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/node/sprite.h"
#include "engine/render/frame_cache.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/timeline.h"
#include "frontend/entrance_interface.h"
#include "services/enter_scene.h"
#include "services/numbered.h"

using namespace engine;

namespace {

constexpr Size kReferenceLandscape{1136, 640};
constexpr int kLastTimelineFrame = 90;
constexpr int kTagJinglesPlayed = 10;
constexpr int kPiecesPerBurst = 20;
constexpr float kBurstInterval = 0.096f;

constexpr const char* kJingleFirst = "Loading/sound/pebble wick.mp3";
constexpr const char* kJingleSecond = "Loading/sound/jinglewick.mp3";

AudioEngine& audio() { return Director::getInstance()->getAudioEngine(); }
void playOnce(const char* path) { audio().playEffect(path, false, 1.f, 0.f, 1.f); }

// A square screen counts as landscape.
bool isPortrait() {
    const Size v = Director::getInstance()->getVisibleSize();
    return v.width < v.height;
}

/// The pebble's endless wobble once it has been shown.
std::shared_ptr<Action> pebbleWobble() {
    // The turns add up to zero (10 - 10 - 10 + 10), so the pebble does not drift however often
    // this repeats. One round lasts 2.9 s; from the second round on the scale is already 1, and
    // the first 1.2 s are simply a rest.
    return RepeatForever::create(Sequence::create({
        ScaleTo::create(1.2f, 1.0f),
        RotateBy::create(0.3f, 10.f),
        RotateBy::create(0.3f, -10.f),
        RotateBy::create(0.3f, -10.f),
        RotateBy::create(0.3f, 10.f),
        Delay::create(0.5f),
    }));
}

}  // namespace

std::shared_ptr<Android_Google_LoadingLayer> Android_Google_LoadingLayer::create() {
    return makeNode<Android_Google_LoadingLayer>();
}

bool Android_Google_LoadingLayer::init() {
    if (!Scene::init()) return false;
    loadPebbleWick();
    return true;
}

Android_Google_LoadingLayer::~Android_Google_LoadingLayer() {
    // The frame cache is shared, so a later scene that wants this sheet's frames has to load them
    // again.
    FrameCache::instance().removeFramesOfSheet("Loading/Plist.plist");
}

void Android_Google_LoadingLayer::loadPebbleWick() {
    // The title follows after 6 s, and the opening sounds play, even if the splash's own scene
    // file is damaged.
    if (auto root = SceneFile::load("Loading/LoadingLayer.csb")) layOut(root);
    scheduleOnce([this](float dt) { isEndanimation(dt); }, 6.f, "isEndanimation");

    // Both jingles are first heard well after the box starts to open, so they are loaded ahead of
    // that moment.
    audio().preloadEffect(kJingleSecond);
    audio().preloadEffect(kJingleFirst);
    playOnce("Loading/sound/gb.mp3");
}

void Android_Google_LoadingLayer::layOut(const std::shared_ptr<Node>& root) {
    addChild(root, 0);
    const Size visible = Director::getInstance()->getVisibleSize();
    // Portrait swaps the reference sides to 640 × 1136. Width and height are then scaled
    // separately, so the layout fills the screen with slight stretching: 1920 × 1080 gives 1.690
    // across and 1.6875 up.
    const Size reference = isPortrait()
                               ? Size{kReferenceLandscape.height, kReferenceLandscape.width}
                               : kReferenceLandscape;
    root->setScale(visible.width / reference.width, visible.height / reference.height);

    box_ = root->find<Node>("Box");
    if (auto timeline = SceneFile::loadTimeline("Loading/Box.csb")) {
        box_->runAction(timeline);
        timeline->gotoFrameAndPlay(0, kLastTimelineFrame, false);
        timeline->setFrameEventCallback([this](const FrameEvent& e) { onFrameEvent(e); });
    }
    outerBoxNode_ = box_->find<Node>("OuterBoxNode");
}

void Android_Google_LoadingLayer::onFrameEvent(const FrameEvent& event) {
    if (event.name != "123") return;

    Ref<Node> pebble = box_->find<Node>("Pebble");
    // Lowered before the Show below, so the pebble appears at its new height.
    pebble->setPositionY(pebble->getPositionY() - (isPortrait() ? 70.f : 30.f));
    // An endless repeat has no duration to fill a place in a Sequence, so the last step starts the
    // wobble as an action of its own.
    pebble->runAction(Sequence::create({
        Delay::create(1.7f),
        Show::create(),
        CallBack::create([pebble] { pebble->runAction(pebbleWobble()); }),
    }));

    // The first jingle comes 1.8 s after the event, just after the pebble is shown at 1.7 s, and
    // the second at 3.0 s.
    runAction(Sequence::create({
        Delay::create(1.8f),
        CallBack::create([this] {
            // The scene's own tag serves as the "already played" flag, so a repeated "123" event
            // stays silent. Giving this scene tag 10 elsewhere would mute the jingles.
            if (getTag() == kTagJinglesPlayed) return;
            playOnce(kJingleFirst);
            runAction(Sequence::create(
                {Delay::create(1.2f), CallBack::create([] { playOnce(kJingleSecond); })}));
            setTag(kTagJinglesPlayed);
        }),
    }));

    schedule([this](float dt) { createZhi(dt); }, kBurstInterval, "createZhi");
}

void Android_Google_LoadingLayer::createZhi(float /*elapsed*/) {
    // The count before this burst runs 0, 1, 2, 3. At 3 the timer is removed and the count returns
    // to 0, so another event can start four new bursts; the fourth burst itself is still drawn.
    // This comes before the early return below, so the timer ends even if there is no node to draw
    // on.
    const int before = burstCount_++;
    if (before > 2) {
        burstCount_ = 0;
        unschedule("createZhi");
    }
    Node* outer = outerBoxNode_.get();
    // The sizes below come from the node two levels up, so both ancestors have to exist.
    if (!outer || !outer->getParent() || !outer->getParent()->getParent()) return;
    const Size s = outer->getParent()->getParent()->getContentSize();

    for (int i = 0; i < kPiecesPerBurst; ++i) {
        auto piece = Sprite::create(numbered("Loading/Zhi", std::rand() % 4 + 1, ".png"));
        if (!piece) continue;
        // Pieces start slightly above the middle: at a height of 640 that is 320 + 20 = 340.
        piece->setPosition(s.width * 0.5f, s.height * 0.5f + s.height * 0.03125f);
        if (static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) < 0.9f) {
            // About nine pieces in ten are tinted, the rest keep their picture's colours. Red and
            // green fall in 120 to 249 and blue in 120 to 219, so the tints stay light and fit in
            // a byte.
            const auto r = static_cast<std::uint8_t>(std::rand() % 130 + 120);
            const auto g = static_cast<std::uint8_t>(std::rand() % 130 + 120);
            const auto b = static_cast<std::uint8_t>(std::rand() % 100 + 120);
            piece->setColor({r, g, b});
        }
        // Scales run from 0.4 to 0.8 in steps of 0.1.
        piece->setScale(static_cast<float>(std::rand() % 5 + 4) / 10.f);
        outer->addChild(piece);

        const float height = static_cast<float>(std::rand() % 100) + s.height * 0.25f;
        // Landing points lie in a band 700 wide, centred on the box's area: a width of 1136 gives
        // x from 218 to 917.
        const float x = (s.width - 700) * 0.5f + static_cast<float>(std::rand() % 700);
        const float y = static_cast<float>(std::rand() % 200) + s.height / 9;
        // The jump and the removal share one sequence, so each piece leaves the tree when it lands
        // at 1.5 s and bursts do not pile up.
        piece->runAction(Spawn::create({
            RotateTo::create(1.5f, 1500.f),
            OrbitTurn::create(0.5f, 10.f, 0.f, 45.f, 180.f, 90.f, 0.f),
            SineInOut::create(
                Sequence::create({JumpTo::create(1.5f, {x, y}, height, 1), RemoveSelf::create()})),
        }));
        Ref<Node> flying(piece);
        // At 0.7 s the piece is near the top of its jump, whose middle is at 0.75 s, and from
        // there it falls in front of the nodes with a lower global order.
        piece->runAction(Sequence::create({
            Delay::create(0.7f),
            CallBack::create([flying] { flying->setGlobalZOrder(10000); }),
        }));
    }
}

void Android_Google_LoadingLayer::isEndanimation(float /*elapsed*/) {
    // With no title to go to, the player is told so plainly instead of watching the logo for
    // ever.
    if (enterSceneWhenLoaded([] { return EntranceInterface::createScene(); }, SceneEntry::direct,
                             EntranceInterface::kSceneFile, "the end of the splash"))
        return;
    // Reached only when the title was not entered. The same path is passed on, so the message
    // names the file that was tried.
    if (auto failure = StartFailure::create(EntranceInterface::kSceneFile))
        Director::getInstance()->replaceScene(failure);
}
