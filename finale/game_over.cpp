/*
 * Builds the finale, puts the present into a closed box or envelope, and decides when a touch may
 * open it. The scene's nodes are found and set to their starting state first; only then is the
 * present taken over and one of the two arrivals started. Each arrival is a chain of timed steps
 * on the scene that ends by raising its ready flag, and the touch handler opens nothing before
 * that. A separate shared pointer owns the present until it has a parent in the finale's tree; the
 * other handle only finds it.
 */
#include "finale/game_over.h"

#include <string>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/input/touch.h"
#include "engine/node/clipping_node.h"
#include "engine/node/sprite.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "services/coins.h"
#include "services/figure.h"
#include "services/numbered.h"
#include "services/preload_sound.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;
using namespace finale;

namespace {

constexpr const char* kTag = "finale";
constexpr const char* kStencilPicture = "Image/GameOver/4.png";
// This offset and kStageInClip cancel out (-0.5 + 0.5 = 0), so the stage lands at the panel's
// origin while the stencil sits half a unit lower. Change both together.
constexpr Vec2 kClipAt{0, -0.5f};
constexpr Vec2 kStageInClip{0, 0.5f};
constexpr const char* kStageClipName = "stageClip";

/// Ends everything the level that made the present left running on it or below it: its actions
/// and timers may call back into a scene that is gone.
void quieten(Node& node) {
    node.stopAllActions();
    node.unscheduleAllCallbacks();
    node.stopUpdate();
    Director::getInstance()->getTouchDispatcher().removeListenersFor(node);
    for (const auto& child : node.getChildren()) quieten(*child);
}

}  // namespace

std::shared_ptr<Scene> GameOver::createSceneWithId(std::shared_ptr<Node> node, bool fromGift) {
    auto scene = Scene::create();
    auto finale = create();
    if (!scene || !finale) return nullptr;
    scene->addChild(finale);
    finale->presentedNode = Ref<Node>(node);
    // Failure here comes before takeOver, so the present still has its actions, timers and
    // listeners; only the new scene and finale are dropped.
    if (!finale->initWithId(node, fromGift)) return nullptr;
    return scene;
}

std::shared_ptr<GameOver> GameOver::create() { return makeNode<GameOver>(); }

GameOver::GameOver() { coins::prepareReward(); }

bool GameOver::init() { return Scene::init(); }

// Waits add up, since each counts from the step before it: steps of 1.0 and 0.7 run at 1.0 s and
// 1.7 s. A step does not wait for actions it starts on other nodes, and separate calls run side by
// side.
void GameOver::inTurn(std::vector<TimedStep> steps) {
    std::vector<std::shared_ptr<TimedAction>> actions;
    for (TimedStep& step : steps) {
        if (step.after > 0) actions.push_back(Delay::create(step.after));
        actions.push_back(CallBack::create(std::move(step.run)));
    }
    runAction(Sequence::create(std::move(actions)));
}

// Without a present the arrival still plays, with an empty box or envelope, so later steps test
// presentedNode before using it.
void GameOver::takeOver(const std::shared_ptr<Node>& node) {
    if (!node) {
        log(LogPriority::Warn, kTag, "the finale was given no present; there is nothing to open");
        return;
    }
    quieten(*node);
    heldPresent_ = node;
    presentedNode = Ref<Node>(node);
}

bool GameOver::initWithId(std::shared_ptr<Node> node, bool fromGift) {
    // The present is taken over from its level only once the finale is sure to be entered: if
    // the finale cannot be built, the level stays with its present as it was.
    if (!loadingRes()) return false;
    takeOver(node);
    if (fromGift) {
        arriveWithGift();
    } else {
        arriveWithCard();
    }
    return true;
}

// Only a scene file that fails to load gives false. Nodes such as giftsNode_ and cardNode_ are
// used as soon as they are looked up, so the file must hold them under these names.
bool GameOver::loadingRes() {
    PreloadSound::getInstance()->preloadGameOver();
    sound_ = SwitchSprite::getInstance();

    root_ = kit::loadRoot(*this, kSceneFile);
    if (!root_) return false;
    Node& root = *root_;

    figure_ = root.find<Node>("bg/figure");
    returnBtn_ = kit::wireButton(root, "returnBtn", this, &GameOver::onRetureMainBtn);

    money_ = root.find<ui::AtlasLabel>("goldCoins/money");
    coins::refreshCounter(*money_);

    giftsNode_ = root.find<Node>("giftsNode");
    giftsNode_->setVisible(false);
    // The pop in arriveWithGift scales from the current value, so the panel has to start at zero
    // to grow from nothing.
    giftsNode_->setScale(0);
    redBg_ = giftsNode_->find<Node>("redBg");
    // From here on the stage hangs under the clipper, which is why its children are looked up
    // through redBg_ and not by a path from the panel.
    clipStage();
    maps_ = findNumbered<Node, 2>(*redBg_, "a map", "map_");
    for (auto [m, map] : maps_) map->setVisible(false);
    boxNode_ = redBg_->find<Node>("boxNode");
    boxNode_->setVisible(true);
    box_ = findNumbered<Node, kBoxParts>(*boxNode_, "a part of the box", "box_");
    shadow_ = root.find<Node>("shadow");
    shadow_->setVisible(false);

    cardNode_ = root.find<Node>("cardNode");
    light_ = cardNode_->find<Node>("light_1");
    light_->setVisible(false);
    lightThorn_ = cardNode_->find<Node>("lightThorn");
    lightThorn_->setVisible(false);
    envelopes_ = findNumbered<Node, kEnvelopes>(*cardNode_, "envelope", "envelope_");
    // Child "1" is where arriveWithCard puts the card; hidden, it keeps the card out of sight
    // while the envelope is closed.
    for (auto [e, envelope] : envelopes_) envelope->find<Node>("1")->setVisible(false);

    kit::listenToTouches<GameOver>(*this, {&GameOver::onTouchBegan});
    // Whatever the level before left it at (the gift level turns input off while the gift
    // drops into its box).
    Director::getInstance()->getTouchDispatcher().setEnabled(true);

    figureNictation();
    // Needed for more than the dress: it also fills boxSlots and showSlots, which the gift's
    // arrival and its move onto the stage read.
    loadCurrentDress();
    return true;
}

void GameOver::loadingPos() {
    boxSlots = kBoxSlots;
    showSlots = kShowSlots;
}

void GameOver::loadCurrentDress() {
    loadingPos();
    if (Node* figure = figure_.get()) applyWornDress(*figure);
}

void GameOver::clipStage() {
    // The stage shows only inside the panel's frame: the opaque pixels of the stencil picture.
    std::shared_ptr<Node> stage = redBg_.lock();
    if (!stage) return;
    auto clip = ClippingNode::create(Sprite::create(kStencilPicture));
    if (!clip) return;
    clip->setName(kStageClipName);
    clip->setAnchorPoint({0, 0});
    clip->setPosition(kClipAt);
    clip->setInverted(false);
    clip->setAlphaThreshold(0);
    giftsNode_->addChild(clip);
    // The clipper is itself a child of the panel, so the stage still follows the panel's scale and
    // visibility.
    clip->addChild(stage);
    stage->setPosition(kStageInClip);
}

void GameOver::figureNictation() { ::figureNictation(*this, figure_); }

void GameOver::arriveWithGift() {
    auto& store = KeyValueStore::getInstance();
    // A damaged box number shows box 1 rather than a box without pictures, which could not be
    // found to be opened.
    const int box = checkedNumber(store.getInt(keys::giftBoxId), kGiftBoxes, "box");
    // Kept unchecked, unlike the box number: a gift number outside 1 to 6 falls back to kNoSlot
    // and kNoShow where the tables are read.
    gift_ = store.getInt(keys::giftId);
    // Box 3, part 2 gets "Image/GiveGifts/giftBox3_2.png".
    for (auto [k, boxPart] : box_) {
        if (auto* part = dynamic_cast<Sprite*>(boxPart.get()))
            part->setTexture(numbered(numbered(kBoxPicture, box, "_"), k, ".png"));
    }

    Node* holder = box_.at(kBoxBody).get();
    if (Node* gift = presentedNode.get(); gift && holder) {
        // The box body must own the gift before heldPresent_ lets go of it. If the body is
        // missing, heldPresent_ keeps the gift alive.
        holder->addChild(heldPresent_);
        heldPresent_.reset();
        gift->setPosition(boxSlots.atOr(gift_, kNoSlot, kWithoutIt));
    }

    // The pop takes 0.3 + 0.1 + 0.05 = 0.45 s, well inside the 0.7 s wait, so the panel is at full
    // size when the box can be opened, 1.7 s after the start.
    inTurn({{kArrivalAfter,
             [this] {
                 Node* panel = giftsNode_.get();
                 if (!panel) return;
                 panel->setVisible(true);
                 std::vector<std::shared_ptr<TimedAction>> pop;
                 for (const ScaleStep& s : kPanelPop)
                     pop.push_back(ScaleTo::create(s.seconds, s.scale));
                 panel->runAction(Sequence::create(std::move(pop)));
             }},
            {kBoxReadyAfterPop, [this] {
                 giftReady = true;
                 sound_->playVoiceSounds(voiceGift(6));
                 wiggleBox();
             }}});
}

// The turns are relative and sum to zero (5 - 10 + 10 - 10 + 10 - 5), so the box does not drift
// however often they repeat. One round lasts 1 s plus 1.5 s of rest.
void GameOver::wiggleBox() {
    Node* box = boxNode_.get();
    if (!box) return;
    std::vector<std::shared_ptr<TimedAction>> wiggle;
    for (const TurnStep& t : kWiggle) wiggle.push_back(RotateBy::create(t.seconds, t.degrees));
    wiggle.push_back(Delay::create(kWiggleRest));
    box->runAction(RepeatForever::create(Sequence::create(std::move(wiggle))));
}

void GameOver::arriveWithCard() {
    auto& store = KeyValueStore::getInstance();
    const int e = store.getInt(keys::envelopeNodeId);
    const int s = store.getInt(keys::pasterId);
    // A damaged envelope number shows the card in the first envelope rather than in none.
    envelope_ = envelopes_.at(e);
    // A sticker number outside 1 to 3 is only logged; the envelope's "paster" keeps the picture it
    // has.
    if (s >= 1 && s <= kStickers) {
        if (auto paster = envelope_->find<Sprite>("paster"))
            paster->setTexture(numbered(kStickerPicture, s, ".png"));
    } else {
        logOutsideTable("sticker", s, kStickers, "the envelope shows no sticker");
    }

    inTurn({{kArrivalAfter,
             [this] {
                 Node* envelope = envelope_.get();
                 Node* holder = envelope ? envelope->getChildByName("1") : nullptr;
                 if (Node* card = presentedNode.get(); card && holder) {
                     card->setScale(kCardInEnvelopeScale);
                     card->setPosition(kCardInEnvelope);
                     // As with the gift, the new parent takes the card before heldPresent_ is
                     // released, since presentedNode alone would not keep it alive.
                     holder->addChild(card->shared_from_this());
                     heldPresent_.reset();
                 }
                 if (envelope) kit::bounceInSlide(*envelope, kEnvelopeLanding, kEnvelopeFlight);
                 sound_->playVoiceSounds(voiceCard(6));
             }},
            {kEnvelopeReadyAfter, [this] { cardReady = true; }}});
}

bool GameOver::onTouchBegan(Touch& touch) {
    const Vec2 at = touch.getLocation();
    // At most one of the two flags is ever raised, because initWithId starts a single arrival.
    // Only the lid reacts here, not the whole box.
    if (giftReady) {
        Node* lid = box_.at(kBoxLid).get();
        if (lid && lid->hitBox().containsPoint(at)) openBox();
    }
    if (cardReady) {
        Node* envelope = envelope_.get();
        Node* area = envelope ? envelope->getChildByName("img") : nullptr;
        if (area && area->hitBox().containsPoint(at)) openEnvelope();
    }
    // Runs for every touch, including one that has just opened the present.
    reward_.collectAt(at);
    return true;
}
