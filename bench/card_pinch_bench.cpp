// The greeting card with 20 pieces on it while two fingers pinch one: game-thread time of a
// frame (the touches handled, the scene updated) and, with the software GL of the headless
// runner, the time of drawing it. The card is reached as a child reaches it: through touches
// queued on the director, a notepaper tapped and confirmed, then 20 pieces dragged one by one
// from the drifting list onto the card, one of them tapped and pinched.
// Run: build/bin/card_pinch_bench  (the writable folder is a fresh one under /tmp)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "bench/game_folders.h"
#include "engine/director/director.h"
#include "engine/node/node.h"
#include "engine/node/node_search.h"
#include "engine/render/picture_loader.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "levels/card/card_tables.h"
#include "levels/card/give_greeting_card.h"
#include "platform/egl/headless_context.h"
#include "services/progress_keys.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec2;

constexpr int kPieces = 20;
constexpr const char* kPatternCells = "patternNode/clipper/panel/spr_";

engine::Director& director() { return *engine::Director::getInstance(); }

void frames(int n) {
    for (int i = 0; i < n; ++i) director().mainLoop();
}

void touch(engine::TouchPhase phase, int finger, Vec2 at) {
    director().getTouchDispatcher().queue(phase, finger, at);
}

void tapAt(Vec2 at) {
    touch(engine::TouchPhase::Began, 1, at);
    frames(1);
    touch(engine::TouchPhase::Ended, 1, at);
    frames(1);
}

Vec2 middleOf(const engine::Node& node) {
    const engine::Rect box = node.hitBox();
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

/// A pattern cell of the drifting list whose middle is well inside the panel now, or null.
engine::Node* reachableCell(engine::Node& level) {
    for (int n = 1; n <= card::kPatterns; ++n) {
        engine::Node* cell =
            engine::findByNameChain(level, std::string(kPatternCells) + std::to_string(n));
        if (!cell) continue;
        const Vec2 m = middleOf(*cell);
        if (m.x > 1400 && m.x < 1875 && m.y > 150 && m.y < 650) return cell;
    }
    return nullptr;
}

/// Where piece i of 20 lands: a grid of 5 by 4 over the rectangular notepaper.
Vec2 gridPoint(int i) {
    return {360.f + 200.f * static_cast<float>(i % 5), 200.f + 170.f * static_cast<float>(i / 5)};
}

/// The level in its pattern step with 20 pieces on notepaper 1; or an empty pointer and the
/// reason.
std::shared_ptr<GiveGreetingCard> cardWithPieces(std::string& why) {
    bench::useGameFolders("pinch-bench");
    engine::PictureLoader::instance().setFramesWait(true);
    auto& store = engine::KeyValueStore::getInstance();
    store.setBool(keys::item(keys::isLockNotepaper, 1), true);
    auto level = GiveGreetingCard::create();
    if (!level) {
        why = "the card level could not be built";
        return nullptr;
    }
    director().runWithScene(level);
    frames(66);  // the notepaper panel slides in
    engine::Node* notepaper = engine::findByNameChain(*level, "notepaperNode/clipper/scroll/btn_1");
    if (!notepaper) {
        why = "no notepaper button";
        return nullptr;
    }
    tapAt(notepaper->worldBoundingBox().center());
    frames(60);
    engine::Node* confirm = engine::findByNameChain(*level, "sureBtn_1");
    if (!confirm) {
        why = "no confirm button";
        return nullptr;
    }
    tapAt(confirm->worldBoundingBox().center());
    frames(186);  // the tools slide in
    if (level->currentStep() != 2) {
        why = "the card did not reach its pattern step";
        return nullptr;
    }
    for (int i = 0; i < kPieces; ++i) {
        engine::Node* cell = reachableCell(*level);
        for (int wait = 0; !cell && wait < 600; ++wait) {
            frames(1);
            cell = reachableCell(*level);
        }
        if (!cell) {
            why = "no pattern cell came within reach";
            return nullptr;
        }
        const Vec2 from = middleOf(*cell);
        const Vec2 to = gridPoint(i);
        touch(engine::TouchPhase::Began, 1, from);
        frames(1);
        for (int step = 1; step <= 8; ++step) {
            touch(engine::TouchPhase::Moved, 1,
                  from + (to - from) * (static_cast<float>(step) / 8));
            frames(1);
        }
        touch(engine::TouchPhase::Ended, 1, to);
        frames(1);
    }
    frames(120);  // the sparkles of the last pieces die out
    if (level->cardPieces().size() != kPieces) {
        why = std::to_string(level->cardPieces().size()) + " pieces landed, not 20";
        return nullptr;
    }
    return level;
}

/// Frames of a pinch of the piece in the middle of the card: the fingers' spread swings
/// between 100 and 260 design units over a second, so the piece grows and shrinks within its
/// scale range. `context`, when given, draws every frame.
void pinchFrames(benchmark::State& state, std::unique_ptr<engine::HeadlessContext> context) {
    std::string why;
    director().reset();
    auto level = cardWithPieces(why);
    if (!level) {
        state.SkipWithError(why.c_str());
        return;
    }
    // The context draws from here on; its first frame waits for any picture still being
    // decoded, as a device has them all by the time a child has placed 20 pieces.
    if (context) {
        director().setRenderer(std::move(context));
        frames(2);
    }
    const Vec2 centre = gridPoint(12);
    tapAt(centre);
    const engine::Node* pinched = level->selected().get();
    if (!pinched) {
        state.SkipWithError("the tap selected no piece");
        return;
    }
    touch(engine::TouchPhase::Began, 1, centre);
    touch(engine::TouchPhase::Began, 2, centre + Vec2{100, 0});
    frames(1);

    double updateUs = 0, drawUs = 0, longestMs = 0;
    float smallest = 10, largest = 0;
    long counted = 0;
    for (auto _ : state) {
        const double phase = 2 * 3.14159265 * static_cast<double>(counted % 60) / 60;
        const float spread = 180.f - 80.f * static_cast<float>(std::cos(phase));
        touch(engine::TouchPhase::Moved, 1, centre - Vec2{spread / 2, 0});
        touch(engine::TouchPhase::Moved, 2, centre + Vec2{spread / 2, 0});
        const auto start = Clock::now();
        director().mainLoop();
        longestMs = std::max(
            longestMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        const engine::FrameStats& frame = director().getLastFrameStats();
        updateUs += static_cast<double>(frame.updateMicros);
        drawUs += static_cast<double>(frame.drawMicros);
        smallest = std::min(smallest, pinched->getScale());
        largest = std::max(largest, pinched->getScale());
        ++counted;
    }
    touch(engine::TouchPhase::Ended, 1, centre);
    touch(engine::TouchPhase::Ended, 2, centre);
    frames(1);
    if (largest - smallest < 0.5f) {
        state.SkipWithError("the pinch did not scale the piece");
    } else {
        const double n = static_cast<double>(std::max(1L, counted));
        state.counters["updateUs"] = updateUs / n;
        state.counters["drawMs"] = drawUs / n / 1000;
        state.counters["longestFrameMs"] = longestMs;
        state.counters["drawCalls"] = director().getLastFrameStats().drawCalls;
        state.counters["pieces"] = static_cast<double>(level->cardPieces().size());
    }
    director().reset();
}

void BM_CardPinch(benchmark::State& state) { pinchFrames(state, {}); }
BENCHMARK(BM_CardPinch)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_CardPinchDrawn(benchmark::State& state) {
    auto context = engine::HeadlessContext::create({1920, 1080});
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    pinchFrames(state, std::move(context));
}
BENCHMARK(BM_CardPinchDrawn)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
