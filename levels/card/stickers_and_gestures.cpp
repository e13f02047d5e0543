// The hands-on part of the card: pattern pieces dragged from the drifting list onto the card,
// selected, moved with one finger and resized with two; the function buttons; the sticker
// dragged onto the envelope's dashed frame.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "levels/card/give_greeting_card.h"
#include "services/carry.h"
#include "services/coins.h"
#include "services/drift_list.h"
#include "services/effects.h"
#include "services/lockable.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

namespace {

// Scale of a pressed cell in either panel; the matching touch-end handler puts it back to 1.0.
constexpr float kPressedCellScale = 0.95f;
// Yellow while the dragged sticker's icon is over the dashed frame, so letting go would place it;
// white otherwise.
constexpr engine::Color3B kFrameHit{255, 255, 0};
constexpr engine::Color3B kFrameIdle{255, 255, 255};

Vec2 midpoint(const Touch& a, const Touch& b) { return (a.getLocation() + b.getLocation()) * 0.5f; }

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The begin handlers store the pressed cell's number and the later phases read it back here,
// because by then the finger may have left the cell and a new hit test would find nothing.
int storedNumber(const char* key, int count, const char* what) {
    return card::checkedNumber(KeyValueStore::getInstance().getInt(key), count, what);
}

// The frame is the child "vir" that makePiece attaches. A piece without one is left as it is, so
// its selection has no visible sign.
void showOutline(Node& piece, bool on) {
    if (Node* vir = piece.find<Node>("vir").get()) vir->setVisible(on);
}

}  // namespace

Node* GiveGreetingCard::patternCell(int n) const {
    return card::row(patternCells_, n, "a pattern cell").get();
}

Node* GiveGreetingCard::stickerCell(int n) const {
    return card::row(stickerCells_, n, "a sticker cell").get();
}

bool GiveGreetingCard::isOnCard(Vec2 p) const {
    return card::onCardShape(
        row(card::kCardShapes, KeyValueStore::getInstance().getInt(keys::notepaperId),
            "the chosen notepaper"),
        p);
}

void GiveGreetingCard::update(float /*dt*/) {
    if (step != 2) return;
    drift::step(patternCells_, drift::kCardPatternCells);
    deleteBtn_->setEnabled(selectedPiece.get() != nullptr);
}

void GiveGreetingCard::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    if (step == 2) patternTouchesBegan(touches);
    if (step == 4) stickerTouchesBegan(touches);
}

void GiveGreetingCard::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    // A finger still on the pattern list when the step ended (another finger pressed hold)
    // keeps its piece until it lifts.
    if (step == 2 || (panelFinger_ && panelFinger_->step == 2)) patternTouchesMoved(touches);
    if (step == 4) stickerTouchesMoved(touches);
}

void GiveGreetingCard::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    // In step 4 both handlers can run for one event. The pattern handler frees a finger left over
    // from step 2, and the sticker handler ignores that finger because panelTouch also compares
    // the step.
    if (step == 2 || (panelFinger_ && panelFinger_->step == 2)) patternTouchesEnded(touches);
    if (step == 4) stickerTouchesEnded(touches);
}

const Touch* GiveGreetingCard::panelTouch(const std::vector<Touch*>& touches, int panelStep) const {
    // The step has to match as well as the id, otherwise a finger that landed on the pattern list
    // would be taken for one working the sticker panel.
    if (!panelFinger_ || panelFinger_->step != panelStep) return nullptr;
    for (const Touch* touch : touches)
        if (touch->getId() == panelFinger_->id) return touch;
    return nullptr;
}

// --- selection ---------------------------------------------------------------------------------

void GiveGreetingCard::deselect() {
    if (Node* piece = selectedPiece.get()) showOutline(*piece, false);
    selectedPiece.reset();
}

void GiveGreetingCard::showSelection(bool on) {
    if (Node* piece = selectedPiece.get()) showOutline(*piece, on);
}

void GiveGreetingCard::select(const std::shared_ptr<Sprite>& piece) {
    selectedPiece = piece;
    if (Node* paper = piece->getParent()) {
        // Drawn on top of the other pieces from now on; the list keeps it alive meanwhile.
        paper->removeChild(piece.get());
        paper->addChild(piece);
    }
    showOutline(*piece, true);
}

// --- the pattern step --------------------------------------------------------------------------

void GiveGreetingCard::patternTouchesBegan(const std::vector<Touch*>& touches) {
    const Vec2 p = touches.front()->getLocation();
    if (touches.size() == 1 && card::inPatternPanel(p)) {
        touchInPanel = true;
        if (panelIdle && !panelFinger_) {
            // One finger owns the list until it lifts. Stopping update() halts the drift, so the
            // cells hold still under the finger. It also freezes the delete button's state, which
            // is why deleteSelectedPiece checks for an empty selection itself.
            panelIdle = false;
            panelFinger_ = PanelFinger{touches.front()->getId(), 2};
            stopUpdate();
            for (int n = 1; n <= card::kPatterns; ++n) {
                Node* cell = patternCell(n);
                if (!cell || !cell->hitBox().containsPoint(p)) continue;
                deselect();
                cellPressed = true;
                cell->setScale(kPressedCellScale);
                sound_->playBtnSounds(playBtnSe::soundTouch);
                KeyValueStore::getInstance().setInt(keys::patternId, n);
                return;
            }
        }
    }
    // One finger on the card is enough. The flag is only set here and stays set until a finger
    // lifts, so a second finger landing beside the card still joins the gesture.
    for (const Touch* touch : touches)
        if (isOnCard(touch->getLocation())) onCard = true;
    if (!onCard) {
        deselect();
        return;
    }
    if (touches.size() == 1) {
        // Pieces are tested in list order and the first hit wins. select() changes the drawing
        // order but not this one.
        for (const std::shared_ptr<Sprite>& piece : pieces) {
            if (!piece->hitBox().containsPoint(p)) continue;
            isTap = true;
            deselect();
            select(piece);
            return;
        }
        // isTap is true if an earlier finger of this gesture hit a piece. When the second finger
        // of a pinch lands in an event of its own and misses every piece, the selection therefore
        // survives; without this check the pinch would lose its piece.
        if (!isTap) deselect();
        return;
    }
    // Two fingers landing in the same event select nothing; they bring the piece already selected
    // to the point midway between them.
    if (Node* piece = selectedPiece.get())
        if (Node* parent = piece->getParent())
            piece->setPosition(parent->worldToNode(midpoint(*touches[0], *touches[1])));
}

// Returns null when the piece's own image cannot be created. A missing outline image is tolerated:
// the piece then simply has no "vir" child. The outline starts hidden and is centred in the
// piece's coordinates, so it moves and scales with it.
std::shared_ptr<Sprite> GiveGreetingCard::makePiece(int pattern, Vec2 at) {
    auto piece = Sprite::create(numbered("Image/GiveGreetingCard/img_pattern_", pattern, ".png"));
    if (!piece) return nullptr;
    if (auto outline =
            Sprite::create(numbered("Image/GiveGreetingCard/pattern_", pattern, ".png"))) {
        const Size size = piece->getContentSize();
        outline->setPosition({size.width / 2, size.height / 2});
        outline->setVisible(false);
        piece->addChild(outline, 0, "vir");
    }
    piece->setPosition(at);
    return piece;
}

void GiveGreetingCard::moveInPatternList(const Touch& touch) {
    const Vec2 p = touch.getLocation();
    const bool inPanel = card::inPatternPanel(p);
    // The new piece is made once, when the finger that pressed a cell first leaves the panel;
    // firstMove guards this. Until then the same finger scrolls the list. After that the piece
    // follows the finger, even back over the panel, and the list no longer scrolls.
    if (!inPanel && cellPressed) {
        if (firstMove) {
            firstMove = false;
            const int n = storedNumber(keys::patternId, card::kPatterns, "the pattern");
            if (Node* cell = patternCell(n)) cell->find<Node>("1")->setVisible(false);
            if (auto piece = makePiece(n, p)) {
                addChild(piece);
                carriedPiece_ = piece;
                newPieceDragging = true;
            }
        }
        if (carriedPiece_) carriedPiece_->setPosition(p);
    } else if (inPanel && !newPieceDragging) {
        drift::scroll(patternCells_, touch.getDelta(), drift::kCardPatternCells);
    } else if (inPanel && carriedPiece_) {
        carriedPiece_->setPosition(p);
    }
}

void GiveGreetingCard::patternTouchesMoved(const std::vector<Touch*>& all) {
    const Touch* listTouch = panelTouch(all, 2);
    if (listTouch && touchInPanel) moveInPatternList(*listTouch);

    // The card's gestures are made by the other fingers.
    std::vector<Touch*> touches;
    // With no list finger in the event, listTouch is null and all touches count for the card. Thus
    // one finger can carry a new piece while others move or resize the selected one.
    for (Touch* touch : all)
        if (touch != listTouch) touches.push_back(touch);
    if (touches.empty()) return;
    const Vec2 p = touches.front()->getLocation();
    Node* piece = selectedPiece.get();
    if (!onCard || !piece) return;
    Node* parent = piece->getParent();
    if (!parent) return;
    if (touches.size() == 1) {
        // After a pinch, draggedPiece stays set until a finger lifts. An event that reports only
        // one of the two fingers is then ignored, where otherwise the piece would jump from the
        // midpoint to that finger.
        if (!draggedPiece) piece->setPosition(parent->worldToNode(p));
    } else {
        draggedPiece = selectedPiece;
        const Touch& a = *touches[0];
        const Touch& b = *touches[1];
        const float before = distance(a.getPreviousLocation(), b.getPreviousLocation());
        // Two fingers that were on one point give no ratio; the scale stays.
        if (before > 0.f) {
            // The scale grows by the ratio of the finger distances since the last event: at scale
            // 1.0, fingers going from 100 to 120 apart give 1.2, which is then clamped to the
            // allowed range.
            const float scale =
                piece->getScale() * distance(a.getLocation(), b.getLocation()) / before;
            piece->setScale(std::clamp(scale, card::kMinPieceScale, card::kMaxPieceScale));
        }
        piece->setPosition(parent->worldToNode(midpoint(a, b)));
    }
    const Size room = parent->getContentSize();
    const Vec2 at = piece->getPosition();
    // Keeps the piece's position at least the margin inside its parent. The std::max matters for a
    // small parent: with margin m and a width below 2m, width - m would fall under m, and
    // std::clamp is undefined when its upper bound is below the lower. Both bounds then become m.
    piece->setPosition(
        {std::clamp(at.x, card::kPieceMargin,
                    std::max(card::kPieceMargin, room.width - card::kPieceMargin)),
         std::clamp(at.y, card::kPieceMargin,
                    std::max(card::kPieceMargin, room.height - card::kPieceMargin))});
}

void GiveGreetingCard::patternTouchesEnded(const std::vector<Touch*>& touches) {
    // Any lifted finger ends the card gesture, even if others are still down. Those move nothing
    // until a new touch sets onCard again.
    onCard = false;
    isTap = false;
    draggedPiece.reset();
    const Touch* listTouch = panelTouch(touches, 2);
    if (touches.size() != 1 || !listTouch || !touchInPanel) return;
    panelFinger_.reset();
    touchInPanel = false;
    panelIdle = true;
    firstMove = true;
    // The drift resumes. If the step has changed meanwhile, update() returns at once, so
    // restarting it here moves nothing.
    startUpdate();
    if (!cellPressed) return;
    cellPressed = false;
    const int n = storedNumber(keys::patternId, card::kPatterns, "the pattern");
    Node* cell = patternCell(n);
    if (cell) cell->setScale(1.0f);
    if (!newPieceDragging) return;
    newPieceDragging = false;
    if (cell) cell->find<Node>("1")->setVisible(true);
    // The local pointer takes over ownership and keeps the piece alive while it is moved to the
    // notepaper or removed from the scene.
    const std::shared_ptr<Sprite> piece = std::move(carriedPiece_);
    carriedPiece_.reset();
    if (!piece) return;
    const Vec2 end = listTouch->getLocation();
    if (card::inPatternDropArea(end)) {
        sound_->stopSe();
        sound_->playVoiceSounds(playVoiceSe::voiceAppreciate);
        placeNewPiece(piece, end);
    } else {
        piece->removeFromParent();
    }
}

void GiveGreetingCard::placeNewPiece(const std::shared_ptr<Sprite>& piece, Vec2 at) {
    Sprite* paper = notepaper_.get();
    if (!paper) {
        piece->removeFromParent();
        return;
    }
    paper->addChild(piece);
    pieces.push_back(piece);
    // The finger's world position is converted to the notepaper's coordinates, since the piece is
    // now a child of the notepaper and no longer of the scene.
    piece->setPosition(paper->worldToNode(at));
    sound_->playBtnSounds(playBtnSe::soundStar);
    effects::BurstDef sparkle = card::kPieceSparkle;
    const Size size = piece->getContentSize();
    // The burst is attached to the piece, so its position is in the piece's own coordinates: a 120
    // by 80 piece sparkles at (60, 40).
    sparkle.position = {size.width / 2, size.height / 2};
    effects::burst(*piece, sparkle);
    // A piece that lands after hold has ended the pattern step brings no camera back.
    if (step == 2) showCameraAndPulse();
}

// Runs whenever a piece lands in step 2 and after a new layout, so it can find the camera already
// in place. The move and scale targets are absolute, so repeating it ends in the same state.
// clearCardButtons is its counterpart.
void GiveGreetingCard::showCameraAndPulse() {
    holdBtn_->setEnabled(true);
    resettingBtn_->setEnabled(true);
    photographBtn_->setVisible(true);
    photographBtn_->runAction(Sequence::create(MoveTo::create(0.3, card::kCameraIn),
                                               ScaleTo::create(0.1, 0.95f, 1.05f),
                                               ScaleTo::create(0.1, 1.0f, 1.0f)));
    schedule([this](float) { holdBtnUpdate(); }, card::kHoldPulseEvery, card::kHoldPulseKey);
}

void GiveGreetingCard::clearCardButtons() {
    // A camera still sliding in would come back on screen after being parked.
    photographBtn_->stopAllActions();
    photographBtn_->setScale(1.0f);
    photographBtn_->setPosition(card::kCameraParked);
    holdBtn_->setEnabled(false);
    resettingBtn_->setEnabled(false);
    unschedule(card::kHoldPulseKey);
}

void GiveGreetingCard::holdBtnUpdate() {
    // The last step returns to 1.0, so no pulse leaves the button resized. The four steps together
    // must stay shorter than the pulse interval, or two pulses would set the scale at once.
    holdBtn_->runAction(Sequence::create(
        ScaleTo::create(card::kHoldPulseStep, 0.9f), ScaleTo::create(card::kHoldPulseStep, 1.1f),
        ScaleTo::create(card::kHoldPulseStep, 0.9f), ScaleTo::create(card::kHoldPulseStep, 1.0f)));
}

// --- the function buttons ----------------------------------------------------------------------

void GiveGreetingCard::onFunctionBtnEvent(Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase, kPlainButton)) return;
    isTap = true;
    switch (sender->getTag()) {
        case 1:
            endPatternStep();
            break;
        case 2:
            deleteSelectedPiece();
            break;
        case 3:
            selectedPiece.reset();
            sound_->playVoiceSounds(playVoiceSe::voiceAppreciate);
            // The remainder is 0 to 2, so the layout is 1 to 3: a random 7 gives 7 % 3 + 1 = 2.
            randomStencil(std::rand() % 3 + 1);
            showCameraAndPulse();
            break;
        case 4:
            resetPieces();
            break;
        default:
            break;
    }
}

void GiveGreetingCard::deleteSelectedPiece() {
    std::shared_ptr<Node> piece = selectedPiece.lock();
    if (!piece || piece->getParent() == this) return;  // none, or already on its way out
    const Size size = piece->getContentSize();
    // The world position has to be read before addChild makes the scene the parent, because the
    // conversion depends on the parent's transform.
    const Vec2 from = piece->nodeToWorld({0, 0}) + Vec2{size.width / 2, size.height / 2};
    addChild(piece);
    piece->setPosition(worldToNode(from));
    Ref<Node> gone(piece);
    piece->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.3, card::kDeletedPieceTo), ScaleTo::create(0.3, 0.3f)),
        CallBack::create([this, gone] {
            Node* d = gone.get();
            if (!d) return;
            d->removeFromParent();
            // The piece stays in the list during its flight and leaves it only here. The selection
            // is cleared only if it is still this piece, since another may have been selected
            // meanwhile. When the last piece goes, the camera, hold and reset buttons go with it.
            pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                        [d](const auto& p) { return p.get() == d; }),
                         pieces.end());
            if (selectedPiece.get() == d) selectedPiece.reset();
            if (pieces.empty()) clearCardButtons();
        })));
}

void GiveGreetingCard::resetPieces() {
    // No frame needs hiding here, because the selected piece leaves the card with the others.
    selectedPiece.reset();
    for (const std::shared_ptr<Sprite>& piece : pieces) piece->removeFromParent();
    pieces.clear();
    clearCardButtons();
}

// --- the sticker step --------------------------------------------------------------------------

void GiveGreetingCard::stickerTouchesBegan(const std::vector<Touch*>& touches) {
    const Vec2 p = touches.front()->getLocation();
    if (touches.size() != 1 || !card::inStickerPanel(p)) return;
    touchInPanel = true;
    if (!panelIdle || panelFinger_) return;
    panelIdle = false;
    panelFinger_ = PanelFinger{touches.front()->getId(), 4};
    auto& store = KeyValueStore::getInstance();
    for (int n = 1; n <= card::kStickers; ++n) {
        Node* cell = stickerCell(n);
        if (!cell || !cell->hitBox().containsPoint(p)) continue;
        // The sticker now on the envelope cannot be lifted again, as its icon is hidden. The
        // finger still owns the panel, but cellPressed stays false, so moving and lifting it do
        // nothing more than free the panel.
        if (selectedPiece && store.getInt(keys::dijige) == n) return;
        cellPressed = true;
        cell->setScale(kPressedCellScale);
        sound_->playBtnSounds(playBtnSe::soundTouch);
        store.setInt(keys::pasterId, n);
        // The frame appears only for an owned sticker. A press on a locked one is still recorded,
        // because lifting without a drag offers to buy it.
        if (owns(kPasterLocks, n)) {
            xuK_->setVisible(true);
            xuK_->setColor(kFrameIdle);
            carry::startPulse(*xuK_);
        }
        return;
    }
}

void GiveGreetingCard::stickerTouchesMoved(const std::vector<Touch*>& touches) {
    const Touch* stickerTouch = panelTouch(touches, 4);
    if (!stickerTouch || !touchInPanel || !cellPressed) return;
    const Touch& touch = *stickerTouch;
    const Vec2 p = touch.getLocation();
    const int n = storedNumber(keys::pasterId, card::kStickers, "the sticker");
    // Once the finger has left the tolerance the press counts as a drag, even if it comes back to
    // its start. This relies on isTap being true when the press begins, which is why the end
    // handler sets it again after each drag.
    if (carry::leftTapTolerance(touch.getStartLocation(), p)) isTap = false;
    if (!owns(kPasterLocks, n) || isTap) return;
    if (firstMove) {
        firstMove = false;
        Node* cell = stickerCell(n);
        Ref<Node> icon = cell ? cell->find<Node>("icon") : Ref<Node>();
        if (Node* lifted = icon.get()) {
            stickerHome_ = carry::lift(*lifted, *this, 1.0f);
            draggedPiece = icon;
        }
    }
    Node* icon = draggedPiece.get();
    if (!icon) return;
    icon->setPosition(worldToNode(p));
    // The same test decides the drop in dropSticker, so the colour shown matches what letting go
    // would do.
    xuK_->setColor(carry::overTarget(*icon, *xuK_) ? kFrameHit : kFrameIdle);
}

void GiveGreetingCard::stickerTouchesEnded(const std::vector<Touch*>& touches) {
    if (!panelTouch(touches, 4) || !touchInPanel) return;
    panelFinger_.reset();
    const std::int32_t balance = coins::total();
    touchInPanel = false;
    panelIdle = true;
    firstMove = true;
    const int n = storedNumber(keys::pasterId, card::kStickers, "the sticker");
    if (!cellPressed) return;
    cellPressed = false;
    if (Node* cell = stickerCell(n)) cell->setScale(1.0f);
    xuK_->stopAllActions();
    xuK_->setVisible(false);

    // A drag never buys: dragging a locked sticker ends here without effect, and an owned one is
    // dropped if its icon was lifted.
    if (!isTap) {
        isTap = true;
        if (owns(kPasterLocks, n)) {
            if (Node* icon = draggedPiece.get()) dropSticker(n, *icon);
            draggedPiece.reset();
        }
        return;
    }
    if (owns(kPasterLocks, n)) return;
    if (Node* cell = stickerCell(n))
        if (coins::checkPurchase(balance)) {
            goldCoinsReductAnimation(balance, cell);
            grant(kPasterLocks, n);
        }
}

void GiveGreetingCard::dropSticker(int n, Node& icon) {
    const carry::HomeSlot home{card::kStickerHome,
                               card::row(card::kStickerHomeScales, n, "a sticker")};
    // A miss only sends the icon home. A sticker placed earlier stays on the envelope.
    if (!carry::overTarget(icon, *xuK_)) {
        carry::putBack(icon, stickerHome_, home);
        return;
    }
    // Swaps stickers. With 3 placed and 5 dropped, icon 3 shows again in its cell, the envelope
    // gets paster_5, and icon 5 goes home hidden. selectedPiece must still point to the old icon
    // at this moment, so it is replaced only further down.
    if (Node* placed = selectedPiece.get()) placed->setVisible(true);
    paster_->setTexture(numbered("Image/GiveGreetingCard/paster_", n, ".png"));
    paster_->setVisible(true);
    carry::putBack(icon, stickerHome_, home);
    icon.setVisible(false);
    selectedPiece = Ref<Node>(&icon);
    sound_->playBtnSounds(playBtnSe::soundStar);
    effects::burst(*this, card::kStickerStars);
    Ref<ui::Button>& confirm = sureBtns_[2];
    confirm->setVisible(true);
    kit::bounceInSlide(*confirm, card::kLaterConfirmIn, card::kSlideSeconds);
    // Together with selectedPiece this number lets stickerTouchesBegan refuse the cell whose
    // sticker is already placed.
    KeyValueStore::getInstance().setInt(keys::dijige, n);
}
