// From step to step: the confirm buttons and the hold button, the card's flight into its
// envelope, the photograph of the card, the hand-over to the finale and the return button.

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "finale/game_over.h"
#include "levels/card/give_greeting_card.h"
#include "services/effects.h"
#include "services/enter_scene.h"
#include "services/numbered.h"
#include "services/photograph.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

namespace {

/// The finale, built around the finished card.
std::shared_ptr<Scene> finaleWithCard(const std::shared_ptr<Node>& card) {
    return GameOver::createSceneWithId(card, false);
}

}  // namespace

void GiveGreetingCard::onSureBtnEvent(Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase, kPlainButton)) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    // Hidden and switched off at once, so a step cannot be ended twice while its delayed follow-up
    // is still waiting.
    button->setVisible(false);
    button->setTouchEnabled(false);
    // The tags come from loadButtons. The pattern step has no case here; it ends through
    // endPatternStep.
    switch (button->getTag()) {
        case 1:
            endNotepaperStep();
            break;
        case 2:
            endEnvelopeStep();
            break;
        case 3:
            endStickerStep();
            break;
        default:
            break;
    }
}

void GiveGreetingCard::endNotepaperStep() {
    // The envelope step uses the same handle, so it must start empty; chooseEnvelope would
    // otherwise treat the notepaper button as the previous envelope.
    chosenButton.reset();
    sound_->playVoiceSounds(playVoiceSe::voiceAppreciate);
    notepaperPanel_->setPositionX(card::kOutOfViewX);
    kit::afterSeconds(*this, card::kPatternStepAfter, [this] {
        sound_->playVoiceSounds(voiceCard(2));
        kit::bounceInSlide(*patternPanel_, card::kPatternPanelIn, card::kSlideSeconds);
        kit::bounceInSlide(*functionNode_, card::kFunctionNodeIn, card::kSlideSeconds);
        // The step number changes when the pattern panel starts to slide in, 2.5 s after the
        // confirm button, not at the tap itself.
        step = 2;
    });
}

void GiveGreetingCard::endPatternStep() {
    // Set at once, unlike the change to step 2, so the pattern step is over before the 6 s wait
    // for the envelopes begins.
    step = 3;
    holdBtn_->setTouchEnabled(false);
    photographBtn_->setVisible(false);
    deselect();
    sound_->playVoiceSounds(voiceCard(3));
    sound_->playBtnSounds(playBtnSe::soundStar);
    effects::burst(*this, card::kChoiceStars);
    functionNode_->setVisible(false);
    patternPanel_->setPositionX(card::kOutOfViewX);
    kit::afterSeconds(*this, card::kEnvelopePanelAfter, [this] {
        // Out of sight from here until endEnvelopeStep has put it at the start of its flight, so
        // the jump to that place is not seen.
        card_->setVisible(false);
        kit::bounceInSlide(*envelopePanel_, card::kEnvelopePanelIn, card::kSlideSeconds);
        sound_->playVoiceSounds(voiceCard(4));
    });
}

void GiveGreetingCard::endEnvelopeStep() {
    const int n = card::checkedNumber(KeyValueStore::getInstance().getInt(keys::envelopeNodeId),
                                      card::kEnvelopes, "the chosen envelope");
    chosenButton.reset();
    // endPatternStep left 3 here, so this makes it 4.
    step += 1;
    sound_->playVoiceSounds(playVoiceSe::voiceAppreciate);
    card_->setPosition(card::kCardFlightStart);
    card_->setVisible(true);
    envelopePanel_->setVisible(false);
    // Fills envelopeFlights_, which flyCardIntoEnvelope reads on the next line; the order matters.
    loadingPos();
    flyCardIntoEnvelope(n);

    Ref<Node> envelope = card::row(envelopes_, n, "the chosen envelope");
    // The flight takes 0.5 + 0.3 + 0.3 + 0.5 s and the drop another 0.5 s, 2.1 s in all, so
    // closing at 2.5 s finds the card already inside. Hiding envelope_1 hides the card too, since
    // it is then its child. A longer flight needs a longer delay here.
    kit::afterSeconds(*this, card::kEnvelopeClosesAfter, [this, envelope] {
        envelope->find<Node>("envelope_1")->setVisible(false);
        envelope->find<Node>("envelope_3")->setVisible(true);
        sound_->playBtnSounds(playBtnSe::soundStar);
        effects::burst(*this, card::kEnvelopeStars);
        kit::afterSeconds(*this, card::kStickerPanelAfterClosing, [this] {
            sound_->playVoiceSounds(voiceCard(5));
            kit::bounceInSlide(*stickerPanel_, card::kStickerPanelIn, card::kSlideSeconds);
        });
    });
}

// Two parts in two coordinate systems. For envelope 2 the card rises to (640, 1207) beside the
// desk's other nodes, then becomes a child of envelope_1 and drops there from (445, 1200) to (445,
// 280). That change of parent is why the table holds two x values.
void GiveGreetingCard::flyCardIntoEnvelope(int n) {
    const card::EnvelopeFlight flight = row(envelopeFlights_, n, "the chosen envelope");
    Ref<Node> open = card::row(envelopes_, n, "the chosen envelope")->find<Node>("envelope_1");
    Ref<Node> cardRef = card_;
    // The card goes on to the finale: its own steps hold handles only, never the level.
    card_->runAction(Sequence::create(
        MoveTo::create(0.5, card::kCardOnDesk), Delay::create(0.3),
        Spawn::create(ScaleTo::create(0.3, 1.2f), MoveTo::create(0.3, card::kCardLifted)),
        Spawn::create(ScaleTo::create(0.5, 0.6f),
                      MoveTo::create(0.5, Vec2{flight.targetX, card::kCardRiseY})),
        CallBack::create([cardRef, open, flight] {
            std::shared_ptr<Node> cardNode = cardRef.lock();
            Node* into = open.get();
            // If the card or the envelope is gone by now, the drop is simply left out.
            if (!cardNode || !into) return;
            into->addChild(cardNode);
            cardNode->setPosition({flight.landingX, card::kCardDropFromY});
            cardNode->runAction(MoveTo::create(0.5, Vec2{flight.landingX, card::kCardInEnvelopeY}));
        })));
}

void GiveGreetingCard::endStickerStep() {
    sound_->playVoiceSounds(playVoiceSe::voiceAppreciate);
    stickerPanel_->setPosition(card::kStickerPanelOut);
    kit::afterSeconds(*this, card::kFinaleAfter, [this] {
        auto& store = KeyValueStore::getInstance();
        // The finale shows the sticker on the envelope, not the cell pressed last (a locked
        // one tapped, or one dragged away and back); a sticker dropped meanwhile counts too.
        if (store.contains(keys::dijige)) store.setInt(keys::pasterId, store.getInt(keys::dijige));
        // Removed only after the copy above has read it. With no sticker stored, pasterId keeps
        // the value it had.
        store.remove(keys::dijige);
        handOverToFinale();
    });
}

// The finale receives the card node itself, not a picture of it, so whatever is still attached to
// the card goes along.
void GiveGreetingCard::handOverToFinale() {
    enterScene(finaleWithCard(card_.lock()), SceneEntry::tiledFade, "Scene/GameOver.csb",
               "the card's last confirm button");
}

void GiveGreetingCard::onPhotographBtnEvent(Node* sender, TouchPhase phase) {
    if (!releasedWithFeedback(sender, phase, kPlainButton)) return;
    takePhotograph();
}

// Runs on one clock: the flash is over at 0.8 s, the picture is taken at 1 s, and the hidden nodes
// return at 3 s, just when the cover's time ends. A change to one delay must keep this order.
void GiveGreetingCard::takePhotograph() {
    // The cover keeps a drag from the hidden pattern list from adding a piece to the picture;
    // the selected piece's frame and handles are not part of the card.
    kit::coverFor(*this, cover_, card::kCaptureAfter + card::kRestoreAfterCapture);
    showSelection(false);
    btnNode_->setVisible(false);
    goldCoins_->setVisible(false);
    patternPanel_->setVisible(false);
    flash_->setVisible(true);
    flash_->runAction(Sequence::create(
        Delay::create(0.5),
        CallBack::create([] { SwitchSprite::getInstance()->playBtnSounds(playBtnSe::paiZhao); }),
        Blink::create(0.3, 1), Hide::create()));

    kit::afterSeconds(*this, card::kCaptureAfter, [this] {
        photograph::Photo photo = photograph::take(photograph::kCardPicture, card_.get());
        // The album icon is visible only while a snapshot flies to it; without a snapshot it is
        // hidden again straight away.
        albumIcon_->setVisible(true);
        std::shared_ptr<Sprite> snapshot =
            photo.image ? photograph::snapshotSprite(*photo.image) : nullptr;
        Ref<Node> album = albumIcon_;
        if (!snapshot) {
            album->setVisible(false);
        } else {
            snapshot->setPosition(card::kSnapshotAt);
            addChild(snapshot);
            // Lasts 0.4 + 0.4 + 1.0 = 1.8 s, so the snapshot has removed itself before the panels
            // return 2 s after the capture. The callback holds the album's handle and checks it,
            // because the icon may be gone by then.
            snapshot->runAction(Sequence::create(
                Delay::create(0.4), ScaleTo::create(0.4, 0.4f),
                Spawn::create(ScaleTo::create(1.0, 0.1f), MoveTo::create(1.0, card::kSnapshotTo)),
                Hide::create(), CallBack::create([album] {
                    if (Node* a = album.get()) a->setVisible(false);
                }),
                RemoveSelf::create()));
        }
        // Outside the branch above on purpose: the buttons, coins, patterns and selection must
        // come back even when no picture could be made.
        kit::afterSeconds(*this, card::kRestoreAfterCapture, [this] {
            showSelection(true);
            btnNode_->setVisible(true);
            goldCoins_->setVisible(true);
            patternPanel_->setVisible(true);
        });
    });
}

void GiveGreetingCard::onReturnToSuperior(Node* sender, TouchPhase phase) {
    if (!kit::releasedStoppingMusic(sender, phase)) return;
    kit::leaveForHub(false, "the card's return button");
}
