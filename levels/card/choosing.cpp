// Choosing the notepaper and the envelope (bought with coins where locked), and loading a
// pattern layout for the chosen notepaper.

#include "engine/action/interval_actions.h"
#include "engine/scene/scene_file.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "levels/card/give_greeting_card.h"
#include "services/coin_spend.h"
#include "services/coins.h"
#include "services/effects.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

namespace {

std::string picture(const char* stem, int n) {
    return numbered(std::string(card::kPictures) + stem, n, ".png");
}

}  // namespace

// Reads the number back from the store, where chooseNotepaper puts it, so a notepaper must have
// been chosen before this is called.
int GiveGreetingCard::chosenNotepaper() const {
    return checkedNumber(KeyValueStore::getInstance().getInt(keys::notepaperId), card::kNotepapers,
                         "the chosen notepaper");
}

// coins::buy hands the new total, the item and the accompanying steps to the callback, which
// passes them on to the coin animation with this level's cover and counter.
void GiveGreetingCard::buy(Node& item, const LockFamily& family, int n) {
    coins::buy(item, family, n, [this](std::int32_t total, Node& bought, const auto& alongWith) {
        goldCoinsReductAnimation(total, bought, alongWith);
    });
}

void GiveGreetingCard::goldCoinsReductAnimation(std::int32_t total, Node& item,
                                                const coins::AlongWith& alongWith) {
    coins::spend({*this, cover_, money_}, item, total, coins::kCardSpend, alongWith);
}

void GiveGreetingCard::seleteNotepaper(Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase, card::kNotepaperButton)) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    // The tag is the item's number, set by wireChoiceButtons; it selects both the lock to check
    // and the pictures to load.
    const int n = button->getTag();
    if (owns(kNotepaperLocks, n)) {
        chooseNotepaper(*button, n);
    } else {
        buy(*button, kNotepaperLocks, n);
    }
}

void GiveGreetingCard::chooseNotepaper(ui::Button& button, int n) {
    // chosenButton is the one button with its frame shown and its touch off, so the earlier choice
    // is released before the new one takes over.
    if (ui::Button* previous = chosenButton.get()) {
        previous->setTouchEnabled(true);
        previous->find<Node>("redK")->setVisible(false);
    }
    // 0.4 s of growth plus 0.5 s: the cover lasts until the confirm button, which starts to slide
    // at 0.4 s and takes 0.5 s, has arrived.
    kit::coverFor(*this, cover_, card::kCardGrows + card::kNotepaperCoverAfterGrowth);
    chosenButton = Ref<ui::Button>(&button);
    button.setTouchEnabled(false);
    button.find<Node>("redK")->setVisible(true);

    card_->setVisible(false);
    card_->setScale(0);
    if (auto* paper = dynamic_cast<Sprite*>(cardPaper_.get()))
        paper->setTexture(picture("notepaper_", n));
    cardPaper_->setVisible(true);
    const std::string shape = picture("clipper_", n);
    // One picture serves as the visible sheet and as the stencil, so whatever lies in the clipper
    // is cut to the outline of the chosen notepaper.
    notepaper_->setTexture(shape);
    stencil_->setTexture(shape);
    notepaper_->setVisible(true);
    cardClipper_->setStencil(stencil_.lock());
    KeyValueStore::getInstance().setInt(keys::notepaperId, n);

    card_->setVisible(true);
    card_->runAction(ScaleTo::create(card::kCardGrows, 1.0f));
    // The steps after the growth run on the scene: the card itself goes to the finale later.
    kit::afterSeconds(*this, card::kCardGrows, [this] {
        Ref<ui::Button>& confirm = sureBtns_.at(1);
        // Each new choice slides the button in again; an action left from an earlier choice would
        // pull at it at the same time.
        confirm->stopAllActions();
        kit::bounceInSlide(*confirm, card::kFirstConfirmIn, card::kSlideSeconds);
        effects::burst(*this, card::kChoiceStars);
        sound_->playBtnSounds(playBtnSe::soundStar);
    });
}

void GiveGreetingCard::seleteEnvelope(Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase, kPlainButton)) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    const int n = button->getTag();
    if (owns(kEnvelopeLocks, n)) {
        chooseEnvelope(*button, n);
    } else {
        buy(*button, kEnvelopeLocks, n);
    }
}

void GiveGreetingCard::chooseEnvelope(ui::Button& button, int n) {
    if (ui::Button* previous = chosenButton.get()) {
        previous->setTouchEnabled(true);
        previous->find<Node>("redK")->setVisible(false);
        // The previous button's tag doubles as its envelope's number. This holds because
        // endNotepaperStep clears chosenButton: a notepaper button left there could carry a tag up
        // to 6, while there are only 3 envelopes.
        envelopes_.at(previous->getTag())->setPositionX(card::kEnvelopeAwayX);
    }
    chosenButton = Ref<ui::Button>(&button);
    button.setTouchEnabled(false);
    button.find<Node>("redK")->setVisible(true);
    kit::bounceInSlide(*envelopes_.at(n), card::kChosenEnvelopeAt, card::kSlideSeconds);
    kit::bounceInSlide(*sureBtns_.at(2), card::kLaterConfirmIn, card::kSlideSeconds);
    KeyValueStore::getInstance().setInt(keys::envelopeNodeId, n);
    kit::coverFor(*this, cover_, card::kEnvelopeCover);
}

void GiveGreetingCard::randomStencil(int k) {
    stopAllActions();
    const int n = chosenNotepaper();
    const int c = 4 * n;
    // Notepaper 2 gives c = 8, so k from 1 to 3 leads to layouts 5 to 7; layout 8, like every
    // multiple of four, is not used.
    int d = c - 4 + checkedNumber(k, card::kLayoutsPerNotepaper, "a pattern layout");
    // A repeat moves on to the next layout and wraps at the end: for notepaper 2 a second 6
    // becomes 7, and a second 7 becomes 5.
    if (d == lastLayout) d = d < c - 1 ? d + 1 : c - 3;

    // A layout that cannot be loaded leaves the card as it is (the loader says why).
    std::shared_ptr<Node> layout = SceneFile::load(numbered("Node/Card/", d, ".csb"));
    if (!layout) return;
    Ref<Sprite> fresh = layout->find<Sprite>("notepaper");
    std::shared_ptr<Sprite> paper = fresh.lock();
    if (!paper) return;
    // Recorded only once the layout and its notepaper are there, so a failed load does not count
    // as the last layout shown.
    lastLayout = d;

    if (Node* old = layoutNode_.get()) old->removeFromParent();
    card_->addChild(layout);
    layoutNode_ = layout;

    // The old notepaper was moved out of its layout node into the clipper, so removing the layout
    // above does not take it away.
    if (Sprite* old = notepaper_.get()) old->removeFromParent();
    cardClipper_->addChild(paper);
    // The clipper sits at (-3, 5.5) in the card, so (3, -5.5) inside it brings the paper back to
    // (0, 0) of the card.
    paper->setPosition(card::kLayoutNotepaperAt);
    notepaper_ = paper;

    // The list is rebuilt from the new paper: its direct children that are sprites become the
    // pieces, in child order, and other nodes are passed over.
    pieces.clear();
    for (const std::shared_ptr<Node>& child : paper->getChildren())
        if (auto piece = std::dynamic_pointer_cast<Sprite>(child)) pieces.push_back(piece);

    effects::burst(*this, card::kChoiceStars);
    sound_->playBtnSounds(playBtnSe::soundStar);
}
