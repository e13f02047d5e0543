/*
 * Dresses a figure node and keeps it blinking. Item numbers read from the store pick a texture and
 * a position for named child sprites, the garment being split over a front and an optional back
 * layer. Blinking is a chain: each round plays the timeline on the figure and schedules the next
 * round on the scene, so stopping the scene's actions ends it.
 */
#include "services/figure.h"

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/node/sprite.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/timeline.h"
#include "engine/storage/key_value_store.h"
#include "services/numbered.h"
#include "services/progress_keys.h"

using namespace engine;

namespace {

// Only these garments load a "b_" picture; a new garment with a back layer must be added here.
constexpr bool hasBackLayer(int n) { return n == 1 || n == 2 || n == 4 || n == 6 || n == 8; }

Ref<Sprite> spriteChild(Node& figure, const char* name) { return figure.find<Sprite>(name); }

}  // namespace

void applyDressPart(Node& figure, DressFamily family, int n) {
    // Tested before the position tables are read, because their at() would answer 9 with the
    // position of item 1.
    if (n < 1 || n > FigurePositions::kItems) {
        log(LogPriority::Warn, "figure", "dress item " + std::to_string(n) + " does not exist");
        return;
    }
    switch (family) {
        case DressFamily::headwear:
            if (Sprite* s = spriteChild(figure, "headwear").get()) {
                s->setTexture(numbered("Image/Reload/1/headwear_", n, ".png"));
                s->setPosition(FigurePositions::headwear.at(n));
            }
            break;
        case DressFamily::hair:
            if (Sprite* s = spriteChild(figure, "hair").get()) {
                s->setTexture(numbered("Image/Reload/2/hair_", n, ".png"));
                s->setPosition(FigurePositions::hair.at(n));
            }
            break;
        case DressFamily::cloth: {
            Sprite* front = spriteChild(figure, "cloth").get();
            // Some figures have no back layer for the garment.
            Sprite* back = figure.findOptional<Sprite>("cloth_shadow").get();
            if (front) front->setTexture(numbered("Image/Reload/3/a_", n, ".png"));
            if (back) {
                // Hidden first, so that the back layer of the previous garment does not linger:
                // changing from 4 to 3 leaves "a_3" alone.
                back->setVisible(false);
                if (hasBackLayer(n)) {
                    back->setVisible(true);
                    back->setTexture(numbered("Image/Reload/3/b_", n, ".png"));
                }
            }
            // Set on every change, so that leaving garment 5 brings the front back to 0, 0.
            if (front) front->setPosition(n == 5 ? Vec2{-7, -165} : Vec2{0, 0});
            break;
        }
    }
}

void applyWornDress(Node& figure) {
    auto& store = KeyValueStore::getInstance();
    applyDressPart(figure, DressFamily::headwear, store.getInt(keys::currentHeadwearId));
    applyDressPart(figure, DressFamily::hair, store.getInt(keys::currentHairId));
    applyDressPart(figure, DressFamily::cloth, store.getInt(keys::currentClothId));
}

void figureNictation(Node& scene, const Ref<Node>& figure) {
    // Without a figure or its blink there is nothing to play; ending the cycle here keeps a
    // damaged scene file to one log line instead of one every few seconds.
    if (!figure) {
        log(LogPriority::Warn, "figure", "no figure to blink; the blink cycle ends");
        return;
    }
    auto blink = SceneFile::loadTimeline("Node/figure.csb");  // logs why when it fails
    if (!blink) return;
    figure->runAction(blink);
    blink->gotoFrameAndPlay(0, false);
    // The wait runs beside the blink, not after it: with 3 drawn, blinks start about 3 seconds
    // apart. Each outside call starts its own chain, so one call per figure is enough.
    const int wait = randomInt(3, 4);
    Node* s = &scene;  // the waiting sequence belongs to the scene, so it ends with it
    scene.runAction(
        Sequence::create({Delay::create(static_cast<float>(wait)),
                          CallBack::create([s, figure] { figureNictation(*s, figure); })}));
}
