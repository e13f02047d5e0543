#pragma once
// GiveGifts: the gift-wrapping level. The player picks a gift from the rack, wraps it in three
// parts, watches it fly into the shopping cart, drives the cart to the box carousel, picks a box
// and carries the gift into it; the finale then presents the wrapped gift.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/input/touch.h"
#include "engine/node/scene.h"
#include "levels/gifts/gifts_tables.h"
#include "services/carry.h"
#include "services/coins.h"

namespace engine {
class Sprite;
namespace ui {
class AtlasLabel;
class Button;
}  // namespace ui
}  // namespace engine
class SwitchSprite;

class GiveGifts : public engine::Scene {
public:
    /// The scene file of the level.
    static constexpr const char* kSceneFile = "Scene/GiveGifts.csb";

    /// The level, as the hub enters it; nothing if it cannot be built.
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<GiveGifts> create();
    GiveGifts();
    bool init() override;
    [[nodiscard]] std::string_view getTypeName() const override { return "GiveGifts"; }

    /// Loads the scene file and wires its nodes; false when the file cannot be loaded.
    bool loading();
    /// Starts the clouds bobbing.
    void cloudFloating();
    void loadRack();
    void loadStrips();
    void loadBoxes(engine::Node& root);
    /// Fills `cartSlots` and `boxSlots`.
    void loadingPos();

    // Choosing the gift and the box.
    void seleteGifts(engine::Node* sender, engine::TouchPhase phase);
    void onSureSeleteBtn(engine::Node* sender, engine::TouchPhase phase);
    void onSkipBtn(engine::Node* sender, engine::TouchPhase phase);
    /// The cart's wheels turn (its timeline, looped).
    void wheelRotate();
    /// The drift of the box carousel, 2 units up every frame.
    void update(float dt) override;

    // Packaging.
    /// Starts wrapping gift `gift`: the backdrop, the gift and the strip of part a.
    void PackagingGifts(int gift);
    /// Swaps the strip of the part just confirmed for the next one (steps 1 and 2 only).
    void loadingPackView(int gift);
    /// Gives an option picture its strip scale for `gift` and `part` (1 to 3); other numbers
    /// leave it as it is.
    static void packingSprZoom(engine::Node& sprite, int gift, int part);
    void onSureBtn(engine::Node* sender, engine::TouchPhase phase);

    // Presenting and leaving.
    void onReturnToSuperior(engine::Node* sender, engine::TouchPhase phase);

    /// Buys `item` under its lock key for 5 coins if the total allows it (coins::buy).
    void buy(engine::Node& item, const std::string& lockKey);
    /// The spend animation: `total` − 5 into the store with `alongWith` in the same write, coins
    /// flying to `item` and its padlock opening; the box carousel stops meanwhile.
    void goldCoinsReductAnimation(std::int32_t total, engine::Node& item,
                                  const coins::AlongWith& alongWith = {});

    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    /// A touch the system takes away ends as a lifted one, but never as a tap.
    void onTouchCancelled(engine::Touch& touch);

    /// 0 choosing the gift; 1 to 3 wrapping part a, b, c; 4 the cart, the boxes, the delivery.
    [[nodiscard]] int currentStep() const { return step; }
    /// The gift being wrapped, and later carried (none before the packaging starts).
    [[nodiscard]] const engine::Ref<engine::Node>& wrappedGift() const { return giftNode; }

private:
    using Slots = gifts::GiftSlots;

    // Packaging touches (steps 1 to 3).
    void packagingTouchBegan(engine::Vec2 point);
    void packagingTouchMoved(engine::Touch& touch);
    void packagingTouchEnded(engine::Vec2 point);
    void fillStrip(int part, int gift, bool showPieces);
    void slideIn(engine::Node& node);
    void placePiece(int gift, int part, int option);
    void returnPiece(engine::Node& piece, int gift, int part, int option, bool visible);
    void applyPartArt(int gift, int part, int option);
    void confirmPart(int gift);
    [[nodiscard]] bool ownsOption(int gift, int part, int option) const;
    /// "gift_id", checked: a number outside 1 to 6 (a damaged store) is logged and read as 1.
    [[nodiscard]] int chosenGift() const;
    /// Option n of the strip of `part` (option 1 of part 1, told, for numbers outside).
    [[nodiscard]] const engine::Ref<engine::Node>& option(int part, int n) const;
    /// The drop target of `part` on the gift; empty while there is no gift.
    [[nodiscard]] engine::Ref<engine::Node> target(int part) const;

    // The carousel and the boxes (step 4).
    void carouselTouchBegan(engine::Vec2 point);
    void carouselTouchMoved(engine::Touch& touch);
    /// True when the touch was a tap on a carousel entry.
    bool carouselTouchEnded(engine::Vec2 point);
    void chooseBox(engine::Node& entry);
    void arriveAtCarousel();

    // The wrapped gift (steps 3 and 4).
    void finishPackaging(int gift);
    void giftTouchBegan(engine::Vec2 point);
    void giftTouchMoved(engine::Vec2 point);
    void giftTouchEnded();
    void backIntoCart(int gift);
    void intoBox(int gift, int box);
    void handOver();

    SwitchSprite* sound_ = nullptr;
    engine::Ref<engine::Node> root_;

    int step = 0;
    engine::Ref<engine::Node> selectedGiftButton;
    engine::Ref<engine::Node> draggedPiece;
    engine::Ref<engine::Node> placedPiece;
    engine::Ref<engine::Node> chosenBoxItem;
    engine::Ref<engine::Node> giftNode;
    bool pressedInPanel = false;
    bool panelReady = true;
    bool itemPressed = false;
    bool firstMove = true;
    bool stillTap = true;
    bool giftDragging = false;
    bool firstBoxChoice = true;
    Slots cartSlots;
    Slots boxSlots;

    engine::Ref<engine::Node> bg_;
    engine::Ref<engine::Node> bg2_;
    engine::Ref<engine::Node> viewNode_;
    engine::Ref<engine::ui::Button> skipBtn_;
    engine::Ref<engine::ui::Button> sureSeleteBtn_;
    engine::Ref<engine::ui::Button> sureBtn_;
    engine::Ref<engine::ui::AtlasLabel> money_;
    engine::Ref<engine::Node> rackNode_;
    engine::Ref<engine::Node> carNode_;
    engine::Ref<engine::Node> cartHold_;  // "carNode" / "car-1"
    engine::Ref<engine::Node> carousel_;  // "viewNode" / "boxNode"
    engine::Ref<engine::Node> cover_;     // "panel_"
    engine::Ref<engine::Node> shadow_;
    engine::Ref<engine::Node> salvoNode_;
    std::array<engine::Ref<engine::Node>, 2> clouds_;
    NodeRow<engine::ui::Button, gifts::kGifts> giftButtons_{"gift button"};
    NodeRow<engine::Node, gifts::kGifts> giftShades_;
    NodeRow<engine::Node, gifts::kParts> strips_;
    NumberedTable<NodeRow<engine::Node, gifts::kOptions>, gifts::kParts> options_{"part"};
    NodeRow<engine::Node, gifts::kBoxes> boxEntries_;
    NodeRow<engine::Node, gifts::kBoxes> bigBoxes_;

    carry::PieceHome pieceHome_;
};
