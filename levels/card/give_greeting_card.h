#pragma once
// GiveGreetingCard: the greeting-card level. The player chooses a notepaper, decorates it with
// pattern pieces (one finger moves a piece, two resize it), chooses an envelope into which the
// card flies, and puts a sticker on the closed envelope; the finished card then goes to the
// finale.
//
// Files by topic: give_greeting_card.cpp (set-up), choosing.cpp (notepapers, layouts,
// envelopes, purchases), stickers_and_gestures.cpp (the touches, the function buttons),
// finishing.cpp (the steps, the photograph, the hand-over, the return button).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "engine/node/clipping_node.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "levels/card/card_tables.h"
#include "services/carry.h"
#include "services/coins.h"
#include "services/lockable.h"

namespace engine::ui {
class AtlasLabel;
class Button;
class Widget;
}  // namespace engine::ui
class SwitchSprite;

class GiveGreetingCard : public engine::Scene {
public:
    /// The level as the hub starts it; nothing if it cannot be built.
    static std::shared_ptr<engine::Scene> createScene();
    /// Constructs the level and runs its set-up; nothing when the set-up fails.
    static std::shared_ptr<GiveGreetingCard> create();

    /// Forgets the previous card: deletes "notepaper_id", "pattern_id", "envelopeNode_id",
    /// "paster_id" and "dijige".
    GiveGreetingCard();
    bool init() override;
    [[nodiscard]] std::string_view getTypeName() const override { return "GiveGreetingCard"; }

    /// Loads the scene file, the clippers of the card and the panels, and the lock looks.
    bool loadingRes();
    bool loadDesk(engine::Node& root);
    void loadButtons(engine::Node& root);
    void loadPanels(engine::Node& root);
    /// Fills the envelope flight table (when the envelope step ends).
    void loadingPos();

    /// The per-frame step: the pattern cells drift, and delete is enabled while a piece is
    /// selected (pattern step only).
    void update(float dt) override;

    /// The multi-touch handlers: every touch of the event, in the order the fingers landed.
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches);

    void seleteNotepaper(engine::Node* sender, engine::TouchPhase phase);
    void seleteEnvelope(engine::Node* sender, engine::TouchPhase phase);
    /// Loads pattern layout k (1 to 3) of the chosen notepaper, never the one just shown.
    void randomStencil(int k);
    /// Buys item n of `family` for 5 coins if the total allows it (coins::buy).
    void buy(engine::Node& item, const LockFamily& family, int n);
    /// The spend animation: `total` − 5 into the store with `alongWith` in the same write, coins
    /// flying to `item` and its padlock opening.
    void goldCoinsReductAnimation(std::int32_t total, engine::Node& item,
                                  const coins::AlongWith& alongWith = {});

    void onFunctionBtnEvent(engine::Node* sender, engine::TouchPhase phase);
    /// The hold button's pulse, every 3 s while pieces are on the card.
    void holdBtnUpdate();

    void onSureBtnEvent(engine::Node* sender, engine::TouchPhase phase);
    void onPhotographBtnEvent(engine::Node* sender, engine::TouchPhase phase);
    void onReturnToSuperior(engine::Node* sender, engine::TouchPhase phase);

    /// The step the card is in: 1 notepaper, 2 patterns, 3 envelope, 4 sticker.
    [[nodiscard]] int currentStep() const { return step; }
    /// The pieces on the card, in the order they are tested against touches.
    [[nodiscard]] const std::vector<std::shared_ptr<engine::Sprite>>& cardPieces() const {
        return pieces;
    }
    /// The new piece a finger carries from the pattern list, not yet on the card; or null.
    [[nodiscard]] engine::Sprite* carriedPiece() const { return carriedPiece_.get(); }
    /// The selected piece (pattern step), or the sticker's icon on the envelope (sticker step).
    [[nodiscard]] const engine::Ref<engine::Node>& selected() const { return selectedPiece; }
    /// The last pattern layout loaded, 0 before any.
    [[nodiscard]] int lastLoadedLayout() const { return lastLayout; }

private:
    // Set-up.
    void clipPanel(const card::PanelClip& clip);
    using ChoiceHandler = void (GiveGreetingCard::*)(engine::Node*, engine::TouchPhase);
    /// Wires the choice buttons "btn_1".."btn_<count>" of a panel's list, tagged by number,
    /// unhighlighted and with the lock look of their family.
    void wireChoiceButtons(engine::Node& scroll, int count, const LockFamily& family,
                           ChoiceHandler handler);

    // Choosing.
    void chooseNotepaper(engine::ui::Button& button, int n);
    void chooseEnvelope(engine::ui::Button& button, int n);
    [[nodiscard]] int chosenNotepaper() const;

    // Touches of the pattern step and of the sticker step.
    void patternTouchesBegan(const std::vector<engine::Touch*>& touches);
    void patternTouchesMoved(const std::vector<engine::Touch*>& touches);
    void patternTouchesEnded(const std::vector<engine::Touch*>& touches);
    void stickerTouchesBegan(const std::vector<engine::Touch*>& touches);
    void stickerTouchesMoved(const std::vector<engine::Touch*>& touches);
    void stickerTouchesEnded(const std::vector<engine::Touch*>& touches);
    void moveInPatternList(const engine::Touch& touch);
    /// The touch, among `touches`, of the finger working the panel of `panelStep` (2 the
    /// pattern list, 4 the sticker panel); null when that finger is not among them.
    [[nodiscard]] const engine::Touch* panelTouch(const std::vector<engine::Touch*>& touches,
                                                  int panelStep) const;
    [[nodiscard]] bool isOnCard(engine::Vec2 p) const;
    /// Cell n of the pattern or the sticker panel (cell 1, told, for a number outside).
    [[nodiscard]] const engine::Ref<engine::Node>& patternCell(int n) const;
    [[nodiscard]] const engine::Ref<engine::Node>& stickerCell(int n) const;
    void deselect();
    /// Shows or hides the selected piece's frame, keeping it selected (the photograph).
    void showSelection(bool on);
    void select(const std::shared_ptr<engine::Sprite>& piece);
    std::shared_ptr<engine::Sprite> makePiece(int pattern, engine::Vec2 at);
    void placeNewPiece(const std::shared_ptr<engine::Sprite>& piece, engine::Vec2 at);
    void dropSticker(int n, engine::Node& icon);
    void showCameraAndPulse();
    void clearCardButtons();
    void deleteSelectedPiece();
    void resetPieces();

    // Finishing.
    void endNotepaperStep();
    void endPatternStep();
    void endEnvelopeStep();
    void endStickerStep();
    void flyCardIntoEnvelope(int n);
    void handOverToFinale();
    void takePhotograph();

    engine::Ref<engine::Node> root_;
    SwitchSprite* sound_ = nullptr;
    engine::Ref<engine::ClippingNode> cardClipper_;
    engine::Ref<engine::Node> btnNode_;
    engine::Ref<engine::Node> functionNode_;
    engine::Ref<engine::Node> notepaperPanel_;
    engine::Ref<engine::Node> patternPanel_;
    engine::Ref<engine::Node> envelopePanel_;
    engine::Ref<engine::Node> stickerPanel_;
    engine::Ref<engine::Node> card_;
    engine::Ref<engine::Node> layoutNode_;
    engine::Ref<engine::Node> stickerScroll_;
    engine::Ref<engine::Node> patternList_;
    engine::Ref<engine::ui::Button> chosenButton;
    engine::Ref<engine::Node> background_;
    engine::Ref<engine::Sprite> stencil_;
    engine::Ref<engine::Node> selectedPiece;
    engine::Ref<engine::Node> draggedPiece;
    engine::Ref<engine::Sprite> notepaper_;
    std::vector<std::shared_ptr<engine::Sprite>> pieces;
    /// A new piece on its finger. It joins `pieces` only when it lands on the card, so that
    /// neither a layout, reset nor another finger can take it from the finger that carries it.
    std::shared_ptr<engine::Sprite> carriedPiece_;
    /// The finger working the pattern list (step 2) or the sticker panel (step 4), from its
    /// landing to its lifting. Other fingers leave that gesture alone, and the gesture ends
    /// when its own finger lifts, also after the step has changed under it.
    struct PanelFinger {
        int id;
        int step;
    };
    std::optional<PanelFinger> panelFinger_;
    std::int32_t step = 1;
    std::int32_t lastLayout = 0;
    engine::Ref<engine::ui::AtlasLabel> money_;
    bool touchInPanel = false;
    bool panelIdle = true;
    bool cellPressed = false;
    bool firstMove = true;
    bool onCard = false;
    bool isTap = false;
    bool newPieceDragging = false;

    // Nodes the steps use, looked up once.
    engine::Ref<engine::Node> cover_;
    engine::Ref<engine::Node> flash_;
    engine::Ref<engine::Node> albumIcon_;
    engine::Ref<engine::Node> goldCoins_;
    engine::Ref<engine::Node> cardPaper_;
    engine::Ref<engine::Sprite> paster_;
    engine::Ref<engine::Node> xuK_;
    engine::Ref<engine::ui::Button> photographBtn_;
    NodeRow<engine::ui::Button, 3> sureBtns_{"a confirm button"};
    engine::Ref<engine::ui::Button> holdBtn_;
    engine::Ref<engine::ui::Button> deleteBtn_;
    engine::Ref<engine::ui::Button> randomBtn_;
    engine::Ref<engine::ui::Button> resettingBtn_;
    NodeRow<engine::Node, card::kEnvelopes> envelopes_;
    NodeRow<engine::Node, card::kPatterns> patternCells_;
    NodeRow<engine::Node, card::kStickers> stickerCells_;
    NumberedTable<card::EnvelopeFlight, card::kEnvelopes> envelopeFlights_;
    /// Where the dragged sticker's icon came from.
    carry::PieceHome stickerHome_;
};
