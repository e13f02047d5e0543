// The room: a wallpaper and a balloon bunch dragged from their panels onto their targets, then
// dishes carried from the moving conveyor onto the four table spots. One touch at a time; each
// phase's flags are reset by the release, as the phase's rules say.

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/node/sprite.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/timeline.h"
#include "engine/storage/key_value_store.h"
#include "levels/party/birthday_party.h"
#include "services/carry.h"
#include "services/drift_list.h"
#include "services/effects.h"
#include "services/lockable.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

namespace {

// Routes one finger's press through a drag and drop in which roomStep picks the panel. The Began
// handlers take the touch, mark the pressed option and store its number; the Moved handlers lift
// the piece onto the scene and colour the targets; the Ended handlers read the number back from
// the store and buy, place or return. pressedInPanel, panelReady, itemPressed, firstMove, stillTap
// and draggedPiece carry the press between these calls and must be back at rest after the release.
// Landing the wallpaper and the balloons raises roomStep, and filling the fourth spot leads on to
// cakeAndReward.
KeyValueStore& store() { return KeyValueStore::getInstance(); }

bool spotTaken(int j) { return store().getBool(keys::item(keys::isLockFoodLocation, j), false); }

/// Fades `node` to `low` and back to full in `seconds` each way, for ever.
void fadeForEver(const Ref<Node>& node, int low, double seconds) {
    if (!node) return;
    node->runAction(RepeatForever::create(
        Sequence::create({FadeTo::create(seconds, low), FadeTo::create(seconds, 255)})));
}

/// Runs the neon lights' timeline on `lights` in a loop from frame 0.
void runNeon(const Ref<Node>& lights) {
    if (!lights) return;
    std::shared_ptr<Timeline> neon = SceneFile::loadTimeline(party::kNeonTimeline);
    if (!neon) return;
    lights->runAction(neon);
    neon->gotoFrameAndPlay(0, true);
}

/// The looks of the second and third wallpapers on a wallpaper node (in the room, or the
/// preview in the panel): the neon glow and lights, the twinkling stars.
void animateWallpaper(Node& wallpaper, int n) {
    // Number 1 has no animation and falls through both tests.
    if (n == 2) {
        Ref<Node> lights = wallpaper.find<Node>("1");
        fadeForEver(lights->find<Node>("bg_3"), party::kNeonGlowLow, party::kWallpaperFade);
        runNeon(lights);
    } else if (n == 3) {
        fadeForEver(wallpaper.find<Node>("2"), party::kStarsLow, party::kWallpaperFade);
    }
}

std::shared_ptr<Action> bobbing(const party::Bob& bob) {
    std::vector<std::shared_ptr<TimedAction>> moves;
    // The moves are relative, so each table row must add up to 0, as 60 − 120 + 60 does; otherwise
    // the balloon would drift a little further with every round.
    for (std::size_t i = 0; i < bob.rise.size(); ++i)
        moves.push_back(MoveBy::create(bob.seconds[i], {0, bob.rise[i]}));
    return RepeatForever::create(Sequence::create(std::move(moves)));
}

}  // namespace

int BirthdayParty::roomStepOf(const party::RoomPanel& panel) {
    // Goes by the panel and not by roomStep, because roomPieceLanded raises roomStep before it
    // looks up the option, the target and the panel of the step just finished.
    return panel.piece == party::RoomPiece::wallpaper ? party::kWallpaperStep : party::kBalloonStep;
}

const Ref<Node>& BirthdayParty::roomOption(const party::RoomPanel& panel, int n) const {
    return roomOptions_.at(roomStepOf(panel)).at(n);
}

const Ref<Node>& BirthdayParty::roomTarget(const party::RoomPanel& panel) const {
    return roomTargets_.at(roomStepOf(panel));
}

bool BirthdayParty::onTouchBegan(Touch& touch) {
    const Vec2 at = touch.getLocation();
    // The box and the reward act on the touch-down alone. They never set heldTouch_, so the later
    // moves and releases of such a touch are turned away by isHeldTouch.
    switch (roomStep) {
        case party::kWallpaperStep:
        case party::kBalloonStep:
            roomPanelBegan(party::kRoomPanels.at(roomStep), touch);
            break;
        case party::kDishStep:
            dishBegan(touch);
            break;
        case party::kBoxStep:
            boxTapped(at);
            break;
        case party::kRewardStep:
            reward_.collectAt(at);
            break;
        default:
            break;
    }
    return true;
}

bool BirthdayParty::isHeldTouch(const Touch& touch) const {
    return heldTouch_ != kNoTouch && touch.getId() == heldTouch_;
}

// Moves and releases belong to the touch that the room panel took: a second finger, which the
// panel ignores while the first is held, neither moves nor ends the first finger's press.
void BirthdayParty::onTouchMoved(Touch& touch) {
    if (!isHeldTouch(touch)) return;
    if (roomStep == party::kWallpaperStep || roomStep == party::kBalloonStep)
        roomPanelMoved(party::kRoomPanels.at(roomStep), touch);
    else if (roomStep == party::kDishStep)
        dishMoved(touch);
}

void BirthdayParty::onTouchEnded(Touch& touch) {
    if (!isHeldTouch(touch)) return;
    if (roomStep == party::kWallpaperStep || roomStep == party::kBalloonStep)
        roomPanelEnded(party::kRoomPanels.at(roomStep), touch);
    else if (roomStep == party::kDishStep)
        dishEnded(touch);
    heldTouch_ = kNoTouch;
}

void BirthdayParty::onTouchCancelled(Touch& touch) {
    if (!isHeldTouch(touch)) return;
    stillTap = false;  // a carried piece is let go; nothing is bought
    onTouchEnded(touch);
    stillTap = true;  // every touch starts as a tap, whichever way the handler left
}

// --- wallpaper and balloons ------------------------------------------------------------------

void BirthdayParty::roomPanelBegan(const party::RoomPanel& panel, Touch& touch) {
    const Vec2 at = touch.getLocation();
    if (!party::kLowerStrip.holds(at)) return;
    pressedInPanel = true;
    // panelReady is the lock for one finger at a time: taken here and given back by
    // roomPanelEnded. A second finger stops here, before it could overwrite heldTouch_.
    if (!panelReady) return;
    panelReady = false;
    // Held even when no option lies under the finger; otherwise the release would be turned away
    // and panelReady would stay false.
    heldTouch_ = touch.getId();
    for (auto [n, option] : roomOptions_.at(roomStepOf(panel))) {
        if (!option || !option->hitBox().containsPoint(at)) continue;
        itemPressed = true;
        option->setScale(party::kOptionPressed);
        sound_->playBtnSounds(playBtnSe::soundTouch);
        store().setInt(panel.chosenKey, n);
        if (owns(*panel.family, n)) {
            Node& target = *roomTarget(panel);
            target.setVisible(true);
            target.setColor(party::kWhite);
            carry::startPulse(target);
        }
        break;
    }
}

void BirthdayParty::roomPanelMoved(const party::RoomPanel& panel, Touch& touch) {
    if (!pressedInPanel) return;
    const int n = store().getInt(panel.chosenKey);
    const bool owned = owns(*panel.family, n);
    if (!itemPressed) return;
    // One way only: a finger that has left the tolerance and comes back is still a drag, so its
    // release buys nothing.
    if (carry::leftTapTolerance(touch.getStartLocation(), touch.getLocation())) stillTap = false;
    if (!owned || stillTap) return;  // a locked option never leaves its panel
    const Ref<Node>& option = roomOption(panel, n);
    if (!option) return;
    // Runs once per press, at the first move that counts as a drag. pieceHome_ keeps what
    // carry::lift returns, and both ways of letting go need it for carry::putBack.
    if (firstMove) {
        firstMove = false;
        Ref<Node> piece = option->find<Node>("1");
        if (panel.piece == party::RoomPiece::wallpaper) {
            option->find<Node>("wallpaper")->setVisible(false);
            piece->setVisible(true);
        } else if (auto* sprite = dynamic_cast<Sprite*>(piece.get())) {
            sprite->setTexture(party::carriedBalloonPicture(n));
        }
        pieceHome_ = carry::lift(*piece, *this, 1.f);
        draggedPiece = piece;
    }
    Node* piece = draggedPiece.get();
    if (!piece) return;
    piece->setPosition(touch.getLocation());
    Node& target = *roomTarget(panel);
    target.setColor(carry::overTarget(*piece, target) ? party::kTargetOverlapped : party::kWhite);
}

void BirthdayParty::roomPanelEnded(const party::RoomPanel& panel, Touch& touch) {
    (void)touch;
    if (!pressedInPanel) return;
    // Reset ahead of the early returns below, so that a press on a gap between the options also
    // frees the panel for the next touch.
    pressedInPanel = false;
    panelReady = true;
    firstMove = true;
    if (!itemPressed) return;
    itemPressed = false;
    const int n = store().getInt(panel.chosenKey);
    const Ref<Node>& option = roomOption(panel, n);
    if (!option) return;
    option->setScale(1.f);
    Node& target = *roomTarget(panel);
    target.setVisible(false);
    carry::stopPulse(target);

    // Only a locked option reacts to a tap; on an owned one it just ends the press. stillTap is
    // already true here, unlike on the drag path below.
    if (stillTap) {
        if (!owns(*panel.family, n)) buy(*panel.family, n, *option);
        return;
    }
    stillTap = true;
    // The local reference takes over from draggedPiece, which is emptied on each drag release. It
    // is empty when a locked option was dragged, since roomPanelMoved lifts nothing then.
    Ref<Node> piece = draggedPiece;
    draggedPiece.reset();
    if (!owns(*panel.family, n) || !piece) return;
    if (carry::overTarget(*piece, target))
        roomPieceLanded(panel, n, *piece);
    else
        roomPieceBack(panel, n, *piece);
}

void BirthdayParty::roomPieceLanded(const party::RoomPanel& panel, int n, Node& piece) {
    // Empty when the wallpaper lands. When the balloons land, this is the wallpaper piece that the
    // earlier landing hid.
    if (Node* placed = placedPiece.get()) placed->setVisible(true);
    // Raised at once, though the next panel comes 2.5 s later, so that touches no longer reach the
    // finished panel's options.
    ++roomStep;
    const bool wallpaper = panel.piece == party::RoomPiece::wallpaper;
    if (!wallpaper) balloonAnimationEffect(n);
    piece.setVisible(false);
    carry::putBack(piece, pieceHome_, panel.home);
    if (!wallpaper) {
        if (auto* sprite = dynamic_cast<Sprite*>(&piece))
            sprite->setTexture(party::panelBalloonPicture(n));
    }
    placedPiece = piece.handle();
    if (wallpaper) {
        roomOption(panel, n)->find<Node>("wallpaper")->setVisible(false);
        roomTarget(panel)->setVisible(false);
        wallpaperAnimationEffect(n);
    } else {
        roomTarget(panel)->setVisible(false);
    }
    sound_->stopSe();
    sound_->playBtnSounds(playBtnSe::soundStar);
    sound_->playVoiceSounds(playVoiceSe::voiceAppreciate);

    Node& used = *roomPanels_.at(roomStepOf(panel));
    used.setVisible(false);
    used.setPosition(party::kRoomPanelParked);
    kit::afterSeconds(*this, party::kNextPanelAfter, [this, wallpaper] {
        if (wallpaper) {
            sound_->playVoiceSounds(voiceParty(9));
            kit::bounceInSlide(*roomPanels_.at(party::kBalloonStep), party::kRoomPanelShown,
                               party::kPanelSlide);
            return;
        }
        sound_->playVoiceSounds(voiceParty(10));
        kit::bounceInSlide(*foodNode_, party::kDishPanelShown, party::kPanelSlide);
        startUpdate();
    });
}

// Undoes what the first move of roomPanelMoved did to the option: the wallpaper gets its preview
// back in place of the piece, the balloons their panel picture.
void BirthdayParty::roomPieceBack(const party::RoomPanel& panel, int n, Node& piece) {
    carry::putBack(piece, pieceHome_, panel.home);
    if (panel.piece == party::RoomPiece::wallpaper) {
        piece.setVisible(false);
        roomOption(panel, n)->find<Node>("wallpaper")->setVisible(true);
        return;
    }
    piece.setVisible(true);
    if (auto* sprite = dynamic_cast<Sprite*>(&piece))
        sprite->setTexture(party::panelBalloonPicture(n));
    roomTarget(panel)->setVisible(false);
}

void BirthdayParty::wallpaperAnimationEffect(int n) {
    effects::burst(*this, party::kWallpaperSparkle);
    Node& wallpaper = *wallpapers_.at(n);
    wallpaper.setVisible(true);
    animateWallpaper(wallpaper, n);
}

// Brings the previews in the panel to life with the same animations as the wallpapers in the room;
// number 1 has none.
void BirthdayParty::wallpaperAnimationEffect() {
    for (auto [n, option] : roomOptions_.at(party::kWallpaperStep))
        if (n > 1) animateWallpaper(*option->find<Node>("wallpaper"), n);
}

void BirthdayParty::balloonAnimationEffect(int n) {
    effects::burst(*this, party::kBalloonSparkle);
    Node& bunch = *balloons_.at(n);
    bunch.setVisible(true);
    // A null entry keeps that balloon still: in bunch 3 only balloon 3 moves, with kBobL1.
    for (auto [k, bob] : party::kBunchBobs.at(n))
        if (bob) bunch.find<Node>(std::to_string(k))->runAction(bobbing(*bob));
}

// --- dishes ------------------------------------------------------------------------------------

void BirthdayParty::update(float /*dt*/) { drift::step(foodOptions_, drift::kDishConveyor); }

// Showing passes over the taken spots, while hiding goes through them all, so that no pulse is
// left running on any spot.
void BirthdayParty::showFreeSpots(bool show) {
    for (auto [j, spotRef] : foodLocations_) {
        Node& spot = *spotRef;
        if (!show) {
            spot.setVisible(false);
            carry::stopPulse(spot);
        } else if (!spotTaken(j)) {
            spot.setVisible(true);
            spot.setColor(party::kWhite);
            carry::startPulse(spot);
        }
    }
}

void BirthdayParty::dishBegan(Touch& touch) {
    const Vec2 at = touch.getLocation();
    if (!party::kConveyorStrip.holds(at)) return;
    pressedInPanel = true;
    if (!panelReady) return;
    panelReady = false;
    heldTouch_ = touch.getId();
    // The conveyor stands still for the whole press, so the dish does not slip away from under the
    // finger; dishEnded starts it again.
    stopUpdate();
    for (auto [n, dishRef] : foodOptions_) {
        Node& dish = *dishRef;
        if (!dish.hitBox().containsPoint(at)) continue;
        itemPressed = true;
        dish.setScale(party::kOptionPressed);
        sound_->playBtnSounds(playBtnSe::soundTouch);
        store().setInt(keys::foodId, n);
        if (owns(kFoodLocks, n)) showFreeSpots(true);
        break;
    }
}

void BirthdayParty::dishMoved(Touch& touch) {
    if (!pressedInPanel) return;
    const Vec2 at = touch.getLocation();
    if (itemPressed && carry::leftTapTolerance(touch.getStartLocation(), at)) stillTap = false;
    // The strip decides between scrolling and carrying. From y 600 to y 700 the finger scrolls the
    // dishes; at y 550, below the strip's edge of 560, it lifts the pressed dish if it is owned. A
    // dish already lifted follows the finger back into the strip.
    if (party::kConveyorStrip.holds(at)) {
        if (draggingFood) {
            if (Node* piece = draggedPiece.get()) piece->setPosition(at);
        } else {
            drift::scroll(foodOptions_, touch.getDelta(), drift::kDishConveyor);
        }
        return;
    }
    const int n = store().getInt(keys::foodId);
    if (!itemPressed || !owns(kFoodLocks, n)) return;
    if (firstMove) {
        firstMove = false;
        Ref<Node> piece = foodOptions_.at(n)->find<Node>("1");
        pieceHome_ = carry::lift(*piece, *this, 1.f);
        draggedPiece = piece;
        draggingFood = true;
        sound_->stopSe();
        const bool english = store().getBool(keys::isConversionEnglish, false);
        sound_->playSounds(numbered(
            english ? "Music/Voice/English/food_" : "Music/Voice/Chinese/food_", n, ".mp3"));
    }
    Node* piece = draggedPiece.get();
    if (!piece) return;
    piece->setPosition(at);
    for (auto [j, spotRef] : foodLocations_) {
        Node& spot = *spotRef;
        // The stored spot is not cleared when the dish moves off it, so dishEnded has to test the
        // overlap once more. Over two spots at once, the later one in the loop is kept.
        if (carry::overTarget(*piece, spot)) {
            spot.setColor(party::kSpotOverlapped);
            store().setInt(keys::beCollideFoodId, j);
        } else {
            spot.setColor(party::kWhite);
        }
    }
}

void BirthdayParty::dishEnded(Touch& touch) {
    (void)touch;
    if (!pressedInPanel) return;
    pressedInPanel = false;
    panelReady = true;
    firstMove = true;
    // Comes before the itemPressed test, as dishBegan stops the conveyor even for a press between
    // two dishes.
    startUpdate();
    const int spot = store().getInt(keys::beCollideFoodId);
    const int n = store().getInt(keys::foodId);
    if (!itemPressed) return;
    Node& option = *foodOptions_.at(n);
    option.setScale(1.f);
    if (stillTap) {
        itemPressed = false;
        showFreeSpots(false);
        // A finger that lands near the strip's edge can lift a dish out of the strip while the
        // press still counts as a tap; the dish goes back rather than stay behind in the room.
        if (draggingFood) {
            if (Ref<Node> piece = dropCarriedDish())
                carry::putBack(*piece, pieceHome_, party::kDishHome);
        }
        if (!owns(kFoodLocks, n)) buy(kFoodLocks, n, option);
        return;
    }
    stillTap = true;
    itemPressed = false;
    showFreeSpots(false);
    // A drag that stayed within the strip has only scrolled, so there is nothing to put down.
    if (!draggingFood) return;
    Ref<Node> piece = dropCarriedDish();
    if (!owns(kFoodLocks, n) || !piece) return;
    // The spot number comes from the store: only a real spot counts.
    const bool onSpot =
        foodLocations_.holds(spot) && carry::overTarget(*piece, *foodLocations_.at(spot));
    // The overlap had to be measured first, because this takes the piece away from where it was
    // let go. It goes home even after a hit: what stays on the table is the spot's own sprite, so
    // the same dish can be served again.
    carry::putBack(*piece, pieceHome_, party::kDishHome);
    if (onSpot && !spotTaken(spot)) dishLanded(spot, n);
}

// Ends the carrying by clearing the flag and the reference together; the result can be empty,
// which both calls in dishEnded test for.
Ref<Node> BirthdayParty::dropCarriedDish() {
    draggingFood = false;
    Ref<Node> piece = draggedPiece;
    draggedPiece.reset();
    return piece;
}

void BirthdayParty::dishLanded(int spot, int n) {
    sound_->playBtnSounds(playBtnSe::soundStar);
    effects::burst(*this, {effects::kSparkle, foodLocations_.at(spot)->getPosition()});
    foods_.at(spot)->setTexture(party::dishPicture(n));
    foods_.at(spot)->setVisible(true);
    // Stored before the count below, which reads the same keys: with three spots taken before,
    // this is the one that completes the four.
    store().setBool(keys::item(keys::isLockFoodLocation, spot), true);
    for (int j = 1; j <= party::kSpots; ++j)
        if (!spotTaken(j)) return;
    foodNode_->setVisible(false);
    roomStep = party::kBoxStep;
    foodNode_->setPosition(party::kDishPanelParked);
    sound_->playVoiceSounds(voiceParty(11));
    kit::afterSeconds(*this, party::kCakeAfterLastDish, [this] { cakeAndReward(); });
}
