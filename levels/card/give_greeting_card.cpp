/*
 * Builds the greeting-card level and leaves it waiting for the first choice. The constructor
 * clears the stored choices, then init grants the starting items, loads the scene through
 * loadingRes, registers the touch listener and schedules the notepaper panel. loadingRes fills the
 * handles and numbered tables that the later steps work with, going from desk to buttons to
 * panels. The tags given here are the numbers by which the button handlers recognise what was
 * pressed. A missing scene file or card clipper makes init fail.
 */
#include "levels/card/give_greeting_card.h"

#include "engine/director/director.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "services/coins.h"
#include "services/lockable.h"
#include "services/numbered.h"
#include "services/preload_sound.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

std::shared_ptr<Scene> GiveGreetingCard::createScene() { return create(); }

std::shared_ptr<GiveGreetingCard> GiveGreetingCard::create() {
    return makeNode<GiveGreetingCard>();
}

// Choices from an earlier round must not leak into this one: endStickerStep, for example, tests
// whether keys::dijige exists, and a leftover would count as a sticker placed now.
GiveGreetingCard::GiveGreetingCard() {
    auto& store = KeyValueStore::getInstance();
    for (const char* key :
         {keys::notepaperId, keys::patternId, keys::envelopeNodeId, keys::pasterId, keys::dijige})
        store.remove(key);
}

bool GiveGreetingCard::init() {
    if (!Scene::init()) return false;
    // Comes before loadingRes, because loadPanels draws the lock look of every item and the
    // granted ones have to be known by then.
    grantStartingItems({&kNotepaperLocks, &kEnvelopeLocks, &kPasterLocks});
    if (!loadingRes()) return false;

    auto listener = std::make_shared<MultiTouchListener>();
    listener->onBegan = [this](const std::vector<Touch*>& t) { onTouchesBegan(t); };
    listener->onMoved = [this](const std::vector<Touch*>& t) { onTouchesMoved(t); };
    listener->onEnded = [this](const std::vector<Touch*>& t) { onTouchesEnded(t); };
    // A finger the system takes away ends like a lifted one, so no flag stays set; but it is no
    // tap, so it buys nothing.
    listener->onCancelled = [this](const std::vector<Touch*>& t) {
        isTap = false;
        onTouchesEnded(t);
    };
    kit::addTouchListener(*this, std::move(listener));

    kit::afterSeconds(*this, card::kFirstPanelAfter, [this] {
        kit::bounceInSlide(*notepaperPanel_, card::kNotepaperPanelIn, card::kSlideSeconds);
    });
    startUpdate();
    return true;
}

bool GiveGreetingCard::loadingRes() {
    PreloadSound::getInstance()->preloadGGCard();
    sound_ = SwitchSprite::getInstance();
    sound_->playBGSounds(playBgM::bgmGame);
    sound_->playVoiceSounds(voiceCard(1));

    root_ = kit::loadRoot(*this, card::kSceneFile);
    if (!root_) return false;
    Node& root = *root_;

    cover_ = root.find<Node>("panel_");
    flash_ = root.find<Node>("zhaoXiang");
    albumIcon_ = root.find<Node>("album");
    // These start hidden and are shown only for a while: the flash and the album by
    // takePhotograph, the cover by the timed covers.
    for (const Ref<Node>& hidden : {flash_, albumIcon_, cover_}) hidden->setVisible(false);
    goldCoins_ = root.find<Node>("goldCoins");
    money_ = goldCoins_->find<ui::AtlasLabel>("money");
    coins::refreshCounter(*money_);

    if (!loadDesk(root)) return false;
    loadButtons(root);
    loadPanels(root);
    return true;
}

bool GiveGreetingCard::loadDesk(Node& root) {
    background_ = root.find<Node>("bgSpr");
    envelopes_ =
        findNumbered<Node, card::kEnvelopes>(*background_, "an envelope", "envelopeNode/node_");
    // envelope_1 is the open envelope and envelope_3 the closed one; endEnvelopeStep swaps them
    // after the card has dropped in.
    for (auto [n, envelope] : envelopes_) {
        envelope->find<Node>("envelope_1")->setVisible(true);
        envelope->find<Node>("envelope_3")->setVisible(false);
    }
    paster_ = background_->find<Sprite>("paster");
    xuK_ = background_->find<Node>("xuK");
    paster_->setVisible(false);
    xuK_->setVisible(false);

    card_ = background_->find<Node>("notepaperNode");
    cardPaper_ = card_->find<Node>("bg");
    cardPaper_->setVisible(false);
    layoutNode_ = card_->find<Node>("replaceable_node");
    // Found through the layout node now, because further down the sheet moves into the clipper and
    // this path no longer leads to it.
    notepaper_ = layoutNode_->find<Sprite>("notepaper");
    notepaper_->setVisible(false);

    // Picture 1 is only a start; chooseNotepaper gives the same stencil sprite the outline of the
    // chosen notepaper.
    auto stencil = Sprite::create(numbered("Image/GiveGreetingCard/clipper_", 1, ".png"));
    auto clipper = ClippingNode::create();
    if (!stencil || !clipper) return false;
    clipper->setName("cardClipper");
    clipper->setPosition(card::kCardClipperAt);
    card_->addChild(clipper);
    clipper->setStencil(stencil);
    clipper->setInverted(false);
    clipper->setAlphaThreshold(0.f);
    stencil_ = stencil;
    cardClipper_ = clipper;
    // The locked pointer keeps the sheet alive while it changes parents. Its position is set after
    // the move, as it counts from the clipper and no longer from the layout node.
    if (auto paper = notepaper_.lock()) {
        clipper->addChild(paper);
        paper->setPosition(card::kFirstNotepaperAt);
    }
    return true;
}

void GiveGreetingCard::loadButtons(Node& root) {
    btnNode_ = root.find<Node>("btnNode");
    kit::wireButton(*btnNode_, "returnBtn", this, &GiveGreetingCard::onReturnToSuperior);
    photographBtn_ =
        kit::wireButton(*btnNode_, "photographBtn", this, &GiveGreetingCard::onPhotographBtnEvent);
    photographBtn_->setVisible(false);
    for (auto [n, sure] : sureBtns_) {
        // The assignment goes into the table's own slot; sureBtns_.at(1) and at(2) are later used
        // to slide these buttons in.
        sure = kit::wireButton(*btnNode_, numbered("sureBtn_", n), this,
                               &GiveGreetingCard::onSureBtnEvent);
        sure->setTag(n);
    }
    functionNode_ = btnNode_->find<Node>("functionNode");
    holdBtn_ =
        kit::wireButton(*functionNode_, "holdBtn", this, &GiveGreetingCard::onFunctionBtnEvent);
    deleteBtn_ =
        kit::wireButton(*functionNode_, "deleteBtn", this, &GiveGreetingCard::onFunctionBtnEvent);
    randomBtn_ =
        kit::wireButton(*functionNode_, "randomBtn", this, &GiveGreetingCard::onFunctionBtnEvent);
    resettingBtn_ = kit::wireButton(*functionNode_, "resettingBtn", this,
                                    &GiveGreetingCard::onFunctionBtnEvent);
    // All four buttons share onFunctionBtnEvent, so the tag is what tells them apart there.
    holdBtn_->setTag(1);
    deleteBtn_->setTag(2);
    randomBtn_->setTag(3);
    resettingBtn_->setTag(4);
    // The random button is left out of this list and so is not disabled here.
    for (const Ref<ui::Button>& off : {holdBtn_, deleteBtn_, resettingBtn_}) off->setEnabled(false);
}

void GiveGreetingCard::loadPanels(Node& root) {
    Ref<Node> view = root.find<Node>("view");
    notepaperPanel_ = view->find<Node>("notepaperNode");
    patternPanel_ = view->find<Node>("patternNode");
    envelopePanel_ = view->find<Node>("envelopeNode");
    stickerPanel_ = view->find<Node>("pasterNode");
    // The contents are looked up before they move into their clippers.
    patternList_ = patternPanel_->find<Node>("panel");
    stickerScroll_ = stickerPanel_->find<Node>("scroll");
    Ref<Node> notepaperScroll = notepaperPanel_->find<Node>("scroll");
    Ref<Node> envelopeScroll = envelopePanel_->find<Node>("scroll");
    // From here on the contents are children of the clippers, so the code below uses the handles
    // taken above instead of looking them up by the old paths.
    for (const card::PanelClip& clip : card::kPanelClips) clipPanel(clip);

    wireChoiceButtons(*notepaperScroll, card::kNotepapers, kNotepaperLocks,
                      &GiveGreetingCard::seleteNotepaper);
    wireChoiceButtons(*envelopeScroll, card::kEnvelopes, kEnvelopeLocks,
                      &GiveGreetingCard::seleteEnvelope);

    // The tag carries the cell's number from 1 to 15, so a cell can be identified from the node
    // alone.
    patternCells_ = findNumbered<Node, card::kPatterns>(*patternList_, "a pattern cell", "spr_");
    for (auto [n, cell] : patternCells_) cell->setTag(n);

    Ref<ui::Widget> stickerList = stickerScroll_->find<ui::Widget>("panel");
    // The clip table switches touch off for the scroll node only; the list inside is a widget of
    // its own and needs the same.
    stickerList->setTouchEnabled(false);
    stickerCells_ = findNumbered<Node, card::kStickers>(*stickerList, "a sticker cell", "spr_");
    for (auto [n, cell] : stickerCells_) {
        cell->setTag(n);
        // The lock is made visible first and showLockLook has the last word, so the order of these
        // two calls matters.
        cell->find<Node>("lock")->setVisible(true);
        showLockLook(*cell, kPasterLocks, n);
    }
}

// Puts a clipper between a panel and its content. In patternNode the clipper sits at (267.5, 371)
// and the content at (-245.5, -350.5) inside it, which is (22, 20.5) in the panel; moving one of
// the two values shifts the content against its window.
void GiveGreetingCard::clipPanel(const card::PanelClip& clip) {
    Ref<Node> panel = root_->find<Node>(std::string("view/") + clip.panel);
    Ref<Node> content = panel->find<Node>(clip.content);
    auto stencil = Sprite::create(clip.stencil);
    auto clipper = ClippingNode::create();
    std::shared_ptr<Node> moved = content.lock();
    // Checked before anything is moved: if a part is missing, the panel keeps its content where it
    // was, unclipped and with its settings unchanged.
    if (!stencil || !clipper || !moved) return;
    clipper->setName("clipper");
    clipper->setAnchorPoint({0.5f, 0.5f});
    clipper->setPosition(clip.clipperAt);
    clipper->setStencil(stencil);
    clipper->setInverted(false);
    clipper->setAlphaThreshold(0.f);
    panel->addChild(clipper);
    clipper->addChild(moved);
    moved->setPosition(clip.contentAt);
    // Each cast guards its call, so content of another type is still clipped but keeps its own
    // setting.
    switch (clip.setting) {
        case card::PanelContent::scrollBarOff:
            if (auto* scroll = dynamic_cast<ui::ScrollView*>(moved.get()))
                scroll->setScrollBarEnabled(false);
            break;
        case card::PanelContent::touchOff:
            if (auto* widget = dynamic_cast<ui::Widget*>(moved.get()))
                widget->setTouchEnabled(false);
            break;
    }
}

// Serves the notepapers and the envelopes alike. Buttons are numbered from 1 to count, and the
// same n names the node, becomes the tag the handler reads and selects the lock in the family.
void GiveGreetingCard::wireChoiceButtons(Node& scroll, int count, const LockFamily& family,
                                         ChoiceHandler handler) {
    for (int n = 1; n <= count; ++n) {
        Ref<ui::Button> button = kit::wireButton(scroll, numbered("btn_", n), this, handler);
        button->setTag(n);
        button->find<Node>("redK")->setVisible(false);
        showLockLook(*button, family, n);
    }
}

// Copies the constant flight table into the member. endEnvelopeStep calls this just before the
// flight, which looks up its row there.
void GiveGreetingCard::loadingPos() { envelopeFlights_ = card::kEnvelopeFlights; }
