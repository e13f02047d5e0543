#pragma once
// GameOver: the finale. The birthday child receives what the player made: the wrapped gift
// arrives closed in its box, or the card in its envelope; a touch opens it, a short show
// follows, the child says thanks, and the coin reward ends the visit with a return to the hub.

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/input/touch.h"
#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "finale/finale_tables.h"
#include "services/coin_reward.h"

namespace engine::ui {
class AtlasLabel;
class Button;
}  // namespace engine::ui
class SwitchSprite;

class GameOver : public engine::Scene {
public:
    /// The finale's scene file.
    static constexpr const char* kSceneFile = "Scene/GameOver.csb";

    /// The finale around `node`, the wrapped gift (`fromGift` true) or the finished card (false):
    /// a plain scene whose only child is the finale. The finale takes the node over (it leaves
    /// its level's tree and nothing of that level runs on it any more). Nothing when the finale
    /// cannot be built; the caller then stays where it is.
    static std::shared_ptr<engine::Scene> createSceneWithId(std::shared_ptr<engine::Node> node,
                                                            bool fromGift);
    /// The finale object alone, before initWithId; nothing on failure.
    static std::shared_ptr<GameOver> create();

    GameOver();
    bool init() override;
    [[nodiscard]] std::string_view getTypeName() const override { return "GameOver"; }

    /// loadingRes(), then the timed arrival of the box (fromGift) or the envelope. False when the
    /// scene file cannot be loaded.
    bool initWithId(std::shared_ptr<engine::Node> node, bool fromGift);
    /// The sounds, the scene file and every node the finale uses; dresses the child and starts
    /// her blinking.
    bool loadingRes();
    /// Puts the stage "redBg" into a clipper of the panel's frame.
    void clipStage();
    /// Fills the position tables of the gift in its box and on the stage.
    void loadingPos();
    /// Puts the worn dress on the child (after filling the position tables).
    void loadCurrentDress();
    /// One blink of the child, and the next one 3 or 4 s later.
    void figureNictation();

    /// The gift show: the gift rises onto the stage and plays its own show; 5 s later the panel
    /// closes, the reward starts and the child says thanks.
    void seleteGifts();
    /// Three flowers fly out of the gift (gift 1); every 0.5 s, 8 times.
    void createFlower(float elapsed);
    /// Eleven music notes fly out of the music box (gift 4); every 1 s, 5 times.
    void createYinFu(float elapsed);
    /// The toy train's scenery scrolls (gift 5).
    void update(float dt) override;
    /// The return button: the hub, until a present has been opened.
    void onRetureMainBtn(engine::Node* sender, engine::TouchPhase phase);
    /// The coin reward that ends the visit.
    void goldCoinsScattering();
    /// One burst of turning ribbons; scheduled by the reward.
    void createCaiDai(float elapsed);

    /// Opens the box or the envelope when ready and under the finger; collects reward coins.
    bool onTouchBegan(engine::Touch& touch);

    /// The present, once the finale holds it.
    [[nodiscard]] const engine::Ref<engine::Node>& present() const { return presentedNode; }
    [[nodiscard]] bool isGiftReady() const { return giftReady; }
    [[nodiscard]] bool isCardReady() const { return cardReady; }
    [[nodiscard]] const coins::CoinReward& reward() const { return reward_; }

private:
    /// A step of a timed sequence on the scene: wait `after` seconds, then `run`.
    struct TimedStep {
        double after;
        std::function<void()> run;
    };
    /// Runs the steps on the scene one after the other, so they end with the scene.
    void inTurn(std::vector<TimedStep> steps);

    void takeOver(const std::shared_ptr<engine::Node>& node);
    void arriveWithGift();
    void arriveWithCard();
    void wiggleBox();
    void openBox();
    void openEnvelope();
    void sailCardToCentre();
    void startLightShow();
    void endLightShow();
    void moveGiftOntoStage();
    void playGiftShow(int gift);
    void addShowBurst(const finale::GiftShow& show, engine::Node& gift);
    void sayThanks(int gift);
    void leaveTheBox();

    engine::Ref<engine::Node> root_;
    SwitchSprite* sound_ = nullptr;
    engine::Ref<engine::Node> figure_;
    engine::Ref<engine::ui::Button> returnBtn_;
    engine::Ref<engine::Node> giftsNode_;
    engine::Ref<engine::Node> redBg_;
    NodeRow<engine::Node, 2> maps_;
    engine::Ref<engine::Node> boxNode_;
    NodeRow<engine::Node, finale::kBoxParts> box_;  // by part: kBoxBody, its front, kBoxLid
    engine::Ref<engine::Node> shadow_;
    engine::Ref<engine::Node> cardNode_;
    engine::Ref<engine::Node> light_;
    engine::Ref<engine::Node> lightThorn_;
    NodeRow<engine::Node, finale::kEnvelopes> envelopes_;
    engine::Ref<engine::ui::AtlasLabel> money_;

    engine::Ref<engine::Node> presentedNode;
    /// Keeps the present alive from the hand-over until it is in the finale's own tree (the card
    /// waits a second while the level that made it is already gone).
    std::shared_ptr<engine::Node> heldPresent_;
    engine::Ref<engine::Node> envelope_;
    int gift_ = 0;
    bool giftReady = false;
    bool cardReady = false;
    int flowerRuns = 0;
    int noteRuns = 0;
    finale::GiftSlots boxSlots;
    finale::GiftSlots showSlots;
    coins::CoinReward reward_;
    int confettiCount_ = 0;
};
