/*
 * Builds the title screen from its layout, animates it in and reacts to its buttons. init tags
 * each button and gives them all the same handler, so onBtnTouchEvent can tell them apart once one
 * is released. The start button leads to the intro scene, while the sound and language buttons
 * work through the shared SwitchSprite and leave the screen standing. The language flag lives in
 * the key-value store.
 */
#include "frontend/entrance_interface.h"

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/node/sprite.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "frontend/passing_animation.h"
#include "services/enter_scene.h"
#include "services/preload_sound.h"
#include "services/press_feedback.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

namespace {

// init writes these values as node tags and the switch in onBtnTouchEvent reads them back.
// kMoreGame has no case there, so its release ends in the default branch.
enum ButtonTag { kStart = 1, kSound = 2, kLanguage = 3, kMoreGame = 4 };

/// The title's buttons rest at 0.9 and shrink to 0.85 while pressed.
constexpr PressScales kTitleButton{0.9f, 0.85f};

// Drops the title to y 770 in 0.3 s, then squashes and stretches it around 0.8. The swing on each
// axis shrinks from 0.15 (0.95 by 0.65) to 0.05 (0.85 by 0.75) and then to nothing, like a bounce
// dying out.
std::shared_ptr<TimedAction> squashLanding() {
    return Sequence::create({
        MoveTo::create(0.3f, {960, 770}),
        ScaleTo::create(0.15f, 0.95f, 0.65f),
        ScaleTo::create(0.15f, 0.65f, 0.95f),
        ScaleTo::create(0.15f, 0.85f, 0.75f),
        ScaleTo::create(0.15f, 0.75f, 0.85f),
        ScaleTo::create(0.15f, 0.8f, 0.8f),
    });
}

}  // namespace

std::shared_ptr<Scene> EntranceInterface::createScene() { return kit::sceneWith(create()); }

std::shared_ptr<EntranceInterface> EntranceInterface::create() {
    return makeNode<EntranceInterface>();
}

bool EntranceInterface::init() {
    if (!Layer::init()) return false;

    PreloadSound::getInstance()->preloadPassingAnimation();
    sound_ = SwitchSprite::getInstance();
    sound_->playBGSounds(playBgM::bgmHome);

    root_ = kit::loadRoot(*this, kSceneFile);
    if (!root_) return false;
    Node& root = *root_;

    Ref<Node> wobble = root.find<Node>("bg/1");
    wobble->setRotation(10);
    wobble->runAction(Sequence::create({RotateTo::create(0.3f, -10), RotateTo::create(0.2f, 5),
                                        RotateTo::create(0.2f, -5), RotateTo::create(0.15f, 0)}));

    title_ = root.find<Sprite>("title");
    title_->setPosition(960, 1300);
    title_->setScale(0.8f);
    title_->runAction(squashLanding());

    const auto handler = [this](Node* sender, TouchPhase phase) { onBtnTouchEvent(sender, phase); };

    startBtn_ = root.find<ui::Button>("btnNode/startBtn");
    startBtn_->setScale(0);
    startBtn_->setTag(kStart);
    startBtn_->addTouchEventListener(handler);
    // The pulse starts only after this entrance ends, 0.4 s in, since both animate the button's
    // scale. The entrance stops at 0.8, the first target of the pulse, so there is no jump.
    startBtn_->runAction(Sequence::create({ScaleTo::create(0.3f, 1.0f), ScaleTo::create(0.1f, 0.8f),
                                           CallBack::create([this] { startBtnAction(); })}));

    Ref<ui::Button> language = root.find<ui::Button>("btnNode/conversionBtn");
    language->setTag(kLanguage);
    language->addTouchEventListener(handler);
    const bool english = KeyValueStore::getInstance().getBool(keys::isConversionEnglish, false);
    showTitleForLanguage(english);
    // The button offers the other language, so its picture is the opposite of the stored setting.
    if (auto* text = language->find<Sprite>("text").get()) {
        text->setTexture(english ? "Image/EntranceInterface/Chinese.png"
                                 : "Image/EntranceInterface/English.png");
    }

    Ref<ui::Button> moreGame = root.find<ui::Button>("btnNode/moreGameBtn");
    moreGame->setTag(kMoreGame);
    moreGame->addTouchEventListener(handler);
    moreGame->setVisible(false);

    Ref<ui::Button> soundBtn = root.find<ui::Button>("btnNode/soundBtn");
    soundBtn->setTag(kSound);
    soundBtn->setPosition(375, 125);
    soundBtn->addTouchEventListener(handler);
    sound_->setSoundSwitchBtn(soundBtn.get());
    return true;
}

void EntranceInterface::showTitleForLanguage(bool english) {
    title_->setTexture(english ? "Image/EntranceInterface/8.png" : "Image/EntranceInterface/9.png");
}

// Six steps of 0.2 s make a pulse of 1.2 s, which leaves 1.8 s of rest before the next. It stops
// at 0.9, the resting scale in kTitleButton.
void EntranceInterface::startBtnAction() {
    startBtn_->runAction(Sequence::create({
        ScaleTo::create(0.2f, 0.8f),
        ScaleTo::create(0.2f, 0.9f),
        ScaleTo::create(0.2f, 0.8f),
        ScaleTo::create(0.2f, 0.9f),
        ScaleTo::create(0.2f, 0.8f),
        ScaleTo::create(0.2f, 0.9f),
    }));
    // Each call schedules one successor, so calling this again from elsewhere would start a second
    // chain of pulses.
    kit::afterSeconds(*this, 3.0, [this] { startBtnAction(); });
}

void EntranceInterface::onBtnTouchEvent(Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase, kTitleButton)) return;
    switch (sender->getTag()) {
        case kStart:
            sound_->stopBgmS();
            // Without an intro to go to, the title stays, and so does its music.
            if (!enterSceneWhenLoaded([] { return PassingAnimation::createScene(); },
                                      SceneEntry::tiledFade, PassingAnimation::kSceneFile,
                                      "the title's start button"))
                sound_->playBGSounds(playBgM::bgmHome);
            break;
        case kSound:
            sound_->setPlaySound();
            sound_->setSoundSwitchBtn(sender);
            break;
        case kLanguage:
            sound_->setChineseAndEnglishBtn(sender);
            // The flag is read back from the store after the call above, not flipped here, so the
            // title follows the stored value.
            showTitleForLanguage(
                KeyValueStore::getInstance().getBool(keys::isConversionEnglish, false));
            break;
        default:
            break;
    }
}
