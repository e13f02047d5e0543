#include "tools/effects_preview/stages.h"

#include <array>
#include <string_view>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/random.h"
#include "engine/node/color_layer.h"
#include "engine/node/sprite.h"
#include "engine/particle/particle_system.h"
#include "engine/scene/scene_file.h"
#include "services/effects.h"

namespace preview {
namespace {

using engine::Color4B;
using engine::Node;
using engine::Vec2;

/// One burst as the levels make it: where, how large and turned, and for how long it emits.
struct Burst {
    std::string_view file;
    Vec2 position;
    float scale;
    float rotation;
    float emitting;  // seconds; 0 keeps the file's own duration
};

void addBurst(Node& parent, const Burst& b) {
    auto system = engine::ParticleSystem::create("Image/Particle/" + std::string(b.file));
    if (!system) return;
    system->setPosition(b.position);
    system->setScale(b.scale);
    system->setRotation(b.rotation);
    if (b.emitting > 0) system->setDuration(b.emitting);
    parent.addChild(system);
}

/// The burst `b` added to `parent` once `delay` seconds have passed.
void addBurstLater(Node& parent, const Burst& b, float delay) {
    parent.scheduleOnce([&parent, b](float) { addBurst(parent, b); }, delay,
                        "burst " + std::string(b.file));
}

void addBlock(Node& parent, Color4B colour, float x, float y, float w, float h) {
    auto block = engine::ColorLayer::create(colour, w, h);
    block->setPosition(x, y);
    parent.addChild(block);
}

/// A plain party room: striped wallpaper, a skirting board and a wooden floor.
void addRoom(Node& scene) {
    addBlock(scene, {255, 236, 214, 255}, 0, 0, 1920, 1080);
    for (int i = 0; i < 12; ++i) addBlock(scene, {255, 224, 200, 255}, 40 + i * 160, 260, 80, 820);
    addBlock(scene, {214, 150, 96, 255}, 0, 0, 1920, 260);
    addBlock(scene, {160, 98, 60, 255}, 0, 250, 1920, 28);
    addBlock(scene, {255, 250, 240, 255}, 0, 278, 1920, 10);
}

void addFigure(Node& scene, Vec2 position, float scale) {
    auto figure = engine::SceneFile::load("Node/figure.csb");
    if (!figure) return;
    figure->setPosition(position);
    figure->setScale(scale);
    scene.addChild(figure);
}

/// The game's own confetti: six bursts 0.5 s apart, the first at once (a level waits 0.5 s for
/// it; a still shows more of the rain this way).
void startRibbonRain(Node& scene) {
    static int confettiCount = 0;
    confettiCount = 0;
    effects::confettiBurst(scene, effects::kTurningConfetti, confettiCount);
    scene.schedule(
        [&scene](float) {
            effects::confettiBurst(scene, effects::kTurningConfetti, confettiCount);
        },
        effects::kConfettiInterval, effects::kConfettiKey);
}

/// A cake on a table with five lit candles, the breath puffs of a blow over them.
void addCake(Node& scene, bool blowing) {
    addBlock(scene, {250, 250, 250, 255}, 1040, 300, 480, 40);
    addBlock(scene, {244, 140, 170, 255}, 1120, 340, 320, 120);
    addBlock(scene, {255, 214, 230, 255}, 1150, 460, 260, 80);
    for (int n = 0; n < 5; ++n) {
        // A plain node holds the stick and the flame: a coloured parent would tint the flame.
        auto candle = Node::create();
        candle->setPosition(1180 + 50 * n, 540);
        scene.addChild(candle);
        addBlock(*candle, {120, 200, 255, 255}, 0, 0, 20, 84);
        addBlock(*candle, {90, 70, 60, 255}, 9, 84, 2, 6);
        addBurst(*candle, {"candle_fire.plist", {10, 82}, 0.5f, 0, 0});
    }
    if (!blowing) return;
    // A puff every 0.1 s, as each blow tick makes one.
    scene.schedule(
        [&scene](float) {
            addBurst(scene, {"1.plist", {967, 588}, 1, 0, 0});
        },
        0.1f, "blow");
}

std::shared_ptr<engine::Scene> celebration() {
    auto scene = engine::Scene::create();
    addRoom(*scene);
    addFigure(*scene, {620, 520}, 0.9f);
    startRibbonRain(*scene);
    // The salvo from the two lower corners, turned towards the middle.
    addBurst(*scene, {"fireworks_1.plist", {345, 165}, 1.5f, 12, 1.5f});
    addBurst(*scene, {"fireworks_2.plist", {1575, 165}, 1.5f, -12, 1.5f});
    // The short bursts start later, so that a picture at about 1.4 s catches all at their best.
    addBurstLater(*scene, {"packGiftBox.plist", {1240, 800}, 1, 0, 0.5f}, 1.0f);
    addBurstLater(*scene, {"starPar.plist", {1000, 380}, 1, 0, 0.5f}, 0.9f);
    return scene;
}

/// The dress-up level: the burst of each family as an item is put on, then the magic sparkle of
/// the confirmed outfit over the child.
std::shared_ptr<engine::Scene> dressup() {
    auto scene = engine::Scene::create();
    addRoom(*scene);
    addFigure(*scene, {960, 520}, 0.9f);
    addBurst(*scene, {"headwear_par.plist", {960, 800}, 1, 0, 1.0f});
    addBurst(*scene, {"hair_par.plist", {960, 700}, 1, 0, 1.0f});
    addBurst(*scene, {"cloth_par.plist", {960, 300}, 0.8f, 0, 1.0f});
    addBurstLater(*scene, {"clothes_changed.plist", {960, 500}, 1.1f, 0, 0.5f}, 0.8f);
    return scene;
}

/// The finale: hearts rising from the child, and the halo of light round the card over the
/// darkened room.
std::shared_ptr<engine::Scene> finale() {
    auto scene = engine::Scene::create();
    addRoom(*scene);
    auto figure = engine::SceneFile::load("Node/figure.csb");
    if (figure) {
        figure->setPosition(420, 520);
        figure->setScale(0.9f);
        addBurst(*figure, {"aiXin_2.plist", {180, 150}, 1.5f, 0, 3.0f});
        scene->addChild(figure);
    }
    auto shadow = engine::ColorLayer::create({0, 0, 0, 150}, 1920, 1080);
    // A veil that passes its black and its opacity on would darken the halo added to it.
    shadow->setCascadeColorEnabled(false);
    shadow->setCascadeOpacityEnabled(false);
    scene->addChild(shadow);
    addBlock(*shadow, {255, 250, 235, 255}, 1100, 300, 560, 400);
    addBurst(*shadow, {"star_halo.plist", {1380, 500}, 1.5f, 0, 3.5f});
    return scene;
}

std::shared_ptr<engine::Scene> candles() {
    auto scene = engine::Scene::create();
    addRoom(*scene);
    addFigure(*scene, {780, 520}, 0.9f);
    addCake(*scene, true);
    return scene;
}

/// Every effect file in a grid of cells, each at the scale and emission time a level gives it
/// (shrunk where a cell could not hold it).
std::shared_ptr<engine::Scene> gallery() {
    static constexpr std::array<Burst, 20> kCells{{
        {"packGiftBox.plist", {0, 0}, 1, 0, 0.5f},
        {"starPar.plist", {0, -80}, 1, 0, 0.5f},
        {"fireworks_1.plist", {0, -130}, 0.35f, 12, 1.5f},
        {"fireworks_2.plist", {0, -130}, 0.35f, -12, 1.5f},
        {"cardStar.plist", {0, 0}, 0.7f, 0, 0.4f},
        {"gift_star.plist", {0, -100}, 0.6f, 0, 0.6f},
        {"clothes_changed.plist", {0, 0}, 0.35f, 0, 0.5f},
        {"headwear_par.plist", {0, -40}, 1, 0, 1.0f},
        {"hair_par.plist", {0, 0}, 1, 0, 1.0f},
        {"cloth_par.plist", {0, -80}, 0.6f, 0, 1.0f},
        {"aiXin_2.plist", {0, -120}, 0.5f, 0, 3.0f},
        {"ai_xin.plist", {0, -120}, 0.5f, 0, 4.0f},
        {"star_halo.plist", {0, 0}, 0.4f, 0, 3.5f},
        {"doll_star.plist", {0, 0}, 0.6f, 0, 4.0f},
        {"snow.plist", {0, 110}, 0.6f, 0, 4.0f},
        {"train_star.plist", {60, -80}, 1, 0, 4.0f},
        {"feng_che.plist", {0, 0}, 0.7f, 0, 4.0f},
        {"candle_fire.plist", {0, -40}, 1.5f, 0, 0},
        {"1.plist", {-40, -60}, 1, 0, 0},
        {"candle_fire.plist", {0, -40}, 0.5f, 0, 0},
    }};
    constexpr int kColumns = 5;
    constexpr float kCellW = 1920.f / kColumns, kCellH = 270.f;
    auto scene = engine::Scene::create();
    addBlock(*scene, {96, 84, 110, 255}, 0, 0, 1920, 1080);
    for (std::size_t i = 0; i < kCells.size(); ++i) {
        const float col = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
        const Color4B shade =
            (i + i / kColumns) % 2 ? Color4B{255, 236, 214, 255} : Color4B{236, 214, 230, 255};
        const Vec2 corner{col * kCellW, 1080 - (row + 1) * kCellH};
        addBlock(*scene, shade, corner.x + 4, corner.y + 4, kCellW - 8, kCellH - 8);
        // On the scene, not in the cell: a coloured parent would tint the particles.
        Burst b = kCells[i];
        b.position = b.position + corner + Vec2{kCellW / 2, kCellH / 2};
        addBurst(*scene, b);
    }
    return scene;
}

}  // namespace

std::vector<std::string> stageNames() {
    return {"celebration", "dressup", "candles", "finale", "gallery"};
}

std::shared_ptr<engine::Scene> buildStage(const std::string& name) {
    if (name == "celebration") return celebration();
    if (name == "dressup") return dressup();
    if (name == "candles") return candles();
    if (name == "finale") return finale();
    if (name == "gallery") return gallery();
    return nullptr;
}

}  // namespace preview
