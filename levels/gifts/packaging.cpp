/*
 * Runs the three wrapping steps: it loads the chosen gift, fills a strip with the options of the
 * current part, lets the player drag one onto the gift, and confirms the part. PackagingGifts()
 * must come first, since it creates giftNode, on which the drop targets and the dressed nodes sit.
 * A touch then passes through began, moved and ended, which share the pressed option through the
 * store and the carried piece through draggedPiece. A drop on the target goes to placePiece() and
 * applyPartArt(), a miss to returnPiece(), and a tap on a locked option to the purchase.
 * onSureBtn() closes the part and brings in the next strip, or calls finishPackaging() after the
 * third.
 */
#include "engine/action/ease_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/node/sprite.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/timeline.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "levels/gifts/give_gifts.h"
#include "services/coins.h"
#include "services/effects.h"
#include "services/lockable.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;
using namespace gifts;

namespace {

constexpr const char* kTag = "gifts";

std::string giftFile(int gift) { return numbered("Node/giveGifts/", gift, ".csb"); }

/// "Image/GiveGifts/" + gift + prefix + option + ".png" ("/a-" gives ".../3/a-2.png").
std::string partPicture(int gift, const char* prefix, int option) {
    // The inner call gives the folder and prefix, such as "Image/GiveGifts/3/a-", and the outer
    // one adds the option and ".png".
    return numbered(numbered("Image/GiveGifts/", gift, prefix), option, ".png");
}

// Part 2 gives "/b-". A part outside 1 to 3 falls back to row 1 and gives "/a-".
std::string stripPrefix(int part) {
    return std::string("/") + giftRow(kPartLetters, part, "part") + "-";
}

keys::PackagingStep stepOf(int part) {
    // The cast relies on PackagingStep values being the codes of their letters. Otherwise the lock
    // keys built here would differ from those init() writes with the named steps.
    return static_cast<keys::PackagingStep>(giftRow(kPartLetters, part, "part"));
}

void setPicture(Node* node, const std::string& path) {
    // A null node, or one that is not a sprite, is left as it is.
    if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setTexture(path);
}

/// Draws `node` above its siblings: taken out of its parent and added again.
void bringToFront(Node& node) {
    Node* parent = node.getParent();
    if (!parent) return;
    // Holds the node while it has no parent; without it, removeChild() could drop the last
    // reference.
    std::shared_ptr<Node> keep = node.shared_from_this();
    parent->removeChild(&node);
    parent->addChild(keep);
}

}  // namespace

void GiveGifts::packingSprZoom(Node& sprite, int gift, int part) {
    if (!inRange(gift, kGifts) || !inRange(part, kParts)) return;
    // Gift 4, part 2 reads kOptionZoom[3][1], which is 0.6.
    sprite.setScale(
        kOptionZoom[static_cast<std::size_t>(gift - 1)][static_cast<std::size_t>(part - 1)]);
}

Node* GiveGifts::option(int part, int n) const {
    if (!inRange(part, kParts) || !inRange(n, kOptions)) return nullptr;
    return options_[static_cast<std::size_t>(part - 1)][static_cast<std::size_t>(n - 1)].get();
}

// The targets are the gift's children named "1", "2" and "3", one for each part.
Node* GiveGifts::target(int part) const {
    Node* gift = giftNode.get();
    return gift ? gift->getChildByName(std::to_string(part)) : nullptr;
}

bool GiveGifts::ownsOption(int gift, int part, int n) const {
    // Numbers out of range count as not owned, so no lock key is built from them.
    if (!inRange(gift, kGifts) || !inRange(part, kParts) || !inRange(n, kOptions)) return false;
    return KeyValueStore::getInstance().getBool(keys::packagingLock(gift, stepOf(part), n), false);
}

void GiveGifts::slideIn(Node& node) {
    // Strips and the carousel share {0, 0} as their shown position; loadingPackView() parks a
    // finished strip at {300, 0}.
    node.runAction(RateEase::create(MoveTo::create(kStripSlide, {0, 0}), kStripEaseRate));
}

void GiveGifts::fillStrip(int part, int gift, bool showPieces) {
    for (int i = 1; i <= kOptions; ++i) {
        Node* cell = option(part, i);
        if (!cell) continue;
        Ref<Node> piece = cell->find<Node>("1");
        setPicture(piece.get(), partPicture(gift, stripPrefix(part).c_str(), i));
        packingSprZoom(*piece, gift, part);
        if (showPieces) piece->setVisible(true);
        // Read from the store on each fill, so options bought on an earlier visit show as open.
        showLockLook(*cell, !ownsOption(gift, part, i));
    }
}

void GiveGifts::PackagingGifts(int gift) {
    shadow_->setVisible(true);
    bg2_->setVisible(true);
    bg2_->runAction(FadeIn::create(kBackdropFade));
    slideIn(*strips_[0]);
    // The gift can no longer be changed once its wrapping has begun.
    for (const auto& button : giftButtons_) button->setTouchEnabled(false);
    fillStrip(1, gift, false);

    auto loaded = SceneFile::load(giftFile(gift));  // logs why when it fails
    if (!loaded) {
        log(LogPriority::Error, kTag, "gift " + std::to_string(gift) + " cannot be wrapped");
        return;
    }
    loaded->setName("gift");
    loaded->setScale(giftScale(gift));
    giftNode = Ref<Node>(loaded.get());
    bg2_->addChild(loaded);
    if (auto still = SceneFile::loadTimeline(giftFile(gift))) {
        loaded->runAction(still);
        // Start and end are both frame 0 without a loop, which holds the gift in its first pose.
        still->gotoFrameAndPlay(0, 0, false);
    }

    Node& g = *loaded;
    // The nodes to hide are those part a will dress, as kPartArt lists them: two for gift 2, plus
    // the nested one of part b, and three alternatives for gift 4.
    if (gift == 2) {
        for (const char* part : {"a", "a_1", "a_1/b_1"}) g.find<Node>(part)->setVisible(false);
    } else if (gift == 4) {
        for (int k = 1; k <= kOptions; ++k) g.find<Node>(numbered("a-", k))->setVisible(false);
    } else {
        g.find<Node>("a")->setVisible(false);
    }
    for (const char* part : {"b", "c", "1", "2", "3"}) g.find<Node>(part)->setVisible(false);
    g.setPosition(giftRow(kGiftPlaces, gift, "gift"));
}

void GiveGifts::loadingPackView(int gift) {
    // step still names the part just confirmed. At step 1, strip 1 is parked, strip 2 is filled
    // and strip 2 slides in; confirmPart() raises step afterwards.
    if (step != 1 && step != 2) return;
    const int done = step;
    const int next = step + 1;
    strips_[static_cast<std::size_t>(done - 1)]->setPosition(kStripOut);
    fillStrip(next, gift, true);
    slideIn(*strips_[static_cast<std::size_t>(next - 1)]);
}

void GiveGifts::packagingTouchBegan(Vec2 point) {
    if (!kStrip.contains(point)) return;
    pressedInPanel = true;
    if (!panelReady) return;
    panelReady = false;
    auto& store = KeyValueStore::getInstance();
    const int part = step;
    const int gift = chosenGift();
    for (int i = 1; i <= kOptions; ++i) {
        Node* cell = option(part, i);
        if (!cell || !cell->hitBox().containsPoint(point)) continue;
        // The option lying on the gift cannot be picked again.
        if (placedPiece && i == store.getInt(keys::dijige)) return;
        itemPressed = true;
        cell->setScale(0.95f);
        sound_->playBtnSounds(playBtnSe::soundTouch);
        // The moved and ended handlers read the pressed option back from this key.
        store.setInt(keys::item(keys::currentPart, part), i);
        // A locked option cannot be dragged, so no target lights up for it.
        if (ownsOption(gift, part, i)) {
            if (Node* t = target(part)) {
                t->setVisible(true);
                t->setColor(kOwnedTint);
                carry::startPulse(*t);
            }
        }
        return;
    }
}

void GiveGifts::packagingTouchMoved(Touch& touch) {
    if (!pressedInPanel || !itemPressed) return;
    auto& store = KeyValueStore::getInstance();
    const int part = step;
    const int gift = chosenGift();
    const int i = store.getInt(keys::item(keys::currentPart, part));
    const Vec2 point = touch.getLocation();
    // This is set for a locked option too, so dragging one does not buy it on release.
    if (carry::leftTapTolerance(touch.getStartLocation(), point)) stillTap = false;
    if (stillTap || !ownsOption(gift, part, i)) return;
    if (firstMove) {
        firstMove = false;
        Node* cell = option(part, i);
        Node* piece = cell ? cell->getChildByName("1") : nullptr;
        if (!piece) return;
        // The piece leaves its cell for the scene and is scaled like the gift, 1.6 for gift 5 and
        // 1.4 for the others. pieceHome_ keeps what returnPiece() needs to put it back.
        pieceHome_ = carry::lift(*piece, *this, giftScale(gift));
        // Part a has no carried picture. In part b, option 1 changes from "/b-1.png" to "/d-1.png"
        // while it is carried.
        if (gift == 3 && kGift3CarriedPrefix[static_cast<std::size_t>(part - 1)])
            setPicture(piece,
                       partPicture(3, kGift3CarriedPrefix[static_cast<std::size_t>(part - 1)], i));
        draggedPiece = Ref<Node>(piece);
    }
    Node* piece = draggedPiece.get();
    if (!piece) return;
    piece->setPosition(worldToNode(point));
    // Yellow means a release now would place the piece, as packagingTouchEnded() makes the same
    // overlap test.
    if (Node* t = target(part))
        t->setColor(carry::overTarget(*piece, *t, carry::kEnlargedPieceBox) ? Color3B{255, 255, 0}
                                                                            : kOwnedTint);
}

void GiveGifts::packagingTouchEnded(Vec2 /*point*/) {
    if (!pressedInPanel) return;
    pressedInPanel = false;
    panelReady = true;
    firstMove = true;
    auto& store = KeyValueStore::getInstance();
    const int part = step;
    const int gift = chosenGift();
    const int i = store.getInt(keys::item(keys::currentPart, part));
    const std::int32_t total = coins::total();
    // A press between the options, or on the one already placed, ends here.
    if (!itemPressed) return;
    itemPressed = false;
    if (Node* cell = option(part, i)) cell->setScale(1.0f);
    Node* t = target(part);
    if (t) {
        t->setVisible(false);
        carry::stopPulse(*t);
    }
    if (!stillTap) {
        stillTap = true;
        Node* piece = draggedPiece.get();
        // No piece is held when the option is locked or the touch was cancelled before it moved.
        if (ownsOption(gift, part, i) && piece) {
            if (t && carry::overTarget(*piece, *t, carry::kEnlargedPieceBox)) {
                placePiece(gift, part, i);
            } else {
                returnPiece(*piece, gift, part, i, true);
            }
        }
        draggedPiece.reset();
        return;
    }
    // A tap on an owned option does nothing, since pieces are placed by dragging. The range check
    // keeps a stray stored number out of the purchase.
    if (ownsOption(gift, part, i) || !inRange(i, kOptions)) return;
    if (coins::checkPurchase(total)) {
        goldCoinsReductAnimation(total, option(part, i));
        store.setBool(keys::packagingLock(gift, stepOf(part), i), true);
    }
}

void GiveGifts::returnPiece(Node& piece, int gift, int part, int i, bool visible) {
    carry::putBack(piece, pieceHome_, {kPieceHome, piece.getScale()});
    // Replaces the enlarged carrying scale with the strip's own.
    packingSprZoom(piece, gift, part);
    piece.setVisible(visible);
    if (gift == 3 && kGift3CarriedPrefix[static_cast<std::size_t>(part - 1)])
        setPicture(&piece, partPicture(3, stripPrefix(part).c_str(), i));
}

void GiveGifts::placePiece(int gift, int part, int i) {
    // The piece placed before reappears in its cell, so at most one option of the part is missing
    // from the strip.
    if (Node* before = placedPiece.get()) before->setVisible(true);
    applyPartArt(gift, part, i);
    Node* piece = draggedPiece.get();
    // The new piece goes home hidden, because the gift itself now shows the option. draggedPiece
    // must be set here; packagingTouchEnded() checks that before calling.
    returnPiece(*piece, gift, part, i, false);
    placedPiece = draggedPiece;
    sureBtn_->setVisible(true);
    sureBtn_->setTouchEnabled(true);
    KeyValueStore::getInstance().setInt(keys::dijige, i);
}

void GiveGifts::applyPartArt(int gift, int part, int i) {
    Node* g = giftNode.get();
    if (!g || !inRange(gift, kGifts) || !inRange(part, kParts)) return;
    const PartArt& art =
        kPartArt[static_cast<std::size_t>(gift - 1)][static_cast<std::size_t>(part - 1)];
    // Gift 4, part a has no picture prefix: its three nodes "a-1" to "a-3" are switched so that
    // just the chosen one shows.
    if (art.rule == ArtRule::chooseNode) {
        for (int k = 1; k <= kOptions; ++k)
            g->find<Node>(numbered(art.first.node, k))->setVisible(false);
        g->find<Node>(numbered(art.first.node, i))->setVisible(true);
        return;
    }
    // For gift 2, part a, option 3, node "a" gets "2/g-3.png" and "a_1" gets "2/f-3.png". Parts
    // with one picture have a null second node, which is skipped.
    for (const ArtPiece& piece : {art.first, art.second}) {
        if (!piece.node) continue;
        Ref<Node> node = g->find<Node>(piece.node);
        setPicture(node.get(), partPicture(gift, piece.prefix, i));
        node->setVisible(true);
        if (art.rule == ArtRule::toFront) bringToFront(*node);
        if (art.rule == ArtRule::placeBadge)
            node->setPosition(giftRow(kGift2BadgePlaces, i, "badge"));
    }
}

void GiveGifts::onSureBtn(Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase)) return;
    sureBtn_->setVisible(false);
    sureBtn_->setTouchEnabled(false);
    auto& store = KeyValueStore::getInstance();
    // No option lies on the gift for the next part yet, so the number of the placed one is
    // cleared.
    store.remove(keys::dijige);
    const int gift = chosenGift();
    if (step == 3) {
        finishPackaging(gift);
    } else if (step == 1 || step == 2) {
        confirmPart(gift);
    }
}

void GiveGifts::confirmPart(int gift) {
    // Without this, the next part would take the old piece for its own and show it again on the
    // first placement.
    placedPiece.reset();
    loadingPackView(gift);
    sound_->playVoiceSounds(playVoiceSe::voiceAppreciate);
    sound_->playBtnSounds(playBtnSe::soundStar);
    if (Node* g = giftNode.get()) {
        if (Node* filled = target(step))
            effects::burst(*g, confirmSparkle(filled->getPosition(), step, gift));
    }
    // Raised last, because the strip change, the target lookup and the sparkle scale above use the
    // part being confirmed.
    ++step;
}
