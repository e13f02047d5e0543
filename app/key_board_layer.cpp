#include "app/key_board_layer.h"

#include <string>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/node/color_layer.h"
#include "engine/node/sprite.h"
#include "engine/ui/button.h"
#include "services/switch_sprite.h"

namespace {

// The parts of the window share this global Z, so their order among themselves is left to the
// order in which they are added.
constexpr float kWindowZ = 10000;
constexpr const char* kWindowPicture = "returnWindow/window.png";

struct WindowButton {
    const char* name;
    const char* normal;
    const char* pressed;
    engine::Vec2 position;
};
constexpr engine::Vec2 kYesPosition{440.44f, 83.87f};
constexpr engine::Vec2 kNoPosition{160.05f, 82.37f};

/// The question and the two answers are words a parent reads, drawn once per language.
struct WindowWords {
    const char* title;
    WindowButton yes;
    WindowButton no;
};
constexpr WindowWords kEnglish{
    "returnWindow/title.png",
    {"Yes", "returnWindow/confirm_1.png", "returnWindow/confirm_2.png", kYesPosition},
    {"No", "returnWindow/cancel_1.png", "returnWindow/cancel_2.png", kNoPosition}};
constexpr WindowWords kChinese{
    "returnWindow/Chinese/title.png",
    {"Yes", "returnWindow/Chinese/confirm_1.png", "returnWindow/Chinese/confirm_2.png",
     kYesPosition},
    {"No", "returnWindow/Chinese/cancel_1.png", "returnWindow/Chinese/cancel_2.png", kNoPosition}};

const WindowWords& wordsOfTheLanguage() {
    return SwitchSprite::getInstance()->isEnglish() ? kEnglish : kChinese;
}

void addButton(engine::Node& window, const WindowButton& entry) {
    auto button = engine::ui::Button::create(entry.normal, entry.pressed);
    if (!button) return;
    button->setName(entry.name);
    button->setPosition(entry.position);
    button->setScale(1.f);
    button->setGlobalZOrder(kWindowZ);
    button->addTouchEventListener(&KeyBoardLayer::exitBtnEvent);
    window.addChild(button);
}

}  // namespace

void KeyBoardLayer::closeWindow(engine::Node& scene) {
    scene.removeChildByName("KeepOut");
    scene.removeChildByName("layerColor_");
    scene.removeChildByName("window");
}

void KeyBoardLayer::onPhoneKey() {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return;
    if (scene->getChildByName("KeepOut")) {
        closeWindow(*scene);
        return;
    }
    // Without its picture the window could neither be seen nor keep touches off the scene, and
    // a shade alone would hide the game behind nothing to press.
    auto window = engine::Sprite::create(kWindowPicture);
    if (!window) {
        engine::log(engine::LogPriority::Warn, "exitWindow",
                    std::string(kWindowPicture) + " is missing; the exit window stays closed");
        return;
    }
    // A finger already down when the window opens would go on dragging, or lift and press,
    // under it: its touch ends here for the scene below, as a cancelled touch does.
    director->getTouchDispatcher().cancelAllTouches();

    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre{visible.width / 2, visible.height / 2};

    // An invisible, enlarged button that takes every touch so nothing below can be pressed.
    if (auto keepOut = engine::ui::Button::create(kWindowPicture, kWindowPicture)) {
        keepOut->setName("KeepOut");
        keepOut->setPosition(centre);
        keepOut->setOpacity(0);
        keepOut->setScale(10.f);
        keepOut->setGlobalZOrder(kWindowZ);
        scene->addChild(keepOut);
    }
    if (auto shade = engine::ColorLayer::create({0, 0, 0, 255}, visible.width, visible.height)) {
        shade->setName("layerColor_");
        shade->setOpacity(100);
        shade->setGlobalZOrder(kWindowZ);
        scene->addChild(shade);
    }
    window->setName("window");
    window->setPosition(centre);
    window->setScale(1.5f);
    window->setGlobalZOrder(kWindowZ);
    const WindowWords& words = wordsOfTheLanguage();
    if (auto title = engine::Sprite::create(words.title)) {
        title->setPosition(305.17f, 229.49f);
        title->setGlobalZOrder(kWindowZ);
        window->addChild(title);
    }
    addButton(*window, words.yes);
    addButton(*window, words.no);
    scene->addChild(window);
}

void KeyBoardLayer::exitBtnEvent(engine::Node* sender, engine::TouchPhase phase) {
    // A tap passes through several phases; acting on Ended alone makes it count once.
    if (phase != engine::TouchPhase::Ended || !sender) return;
    auto* director = engine::Director::getInstance();
    if (sender->getName() == "Yes") {
        director->end();
    } else if (sender->getName() == "No") {
        // This removes the window that holds the sender, so sender must not be used afterwards.
        if (engine::Scene* scene = director->getRunningScene()) closeWindow(*scene);
    }
}
