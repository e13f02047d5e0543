/*
 * Builds the dress-up level and leaves it ready for the handlers that the other sources define.
 * The constructor clears what an earlier visit left in the store, then init() grants the starting
 * items, loads the scene, and only then connects touches and the blink. Loading looks up the nodes
 * by name first, because the slide, the tabs, the clipping and the dressing all work on those
 * references. The store links visits: worn values are read from it and copied to the working keys
 * that the tabs and taps use.
 */
#include "levels/dressup/reloading.h"

#include <vector>

#include "engine/node/clipping_node.h"
#include "engine/node/sprite.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/containers.h"
#include "services/coins.h"
#include "services/figure.h"
#include "services/lockable.h"
#include "services/numbered.h"
#include "services/preload_sound.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;
using namespace dressup;

std::shared_ptr<Scene> Reloading::createScene() { return create(); }

std::shared_ptr<Reloading> Reloading::create() { return makeNode<Reloading>(); }

Reloading::Reloading() {
    coins::prepareReward();
    KeyValueStore& store = KeyValueStore::getInstance();
    store.remove(keys::currentSprId);
    store.remove(keys::partId);
}

bool Reloading::init() {
    if (!Scene::init()) return false;
    std::vector<const LockFamily*> families;
    for (auto [n, family] : kFamiliesTable) families.push_back(family.locks);
    // Granted before a panel can be filled, since fillPanel() draws each cell's lock from what is
    // owned.
    grantStartingItems(families);
    loadingRes();
    if (!root_) return false;  // the loader has said what is wrong with the file

    money_ = root_->find<ui::AtlasLabel>("goldCoins/money");
    coins::refreshCounter(*money_);
    // Touches are connected after the scene is wired, because their handlers use the panels, the
    // cover and the sound without setting them up.
    kit::listenToTouches<Reloading>(
        *this, {&Reloading::onTouchBegan, &Reloading::onTouchMoved, &Reloading::onTouchEnded,
                &Reloading::onTouchCancelled});
    figureNictation();
    return true;
}

void Reloading::loadingRes() {
    PreloadSound::getInstance()->preloadReload();
    sound_ = SwitchSprite::getInstance();
    sound_->playBGSounds(playBgM::bgmGame);
    sound_->playVoiceSounds(playVoiceSe::voiceClothes1);

    root_ = kit::loadRoot(*this, kSceneFile);
    if (!root_) return;
    wireScene();
    kit::bounceInSlide(*wardrobe_, kWardrobeIn, kWardrobeSlide);
    root_->find<ui::ScrollView>("bg_2/scroll")->setScrollBarEnabled(false);
    for (auto [n, tab] : tabs_) {
        tab.button =
            kit::wireButton(*wardrobe_, numbered("scroll/btn_", n), this, &Reloading::onPartBtn);
        // The tag is the tab's family number; openTab() and openFamily() read it back to find the
        // panel.
        tab.button->setTag(n);
        tab.highlight = tab.button->find<Node>("redK");
    }
    loadingPos();
    for (auto [n, panel] : panels_) clipPanel(panel);

    // The worn dress becomes the dress tried on, so a choice left unconfirmed on an earlier
    // visit is forgotten.
    KeyValueStore& store = KeyValueStore::getInstance();
    // If item 4 is worn and item 6 was tried on but not confirmed, the working key goes back to 4
    // and the figure is dressed in 4.
    for (auto [n, family] : kFamiliesTable) {
        const int worn = store.getInt(family.wornKey);
        store.setInt(family.workingKey, worn);
        applyDressPart(*figure_, family.family, worn);
    }
}

// Parents are looked up before their children: the figure within the background, the eyes within
// the figure. Later code relies on these references instead of searching again.
void Reloading::wireScene() {
    Node& root = *root_;
    album_ = root.find<Node>("album");
    album_->setVisible(false);
    returnBtn_ = kit::wireButton(root, "returnBtn", this, &Reloading::onReturnToSuperior);
    sureBtn_ = kit::wireButton(root, "sure_btn", this, &Reloading::onSureBtn);
    sureBtn_->setTouchEnabled(true);
    photographBtn_ = kit::wireButton(root, "photographBtn", this, &Reloading::onPhotographBtnEvent);

    background_ = root.find<Node>("bg");
    figure_ = background_->find<Node>("figure");
    flash_ = background_->find<Node>("zhaoXiang");
    eye_ = figure_->find<Sprite>("eye");
    openEyes_ = figure_->find<Sprite>("eye_copy");
    cover_ = root.find<Node>("cover_layer");
    cover_->setVisible(false);
    wardrobe_ = root.find<Node>("bg_2");
    goldCoins_ = root.find<Node>("goldCoins");

    // For panel 2 and cell 3 the path is "dress_2", "panel", "spr_3". It must be walked before
    // clipPanel() moves the list under another parent.
    for (auto [n, panel] : panels_) {
        panel.frame = root.find<Node>(numbered("dress_", n));
        Ref<ui::Panel> list = panel.frame->find<ui::Panel>("panel");
        // The list's own touch handling is off, so touches on it reach the scene's listener.
        list->setTouchEnabled(false);
        panel.list = list;
        for (auto [i, cell] : panel.cells) {
            cell.node = list->find<Node>(numbered("spr_", i));
            cell.icon = cell.node->find<Sprite>("icon");
            cell.highlight = cell.node->find<Node>("redK");
        }
    }
}

// Puts a clipping node between frame and list, so cells show only within the stencil while they
// drift. As a child of the frame, it slides in and out with it.
void Reloading::clipPanel(ItemPanel& panel) {
    Node* frame = panel.frame.get();
    std::shared_ptr<Node> list = panel.list.lock();
    if (!frame || !list) return;  // already reported by the look-up
    auto clipper = ClippingNode::create(Sprite::create(kStencilPicture));
    if (!clipper) return;
    clipper->setName("clipper");
    clipper->setAnchorPoint({0.5f, 0.5f});
    clipper->setPosition(kClipperPosition);
    clipper->setInverted(false);
    clipper->setAlphaThreshold(0.f);
    frame->addChild(clipper);
    // `list` keeps the panel alive between its two parents.
    list->removeFromParent();
    clipper->addChild(list);
    // The position now counts from the clipping node, so the one the list had in its frame no
    // longer applies.
    list->setPosition(0, 0);
}

// Copies the constant table into the member that fillPanel() reads.
void Reloading::loadingPos() { itemGrid = kItemGrid; }

// The leading :: selects the shared function; without it the name would mean this method.
void Reloading::figureNictation() { ::figureNictation(*this, figure_); }
