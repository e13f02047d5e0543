#pragma once
// Album: the layer over the hub that pages through and deletes the saved pictures of one kind.

#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "engine/node/scene.h"

namespace engine {
class Sprite;
namespace ui {
class AtlasLabel;
class Button;
}  // namespace ui
}  // namespace engine
class SwitchSprite;

/// One album shows one kind: the dress-up photos ("reloadImage_" n ".png") or the card pictures
/// ("cardImage_" n ".png"), files in the writable folder numbered 1 to counter - 1 with gaps.
class Album : public engine::Layer {
public:
    /// true: the dress-up album; false: the card album. The caller adds it to the hub.
    static std::shared_ptr<Album> createAlbum(bool reloadKind);
    [[nodiscard]] std::string_view getTypeName() const override { return "Album"; }

    bool initAlbum(bool reloadKind);
    void loadingRes(bool reloadKind);

    /// How many picture files of each kind exist, numbers 0 to the counter (nothing decoded).
    static int getReloadExistImageNum();
    static int getCardExistImageNum();

    void onCloseBtn(engine::Node* sender, engine::TouchPhase phase);
    void onDeleteBtn(engine::Node* sender, engine::TouchPhase phase, bool reloadKind);
    void onChangeImage(engine::Node* sender, engine::TouchPhase phase, bool reloadKind);
    void onShareBtn(engine::Node* sender, engine::TouchPhase phase, bool reloadKind);

    /// The number in the name of the shown picture, and its position (1 = newest; 0 = empty).
    [[nodiscard]] int shownNumber() const { return shown_; }
    [[nodiscard]] int position() const { return position_; }

private:
    /// The next existing picture from `from` down, `from` itself first, wrapping from 1 to the
    /// newest; -1 if a full round finds none (only files the search cannot reach exist).
    int searchDown(int from, bool reloadKind) const;
    /// The same upwards, wrapping from the newest to 1.
    int searchUp(int from, bool reloadKind) const;
    /// Makes `number` the shown picture and decodes it; a file that cannot be shown leaves the
    /// frame empty.
    void showPage(int number, bool reloadKind);
    void putPictureBack(bool reloadKind);
    void showPosition();
    void removeShownPicture(bool reloadKind, int countBefore);

    SwitchSprite* sound_ = nullptr;
    engine::Ref<engine::Node> root_;
    engine::Ref<engine::Sprite> picture_;
    engine::Ref<engine::ui::AtlasLabel> existNum_;
    engine::Ref<engine::ui::AtlasLabel> currentNum_;
    engine::Ref<engine::ui::Button> deleteBtn_;
    int position_ = 0;
    int shown_ = 0;
    bool deleting_ = false;  // a deleted picture is flying into the corner
};
