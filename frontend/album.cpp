#include "frontend/album.h"

#include <algorithm>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/node/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "services/press_feedback.h"
#include "services/saved_pictures.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

namespace {

struct KindLook {
    const char* background;
    float scale;
    Vec2 restingAfterDeletion;
    Vec2 deleteFlightStart;
};
constexpr KindLook kReloadLook{"Image/Album/bg_1.png", 0.536f, {684, 395.5f}, {960, 548}};
constexpr KindLook kCardLook{"Image/Album/bg_2.png", 0.75f, {660, 380}, {938, 535}};
constexpr Vec2 kCardRest{660, 380};
constexpr Vec2 kDeleteFlightEnd{130, 130};

const KindLook& look(bool reloadKind) { return reloadKind ? kReloadLook : kCardLook; }
PictureKind kindOf(bool reloadKind) { return reloadKind ? PictureKind::reload : PictureKind::card; }

}  // namespace

std::shared_ptr<Album> Album::createAlbum(bool reloadKind) {
    auto album = makeNode<Album>();
    if (!album || !album->initAlbum(reloadKind)) return nullptr;
    return album;
}

int Album::getReloadExistImageNum() { return existingPictureCount(PictureKind::reload); }
int Album::getCardExistImageNum() { return existingPictureCount(PictureKind::card); }

bool Album::initAlbum(bool reloadKind) {
    sound_ = SwitchSprite::getInstance();
    sound_->playBGSounds(playBgM::bgmAlbum);
    loadingRes(reloadKind);
    return static_cast<bool>(root_);
}

void Album::loadingRes(bool reloadKind) {
    root_ = kit::loadRoot(*this, "Layer/Album.csb");
    if (!root_) return;
    Node& root = *root_;

    kit::wireButton(root, "btnNode/returnBtn", this, &Album::onCloseBtn);
    deleteBtn_ = root.find<ui::Button>("btnNode/deleteBtn");
    deleteBtn_->addTouchEventListener(
        [this, reloadKind](Node* s, TouchPhase p) { onDeleteBtn(s, p, reloadKind); });
    const auto paging = [this, reloadKind](Node* s, TouchPhase p) {
        onChangeImage(s, p, reloadKind);
    };
    Ref<ui::Button> left = root.find<ui::Button>("btnNode/leftBtn");
    left->setName("left");
    left->addTouchEventListener(paging);
    Ref<ui::Button> right = root.find<ui::Button>("btnNode/rightBtn");
    right->setName("right");
    right->addTouchEventListener(paging);
    Ref<ui::Button> share = root.find<ui::Button>("btnNode/shareBtn");
    share->addTouchEventListener(
        [this, reloadKind](Node* s, TouchPhase p) { onShareBtn(s, p, reloadKind); });
    share->setVisible(false);

    picture_ = root.find<Sprite>("bg_2/imgSpr");
    picture_->setVisible(false);
    root.find<Node>("bg_2/spr")->setVisible(false);
    position_ = 0;
    root.find<Sprite>("bg")->setTexture(look(reloadKind).background);

    existNum_ = root.find<ui::AtlasLabel>("bg/existNum");
    currentNum_ = root.find<ui::AtlasLabel>("bg/currentNum");
    const int count = existingPictureCount(kindOf(reloadKind));
    existNum_->setString(std::to_string(count));

    shown_ = pictureCounter(kindOf(reloadKind)) - 1;
    // A count made only of files the searches never reach (0 and the counter, while the
    // counter is above 1) opens on no page, and the position says so.
    if (count >= 1) {
        if (const int found = searchDown(shown_, reloadKind); found >= 0) {
            position_ = 1;
            picture_->setScale(look(reloadKind).scale);
            if (!reloadKind) picture_->setPosition(kCardRest);
            showPage(found, reloadKind);
        }
    }
    showPosition();
}

namespace {

/// Where a search goes from a number that has no picture: down wraps from 1 to the newest, up
/// from the newest to 1.
int stepDown(int n, int last) { return n < 2 ? last : n - 1; }
int stepUp(int n, int last) { return n >= last ? 1 : n + 1; }

/// The first existing picture from `from` on, looking at `from` itself first (which may be 0,
/// or the counter, when the counter is 1); -1 once every number it can reach has been looked
/// at, so that every search ends.
int search(PictureKind kind, int from, int (*step)(int, int)) {
    const int last = pictureCounter(kind) - 1;
    int n = from;
    // `from` and then each of 1 to last at most once.
    for (int looks = 0; looks <= std::max(last, 0); ++looks) {
        if (pictureExists(kind, n)) return n;
        n = step(n, last);
    }
    return -1;
}

}  // namespace

int Album::searchDown(int from, bool reloadKind) const {
    return search(kindOf(reloadKind), from, stepDown);
}

int Album::searchUp(int from, bool reloadKind) const {
    return search(kindOf(reloadKind), from, stepUp);
}

void Album::showPage(int number, bool reloadKind) {
    shown_ = number;
    // Only the picture on the page is decoded; the one shown before is freed as the sprite lets
    // it go. A file that cannot be shown keeps its page, with an empty frame.
    auto texture = loadPictureForShowing(kindOf(reloadKind), number);
    const bool showable = texture != nullptr;
    picture_->setTexture(std::move(texture));
    picture_->setVisible(showable);
    if (reloadKind) root_->find<Node>("bg_2/spr")->setVisible(showable);
}

void Album::showPosition() { currentNum_->setString(std::to_string(position_)); }

void Album::onChangeImage(Node* sender, TouchPhase phase, bool reloadKind) {
    if (!releasedWithFeedback(sender, phase, kPlainButton)) return;
    sound_->playBtnSounds(playBtnSe::soundButton);
    const PictureKind kind = kindOf(reloadKind);
    const int count = existingPictureCount(kind);
    const int last = pictureCounter(kind) - 1;
    // While a deleted picture flies away, paging would change which file the deletion removes;
    // with no page open there is nothing to page from.
    if (count < 2 || deleting_ || position_ == 0) return;

    const int old = shown_;
    int found = -1;
    if (sender->getName() == "right") {  // older
        shown_ = old - 1;
        if (old >= 2) {
            position_ = position_ >= count ? 1 : position_ + 1;
        } else {
            shown_ = last;
            position_ = 1;
        }
        showPosition();
        found = searchDown(shown_, reloadKind);
    } else if (sender->getName() == "left") {  // newer
        shown_ = old + 1;
        if (old >= last) {
            shown_ = 1;
            position_ = count;
        } else {
            position_ = position_ < 2 ? count : position_ - 1;
        }
        showPosition();
        found = searchUp(shown_, reloadKind);
    } else {
        return;
    }
    if (found >= 0) showPage(found, reloadKind);
}

void Album::putPictureBack(bool reloadKind) {
    auto picture = picture_.lock();
    Ref<Node> holder = root_->find<Node>("bg_2");
    if (!picture || !holder) return;
    holder->addChild(picture);
    picture->setScale(look(reloadKind).scale);
    picture->setPosition(look(reloadKind).restingAfterDeletion);
}

void Album::onDeleteBtn(Node* sender, TouchPhase phase, bool reloadKind) {
    if (!releasedWithFeedback(sender, phase, kPlainButton)) return;
    sound_->playBtnSounds(playBtnSe::soundButton);
    const int count = existingPictureCount(kindOf(reloadKind));
    // Files the searches cannot reach are counted but open no page; deleting would remove a
    // picture the player never saw (or none) and miscount the rest.
    if (count < 1 || position_ == 0) return;

    deleteBtn_->setTouchEnabled(false);
    deleting_ = true;
    if (reloadKind) root_->find<Node>("bg_2/spr")->setVisible(false);

    // The picture leaves its frame and flies into the corner on the album layer itself.
    auto picture = picture_.lock();
    if (!picture) return;
    addChild(picture);
    picture->setPosition(look(reloadKind).deleteFlightStart);
    picture->runAction(Sequence::create({
        Spawn::create({ScaleTo::create(0.5f, 0.05f), MoveTo::create(0.5f, kDeleteFlightEnd)}),
        CallBack::create([this, reloadKind, count] { removeShownPicture(reloadKind, count); }),
    }));
}

void Album::removeShownPicture(bool reloadKind, int countBefore) {
    const PictureKind kind = kindOf(reloadKind);
    const std::string path = pictureFullPath(kind, shown_);
    TextureCache::instance().remove(path);
    deleting_ = false;
    // A file that is still there could not be removed (a read-only folder, say): the picture
    // goes back to its page and nothing else changes. One that vanished meanwhile is gone too.
    if (!Files::instance().removeFile(path) && pictureExists(kind, shown_)) {
        log(LogPriority::Warn, "album", "could not delete " + path + "; it stays in the album");
        putPictureBack(reloadKind);
        showPage(shown_, reloadKind);
        deleteBtn_->setTouchEnabled(true);
        return;
    }
    if (position_ == countBefore) {
        --position_;
        showPosition();
    }
    existNum_->setString(std::to_string(countBefore - 1));
    const int counter = pictureCounter(kind);

    const int old = shown_;
    shown_ = old - 1;
    if (old <= 1) {
        shown_ = counter - 1;
        position_ = 1;
        showPosition();
    }

    const bool anyLeft = existingPictureCount(kind) > 0;
    const int found = anyLeft ? searchDown(shown_, reloadKind) : -1;
    putPictureBack(reloadKind);
    if (found < 0) {
        picture_->setTexture(std::shared_ptr<const Texture>());
        picture_->setVisible(false);
        if (reloadKind) root_->find<Node>("bg_2/spr")->setVisible(false);
        // Only an album with no picture file at all restarts the numbering, so that no file
        // that is left (one the searches cannot reach, or one that cannot be shown) is ever
        // overwritten by a later photo.
        if (!anyLeft) KeyValueStore::getInstance().setInt(pictureCounterKey(kind), 1);
        position_ = 0;
        showPosition();
    } else {
        showPage(found, reloadKind);
    }
    deleteBtn_->setTouchEnabled(true);
}

void Album::onCloseBtn(Node* sender, TouchPhase phase) {
    if (!releasedWithFeedback(sender, phase, kReturnButton)) return;
    sound_->stopBgmS();
    sound_->playBtnSounds(playBtnSe::soundButton);
    removeFromParent();
}

void Album::onShareBtn(Node* sender, TouchPhase phase, bool /*reloadKind*/) {
    if (!releasedWithFeedback(sender, phase, kPlainButton)) return;
    sound_->playBtnSounds(playBtnSe::soundButton);
}
