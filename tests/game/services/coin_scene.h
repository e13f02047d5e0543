#pragma once
// CoinSceneTest: a small rewarding level made for the coin tests. Its scene file carries what
// the coin routines need of a level: the counter "goldCoins" with "money" and the reward coins
// "gold_1".."gold_5", a lockable "item" with its "lock", the cover "cover_layer", the salvo node
// with "salvo_1" and "salvo_2", a "figure", and the dress-up level's "bg_2", "photographBtn" and
// "dress_1". The scene owns a CoinReward and a confetti routine, as the levels do, and collects
// coins on every touch. The pictures and particle files are the test's own; the hub comes from
// the built resources.

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/input/touch.h"
#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "engine/particle/particle_system.h"
#include "engine/render/texture.h"
#include "engine/storage/files.h"
#include "engine/ui/atlas_label.h"
#include "services/coin_reward.h"
#include "services/coins.h"
#include "services/effects.h"
#include "services/numbered.h"
#include "services/scene_kit.h"
#include "tests/game/game_test.h"

/// The counter's place in the scene and its size; the reward coins start 1900 units up.
inline constexpr engine::Vec2 kTestCounterAt{1700, 1000};
inline constexpr engine::Size kTestCounterSize{330, 110};
inline constexpr float kTestCoinSize = 120;
inline constexpr float kTestCoinsStartY = 1900;
inline constexpr float kTestCoinXs[] = {560, 760, 960, 1160, 1360};

/// A particle description that emits green, fully opaque particles for `life` seconds each.
inline std::string testParticles(double life = 0.5) {
    return R"({"format": "cakeparade-particles", "version": 1, "maxParticles": 40,
      "emissionRate": 60, "life": )" +
           std::to_string(life) +
           R"(, "startSize": 8, "endSize": 8,
      "startColor": [0, 255, 0, 255], "endColor": [0, 255, 0, 255], "blend": "normal"})";
}

inline std::string coinSceneFile() {
    std::string coins;
    const float originX = kTestCounterAt.x - kTestCounterSize.width / 2;
    const float originY = kTestCounterAt.y - kTestCounterSize.height / 2;
    for (int n = 1; n <= 5; ++n) {
        coins += R"(, { "kind": "Sprite", "name": "gold_)" + std::to_string(n) +
                 R"(", "picture": "Image/MainInterface/goldCoins.png", "position": [)" +
                 std::to_string(kTestCoinXs[n - 1] - originX) + ", " +
                 std::to_string(kTestCoinsStartY - originY) + "] }";
    }
    return R"({ "format": "cakeparade-scene", "version": 1, "root": { "name": "root",
      "children": [
        { "kind": "Sprite", "name": "item", "picture": "Test/item.png", "position": [400, 300],
          "color": [180, 180, 180], "children": [
            { "kind": "Sprite", "name": "lock", "picture": "Test/lock.png", "position": [150, 40] }
          ] },
        { "kind": "Node", "name": "figure", "position": [960, 300] },
        { "kind": "Node", "name": "salvoNode", "visible": false, "children": [
            { "kind": "Node", "name": "salvo_1", "position": [0, 600] },
            { "kind": "Node", "name": "salvo_2", "position": [1500, 600] } ] },
        { "kind": "Node", "name": "bg_2" },
        { "kind": "Node", "name": "photographBtn" },
        { "kind": "Node", "name": "dress_1" },
        { "kind": "Sprite", "name": "goldCoins", "picture": "Image/MainInterface/goldCoinsBg.png",
          "position": [1700, 1000], "children": [
            { "kind": "AtlasLabel", "name": "money", "charMap": "Image/MainInterface/number.png",
              "itemWidth": 44, "itemHeight": 60, "text": "0", "position": [212, 55],
              "scale": 0.9 })" +
           coins + R"( ] },
        { "kind": "Panel", "name": "cover_layer", "size": [1920, 1080], "touchEnabled": true,
          "visible": false, "zOrder": 100 }
      ] } })";
}

/// The level of the coin tests.
class CoinScene : public engine::Scene {
public:
    static std::shared_ptr<CoinScene> create() { return engine::makeNode<CoinScene>(); }

    bool init() override {
        if (!Scene::init()) return false;
        coins::prepareReward();
        root = kit::loadRoot(*this, "Scene/Coins.csb");
        if (!root) return false;
        money = root->find<engine::ui::AtlasLabel>("goldCoins/money");
        coins::refreshCounter(*money);
        kit::listenToTouches<CoinScene>(*this, {&CoinScene::onTouchBegan});
        return true;
    }
    [[nodiscard]] std::string_view getTypeName() const override { return "CoinScene"; }

    bool onTouchBegan(engine::Touch& touch) {
        touches += 1;
        reward.collectAt(touch.getLocation());
        return true;
    }
    void createCaiDai(float /*elapsed*/) {
        ++confettiCalls;
        effects::confettiBurst(*this, confetti, confettiCount);
    }
    void update(float /*dt*/) override { ++updates; }

    /// Starts the reward as the level with `def` would: its opening on the salvo node (party),
    /// the figure (finale) or the scene (dress-up, whose item panel "dress_1" is open).
    void goldCoinsScattering(const coins::RewardDef& def) {
        engine::Ref<engine::Node> on;
        if (def.opening == coins::Opening::salvo) {
            on = root->find<engine::Node>("salvoNode");
        } else if (def.openingBurst.file == coins::kThanksHearts.file) {
            on = root->find<engine::Node>("figure");
        } else {
            on = handle();
        }
        engine::Ref<engine::Node> openPanel;
        if (def.hideFirst[0]) openPanel = root->find<engine::Node>("dress_1");
        reward.start(
            {*this, *root, on, [this](float elapsed) { createCaiDai(elapsed); }, openPanel}, def);
    }

    engine::Ref<engine::Node> root;
    engine::Ref<engine::ui::AtlasLabel> money;
    coins::CoinReward reward;
    effects::ConfettiStyle confetti = effects::kPartyConfetti;
    int confettiCount = 0;
    int confettiCalls = 0;
    int updates = 0;
    int touches = 0;
};

class CoinSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        writePicture("Image/MainInterface/goldCoins.png", {kTestCoinSize, kTestCoinSize});
        writePicture("Image/MainInterface/goldCoinsBg.png", kTestCounterSize);
        writePicture("Image/MainInterface/number.png", {440, 60});
        writePicture(coins::kMinusPicture, {44, 60});
        writePicture("Test/item.png", {200, 150});
        writePicture("Test/lock.png", {60, 60});
        for (int n = 1; n <= 23; ++n)
            writePicture(numbered("Image/GiveGifts/IMG/img_caidai_", n, ".png"), {10, 30});
        for (const char* file :
             {effects::kSparkle, effects::kFireworksLeft, effects::kFireworksRight,
              coins::kThanksHearts.file, coins::kClothesChanged.file})
            writeResource(file, testParticles());
        writeResource("Scene/Coins.csb", coinSceneFile());
        // The hub a reward leaves for comes from the built resources.
        engine::Files::instance().addSearchPath(CAKEPARADE_RES_DIR);
        store().setInt("goldCoins_num", 30);
        store().setBool("isFirstPlay", true);
    }

    /// Runs a new coin scene, with 30 coins, and keeps a handle to it.
    void runCoinScene() {
        store().setInt("goldCoins_num", 30);
        auto made = CoinScene::create();
        ASSERT_TRUE(made) << "the coin scene could not be built";
        scene = made;
        runScene(made);
        frames(1);
    }

    [[nodiscard]] engine::Node& node(std::string_view path) {
        engine::Node* found = scene ? scene->root->getChildByPath(path) : nullptr;
        EXPECT_TRUE(found) << "no node " << path;
        return found ? *found : *fallback_;
    }
    [[nodiscard]] engine::Node& coin(int n) { return node(numbered("goldCoins/gold_", n)); }

    /// The particle systems below `parent`, at any depth.
    static std::vector<engine::ParticleSystem*> particlesUnder(engine::Node& parent) {
        std::vector<engine::ParticleSystem*> out;
        for (const auto& child : parent.getChildren()) {
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get())) out.push_back(p);
            for (auto* p : particlesUnder(*child)) out.push_back(p);
        }
        return out;
    }
    /// The sprites directly under `parent` that show `picture`.
    static std::vector<engine::Sprite*> spritesOf(engine::Node& parent, std::string_view picture) {
        std::vector<engine::Sprite*> out;
        for (const auto& child : parent.getChildren()) {
            auto* s = dynamic_cast<engine::Sprite*>(child.get());
            if (s && s->getTexture() && s->getTexture()->getPath() == picture) out.push_back(s);
        }
        return out;
    }
    /// Whether the game has begun its way to a new scene (the fade runs) or shows one.
    [[nodiscard]] static bool leftTheCoinScene() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && running->getTypeName() != "CoinScene";
    }

    engine::Ref<CoinScene> scene;

private:
    std::shared_ptr<engine::Node> fallback_ = engine::Node::create();
};
