// Opening the box and the show of each gift: flowers, bursts, snow in the music box with flying
// notes, the toy train's scenery, the gift's own animation.

#include <cstdlib>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/node/clipping_node.h"
#include "engine/node/sprite.h"
#include "engine/particle/particle_system.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/timeline.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "finale/game_over.h"
#include "services/carry.h"
#include "services/effects.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;
using namespace finale;

namespace {

constexpr const char* kTag = "finale";

/// A uniform draw from 0 to n − 1 by remainder, from the platform's generator.
int randomBelow(int n) { return std::rand() % n; }

/// A stencil in the shape of `part` as it is drawn in its parent: the same picture, place, size
/// and turn. The part itself stays where it is and is still drawn.
std::shared_ptr<Node> stencilLike(const Node& part) {
    const auto* sprite = dynamic_cast<const Sprite*>(&part);
    // Without a textured sprite there is no shape to copy; addShowBurst then lets the snow fall
    // unclipped.
    if (!sprite || !sprite->getTexture()) return nullptr;
    auto copy = Sprite::createWithTexture(sprite->getTexture());
    if (!copy) return nullptr;
    copy->setTextureRect(sprite->getTextureRect());
    copy->setAnchorPoint(sprite->getAnchorPoint());
    // The place is in the parent's coordinates, so the copy lines up only because the clipper that
    // uses it is added to that same parent, the gift, with no offset of its own.
    copy->setPosition(sprite->getPosition());
    copy->setScale(sprite->getScaleX(), sprite->getScaleY());
    copy->setRotation(sprite->getRotation());
    return copy;
}

}  // namespace

void GameOver::openBox() {
    // Cleared first, so that a second touch on the lid cannot start the show twice.
    giftReady = false;
    returnBtn_->setVisible(false);
    sound_->playBtnSounds(playBtnSe::soundTouch);
    if (Node* box = boxNode_.get()) {
        box->stopAllActions();
        // The endless wiggle can be stopped in mid-turn, for example at 5 degrees, so the box is
        // set upright by hand.
        box->setRotation(0);
    }
    if (Node* lid = box_.at(kBoxLid).get())
        lid->runAction(Sequence::create(
            {MoveBy::create(kLidFlightSeconds, kLidFlight), FadeOut::create(kLidFadeSeconds)}));

    sound_->playBtnSounds(playBtnSe::soundStar);
    if (Node* holder = box_.at(kBoxBody).get()) effects::burst(*holder, kBoxStars);
    // The show starts 0.5 s after the touch and the box is hidden at 0.8 s. The gift leaves the
    // box at 0.7 s (0.5 + kGiftRiseSeconds); hiding the box before that would hide the gift with
    // it.
    inTurn({{kShowAfterTouch, [this] { seleteGifts(); }},
            {kBoxHiddenAfterShow, [this] { leaveTheBox(); }}});
}

void GameOver::leaveTheBox() {
    if (Node* box = boxNode_.get()) box->setVisible(false);
}

void GameOver::seleteGifts() {
    gift_ = KeyValueStore::getInstance().getInt(keys::giftId);
    // The gift is still a child of the box body here, so the rise is measured in the box's
    // coordinates.
    if (Node* gift = presentedNode.get())
        gift->runAction(MoveBy::create(kGiftRiseSeconds, kGiftRise));
    inTurn({{kGiftRiseSeconds, [this] { moveGiftOntoStage(); }},
            {kGiftToStageSeconds, [this] { playGiftShow(gift_); }}});
    // A second sequence beside the first, so the 5 s count from the start of the rise and not from
    // the end of the move. The gift's own show begins at 0.2 + 0.3 = 0.5 s and has 4.5 s left; a
    // single list would put the thanks at 5.5 s.
    inTurn({{kThanksAfterShow, [this] {
                 // The stage is inside this panel, so the gift and whatever still flies around it
                 // disappear too.
                 giftsNode_->setVisible(false);
                 goldCoinsScattering();
                 sayThanks(gift_);
             }}});
}

void GameOver::moveGiftOntoStage() {
    Node* gift = presentedNode.get();
    Node* stage = redBg_.get();
    if (!gift || !stage) return;
    // Out of the box into the scene, and from there onto the stage, keeping its place on screen.
    carry::lift(*gift, *this);
    carry::lift(*gift, *stage);
    // Growing and moving take the same 0.3 s that seleteGifts waits before playGiftShow, so the
    // gift is at rest when its show starts. Gift 4, for example, stops at (372, 250).
    gift->runAction(Spawn::create(
        {ScaleTo::create(kGiftToStageSeconds, kGiftStageScale),
         MoveTo::create(kGiftToStageSeconds, showSlots.atOr(gift_, kNoSlot, kWithoutIt))}));
}

void GameOver::playGiftShow(int giftNumber) {
    // A number outside the table gives kNoShow, and then the sound is all that happens.
    const GiftShow& show = kGiftShows.atOr(giftNumber, kNoShow, kWithoutIt);
    sound_->playBtnSounds(playBtnSe::soundBlink);
    Node* gift = presentedNode.get();
    if (!gift) return;

    if (show.timeline) {
        if (auto timeline = SceneFile::loadTimeline(show.timeline)) {
            gift->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
    }
    // Bursts and notes added to the stage use kOnStage (1), so a gift at 10 is drawn over them.
    if (show.inFront) gift->setLocalZOrder(kGiftInFront);
    addShowBurst(show, *gift);
    switch (show.repeating) {
        case Repeating::none:
            break;
        case Repeating::flowers:
            // The key matters: createFlower counts its own runs and ends this timer by the same
            // key, as createYinFu does with kNoteKey.
            schedule([this](float elapsed) { createFlower(elapsed); }, kFlowerInterval, kFlowerKey);
            break;
        case Repeating::notes:
            schedule([this](float elapsed) { createYinFu(elapsed); }, kNoteInterval, kNoteKey);
            break;
    }
    if (show.scenery) {
        for (auto [m, map] : maps_) map->setVisible(true);
        // Turns on the per-frame update(), which moves the maps; shows without scenery leave it
        // off.
        startUpdate();
    }
}

void GameOver::addShowBurst(const GiftShow& show, Node& gift) {
    switch (show.burstOn) {
        case BurstOn::none:
            return;
        case BurstOn::stage:
            if (auto burst = effects::burst(*redBg_, show.burst)) burst->setLocalZOrder(kOnStage);
            return;
        case BurstOn::gift:
            // As a child of the gift, this burst is placed in the gift's coordinates and moves
            // with it.
            effects::burst(gift, show.burst);
            return;
        case BurstOn::partC: {
            // The snow falls inside the music box's glass only.
            Node* glass = gift.getChildByName(kSnowGlass);
            std::shared_ptr<Node> stencil = glass ? stencilLike(*glass) : nullptr;
            auto clip = ClippingNode::create();
            if (!clip) return;
            if (stencil) {
                clip->setStencil(stencil);
            } else {
                log(LogPriority::Warn, kTag,
                    "the music box has no picture \"c\" to hold its snow; the snow falls "
                    "unclipped");
            }
            clip->setInverted(false);
            clip->setAlphaThreshold(0);
            gift.addChild(clip);
            // The burst goes into the clipper and not straight into the gift; otherwise the
            // stencil would not cut it.
            effects::burst(*clip, show.burst);
            return;
        }
    }
}

void GameOver::createFlower(float /*elapsed*/) {
    const int run = flowerRuns;
    flowerRuns = run + 1;
    // Runs count from 0, so the eighth call sees 7: it resets the counter and stops the timer, yet
    // still sends out its own three flowers, 24 in all.
    if (run >= kFlowerRuns - 1) {
        flowerRuns = 0;
        unschedule(kFlowerKey);
    }
    Node* gift = presentedNode.get();
    for (const float x : kFlowerXs) {
        // Both draws happen whether or not the picture exists, so that a missing flower never
        // shifts the random sequence of the ones after it.
        const int picture = randomBelow(kFlowerPictures) + 1;
        // A draw of 3 gives 300 + 50 · 3 = 450; the heights run from 300 to 500.
        const float y =
            kFlowerBaseY + kFlowerStepY * static_cast<float>(randomBelow(kFlowerHeights));
        auto flower = Sprite::create(numbered(kFlowerPicture, picture, ".png"));
        if (!flower || !gift) continue;
        flower->setPosition(kFlowerStart);
        flower->setScale(kFlowerStartScale);
        gift->addChild(flower);
        // The three changes run together for 2 s, then the flower removes itself so that finished
        // ones do not pile up on the gift.
        flower->runAction(
            Sequence::create({Spawn::create({ScaleTo::create(kFlowerFlight, kFlowerEndScale),
                                             RotateBy::create(kFlowerFlight, kFlowerTurn),
                                             MoveTo::create(kFlowerFlight, {x, y})}),
                              RemoveSelf::create()}));
    }
}

void GameOver::createYinFu(float /*elapsed*/) {
    const int run = noteRuns;
    noteRuns = run + 1;
    // The fifth call sees 4 and is the last, which makes 5 · 11 = 55 notes.
    if (run >= kNoteRuns - 1) {
        noteRuns = 0;
        unschedule(kNoteKey);
    }
    Node* stage = redBg_.get();
    for (int n = 0; n < kNotesPerRun; ++n) {
        const int picture = randomBelow(kNotePictures) + 1;
        auto note = Sprite::create(numbered(kNotePicture, picture, ".png"));
        // All five draws of a note come before the check for a missing picture, so a skipped note
        // uses up as many random numbers as a shown one.
        const float grow = 0.4f + 0.01f * static_cast<float>(randomBelow(10));
        const float turn = 20.f * static_cast<float>(randomBelow(5));
        const int i = randomBelow(12);
        const int j = randomBelow(4);
        if (!note || !stage) continue;
        note->setScale(kNoteStartScale);
        note->setPosition(kNoteStart);
        stage->addChild(note, kOnStage);
        // Draws of i = 5 and j = 2 give (50, 1240). Over all draws x runs from -400 to 590 and y
        // from 1000 to 1360.
        const Vec2 to{90.f * static_cast<float>(i) - 400.f, 1000.f + 120.f * static_cast<float>(j)};
        // The turn ends after 2.5 s, so a note flies its last second without turning; it is
        // removed when the longest part, 3.5 s, is over.
        note->runAction(Sequence::create({Spawn::create({ScaleTo::create(kNoteFlight, grow),
                                                         RotateBy::create(kNoteTurnSeconds, turn),
                                                         MoveTo::create(kNoteFlight, to)}),
                                          RemoveSelf::create()}));
    }
}

// The step is per frame and ignores the elapsed time, so the scenery's speed follows the frame
// rate.
void GameOver::update(float /*dt*/) {
    for (const Ref<Node>& handle : maps_.items()) {
        Node* map = handle.get();
        if (!map) continue;
        float x = map->getPositionX() - kSceneryStep;
        // The map is set to exactly 1920, without carrying over what it passed the limit by: from
        // -672 the next step gives -676, which becomes 1920. A full pass from there takes 649
        // frames.
        if (x <= kSceneryWrapAt) x = kSceneryRestart;
        map->setPositionX(x);
    }
}
