/*
 * Carries the wrapped gift from the finished package to the finale. finishPackaging() plays the
 * fireworks, then sends the gift into the cart. From there the touch methods let it be dragged by
 * its child "4", and letting go ends either in intoBox() or in backIntoCart(). giftDragging is
 * shared between the touches and the delayed flight into the cart, so the two do not both move the
 * gift. The drop into the box runs on a timeline that ends in handOver(), which passes the gift to
 * the finale scene.
 */
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "finale/game_over.h"
#include "levels/gifts/give_gifts.h"
#include "services/effects.h"
#include "services/enter_scene.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;
using namespace gifts;

namespace {

/// From the drop into the box to the finale.
constexpr double kDropInputPause = kIntoBoxLid + kLidToStars + kStarsToFinale;

constexpr effects::BurstDef kLidSparkle{effects::kSparkle, kLidShut, 1.f, 0.f, 0.5f};

}  // namespace

// Only the sounds, the sparkle and the salvo happen in the call itself; the rest waits in a
// sequence. The backdrop goes at kSalvoTime and the flight into the cart starts kIntoCartAfter
// later. Each callback fetches the gift from giftNode again, since it may be gone by then.
void GiveGifts::finishPackaging(int gift) {
    sound_->playVoiceSounds(giftVoice(3));
    sound_->playBtnSounds(playBtnSe::soundStar);
    if (Node* g = giftNode.get()) {
        if (Node* lastTarget = target(3))
            effects::burst(*g, confirmSparkle(lastTarget->getPosition(), 3, gift));
    }
    // Input stays off while the fireworks fly, until the gift leaves the backdrop.
    kit::pauseInputFor(*this, kSalvoTime);
    effects::fireworksSalvo(*salvoNode_);
    runAction(Sequence::create(
        {Delay::create(kSalvoTime), CallBack::create([this] {
             if (Node* g = giftNode.get()) carry::lift(*g, *this);
             salvoNode_->setVisible(false);
             bg2_->runAction(FadeOut::create(kBackdropFade));
             strips_[2]->setVisible(false);
             strips_[2]->setPosition(kStripOut);
             shadow_->setVisible(false);
             skipBtn_->setVisible(true);
         }),
         Delay::create(kIntoCartAfter), CallBack::create([this, gift] {
             Node* g = giftNode.get();
             // A gift held by a finger goes into the cart when it is let go (backIntoCart).
             if (!g || giftDragging) return;
             // The gift changes parent before the moves are built, because their targets are
             // positions inside cartHold_. The second leg ends at the slot and scale that
             // backIntoCart() sets directly.
             carry::lift(*g, *cartHold_);
             loadingPos();
             g->runAction(Sequence::create(
                 Spawn::create(MoveTo::create(kCartApproach, cartApproach(gift)),
                               ScaleTo::create(kCartApproach, kCartApproachScale)),
                 Spawn::create(MoveTo::create(kCartSettle, giftRow(cartSlots, gift, "gift")),
                               ScaleTo::create(kCartSettle, kCartScale))));
         })}));
    // The step advances at once, while the sequence above is still waiting.
    ++step;
}

void GiveGifts::giftTouchBegan(Vec2 point) {
    Node* g = giftNode.get();
    if (!g) return;
    Node* handle = g->getChildByName("4");
    if (!handle || !handle->hitBox().containsPoint(point)) return;
    giftDragging = true;
    // The gift becomes a child of this scene first, so that worldToNode(), which answers in the
    // scene's coordinates, gives a position that fits its parent.
    carry::lift(*g, *this);
    g->setPosition(worldToNode(point));
    // Ends a flight into the cart that may still be running; its moves would otherwise keep
    // pulling the gift away from the finger.
    g->stopAllActions();
    sound_->playBtnSounds(playBtnSe::soundTouch);
}

void GiveGifts::giftTouchMoved(Vec2 point) {
    if (!giftDragging) return;
    if (Node* g = giftNode.get()) g->setPosition(worldToNode(point));
}

// The flag is cleared before anything can return early, so a drag cannot outlive its touch.
// Without a valid box, or without an overlap, the gift goes back to the cart.
void GiveGifts::giftTouchEnded() {
    if (!giftDragging) return;
    giftDragging = false;
    loadingPos();
    auto& store = KeyValueStore::getInstance();
    const int gift = chosenGift();
    Node* g = giftNode.get();
    if (!g) return;
    Node* handle = g->getChildByName("4");
    // The gift goes into the box standing on the table, the one chosen last.
    const int box = store.getInt(keys::giftBoxId);
    // Box numbers start at 1 and the array at 0, so box 2 reads bigBoxes_[1]. The range check has
    // to come before that subtraction is used as an index.
    if (handle && inRange(box, kBoxes)) {
        Node* area = bigBoxes_[static_cast<std::size_t>(box - 1)]->getChildByName("img");
        // Overlap of the two hit boxes is enough; where the finger itself is does not matter.
        if (area && area->hitBox().intersectsRect(handle->hitBox())) {
            intoBox(gift, box);
            return;
        }
    }
    backIntoCart(gift);
}

void GiveGifts::backIntoCart(int gift) {
    Node* g = giftNode.get();
    if (!g) return;
    cartHold_->addChild(g->shared_from_this());
    g->setPosition(giftRow(cartSlots, gift, "gift"));
    // Grabbed while it flew into the cart, it would keep the scale of that moment.
    g->setScale(kCartScale);
}

// Expects box to be in range, as giftTouchEnded() has checked, because it is used as an index
// here. The gift and its holder are looked up before anything changes.
void GiveGifts::intoBox(int gift, int box) {
    Node* g = giftNode.get();
    Node* bigBox = bigBoxes_[static_cast<std::size_t>(box - 1)].get();
    Node* holder = bigBox ? bigBox->getChildByName("1") : nullptr;
    if (!g || !holder) return;
    kit::pauseInputFor(*this, kDropInputPause);
    holder->addChild(g->shared_from_this());
    g->setPosition(kBoxEntry);
    // Takes 0.6 s: 0.3 s shrinking to 0.4 on the way in, then 0.3 s to the gift's slot. It runs on
    // the gift, side by side with the scene's own timeline below.
    g->runAction(
        Sequence::create(Spawn::create(ScaleTo::create(0.3, 0.4f), MoveTo::create(0.3, kBoxDropIn)),
                         MoveTo::create(0.3, giftRow(boxSlots, gift, "gift"))));

    Ref<Node> lid = bigBox->find<Node>("3");
    runAction(Sequence::create(
        {Delay::create(kIntoBoxLid), CallBack::create([lid] {
             // The turn ends after 0.3 s and the move after 0.5 s; the spawn lasts as long as the
             // longer one, so the lid is shut 0.7 s after this callback.
             if (Node* l = lid.get())
                 l->runAction(Sequence::create(
                     Spawn::create(MoveTo::create(0.5, kLidAbove), RotateTo::create(0.3, 0.f)),
                     MoveTo::create(0.2, kLidShut)));
         }),
         Delay::create(kLidToStars), CallBack::create([this] {
             sound_->playBtnSounds(playBtnSe::soundStar);
             effects::burst(*this, kLidSparkle);
         }),
         Delay::create(kStarsToFinale), CallBack::create([this] { handOver(); })}));
}

void GiveGifts::handOver() {
    // Touches come back on before the gift is checked, so they are on even if there is no gift to
    // hand over.
    Director::getInstance()->getTouchDispatcher().setEnabled(true);
    Node* g = giftNode.get();
    if (!g) return;
    enterScene(GameOver::createSceneWithId(g->shared_from_this(), true), SceneEntry::direct,
               "the finale", "the gift carried into its box");
}
