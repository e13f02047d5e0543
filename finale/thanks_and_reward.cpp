// The end of the visit: the child's thanks, the coin reward with its ribbons, and the return
// button that leaves for the hub before a present is opened.

#include "engine/storage/key_value_store.h"
#include "finale/game_over.h"
#include "services/effects.h"
#include "services/numbered.h"
#include "services/press_feedback.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;
using namespace finale;

void GameOver::sayThanks(int gift) {
    if (!kGiftShows.holds(gift)) return;  // told once already, when the show had no row
    const bool english = KeyValueStore::getInstance().getBool(keys::isConversionEnglish, false);
    sound_->playSounds(numbered(english ? kThanksEnglish : kThanksChinese, gift, ".mp3"));
}

void GameOver::goldCoinsScattering() {
    reward_.start({*this, *root_, figure_, [this](float elapsed) { createCaiDai(elapsed); }},
                  coins::kFinaleReward);
}

void GameOver::createCaiDai(float /*elapsed*/) {
    effects::confettiBurst(*this, effects::kTurningConfetti, confettiCount_);
}

void GameOver::onRetureMainBtn(Node* sender, TouchPhase phase) {
    if (!kit::releasedStoppingMusic(sender, phase, kReturnButton)) return;
    kit::leaveForHub(false, "the finale's return button");  // the music is already off
}
