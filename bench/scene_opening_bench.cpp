// Opening each scene on the game thread, cold (no picture of it held yet) and warm (its pictures
// still held by the scene it replaces, as when a level is entered again), and the busiest
// moments of play. Every figure is game-thread time: the pictures are decoded on the loader's
// workers, which the "ready" counter waits for separately. Nothing is drawn, as in a run where
// the frames do not wait for their pictures.
// Run: build/bin/scene_opening_bench  (the writable folder is a fresh one under /tmp)

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/game_folders.h"
#include "engine/director/director.h"
#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "engine/render/frame_cache.h"
#include "engine/render/picture_loader.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "finale/game_over.h"
#include "frontend/main_interface.h"
#include "levels/card/give_greeting_card.h"
#include "levels/dressup/reloading.h"
#include "levels/gifts/give_gifts.h"
#include "levels/party/birthday_party.h"
#include "services/progress_keys.h"

namespace {

using Clock = std::chrono::steady_clock;
using Factory = std::function<std::shared_ptr<engine::Scene>()>;

/// The game's folders, with pictures arriving as in a window (a frame does not wait for them).
void useGameFolders() {
    bench::useGameFolders("opening-bench");
    engine::PictureLoader::instance().setFramesWait(false);
}

/// The finale as the gift level enters it, with gift 1 in box 1 unless a benchmark chose another.
std::shared_ptr<engine::Scene> finaleWithAGift() {
    auto& store = engine::KeyValueStore::getInstance();
    if (store.getInt(keys::giftId) < 1) store.setInt(keys::giftId, 1);
    if (store.getInt(keys::giftBoxId) < 1) store.setInt(keys::giftBoxId, 1);
    return GameOver::createSceneWithId(engine::Node::create(), true);
}

const Factory kScenes[] = {
    [] { return MainInterface::createScene(); },    [] { return Reloading::createScene(); },
    [] { return BirthdayParty::createScene(); },    [] { return GiveGifts::createScene(); },
    [] { return GiveGreetingCard::createScene(); }, finaleWithAGift,
};
const char* const kSceneNames[] = {"hub", "dressup", "party", "gifts", "card", "finale"};

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Builds the scene and runs its first frame; `warm` keeps the previous instance alive, so that
/// its pictures are still held.
void BM_SceneOpening(benchmark::State& state) {
    useGameFolders();
    const auto index = static_cast<std::size_t>(state.range(0));
    const bool warm = state.range(1) != 0;
    state.SetLabel(std::string(kSceneNames[index]) + (warm ? " warm" : " cold"));
    auto* director = engine::Director::getInstance();
    auto& loader = engine::PictureLoader::instance();
    std::shared_ptr<engine::Scene> previous = kScenes[index]();
    double readyMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) {
            previous.reset();
            director->reset();
            engine::TextureCache::instance().clear();
            engine::FrameCache::instance().clear();
        }
        state.ResumeTiming();
        auto scene = kScenes[index]();
        if (!scene) {
            state.SkipWithError("the scene could not be built");
            return;
        }
        director->runWithScene(scene);
        director->mainLoop();
        state.PauseTiming();
        const auto waitStart = Clock::now();
        loader.finishAll();
        readyMs += millisSince(waitStart);
        if (warm) previous = scene;
        state.ResumeTiming();
    }
    state.counters["picturesReadyAfterMs"] =
        benchmark::Counter(readyMs, benchmark::Counter::kAvgIterations);
    director->reset();
}
BENCHMARK(BM_SceneOpening)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

/// Game-thread time of the frames of a busy stretch: `start` puts the scene into it, then
/// `frames` frames run; the counters give the longest frame and the mean.
void busyFrames(benchmark::State& state, const Factory& make,
                const std::function<void(engine::Scene&)>& start, int frames) {
    useGameFolders();
    auto* director = engine::Director::getInstance();
    double longest = 0, total = 0;
    int counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        director->reset();
        auto scene = make();
        if (!scene) {
            state.SkipWithError("the scene could not be built");
            return;
        }
        director->runWithScene(scene);
        director->mainLoop();
        start(*scene);
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i) {
            const auto t = Clock::now();
            director->mainLoop();
            const double ms = millisSince(t);
            longest = std::max(longest, ms);
            total += ms;
            ++counted;
        }
    }
    state.counters["longestFrameMs"] = longest;
    state.counters["meanFrameUs"] = counted > 0 ? total * 1000 / counted : 0;
    director->reset();
}

void BM_PartyReward(benchmark::State& state) {
    busyFrames(
        state, [] { return BirthdayParty::createScene(); },
        [](engine::Scene& scene) {
            if (auto* party = dynamic_cast<BirthdayParty*>(&scene)) party->cakeAndReward();
        },
        600);
}
BENCHMARK(BM_PartyReward)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The gift level's opening: the rack of gifts drifts by as a carousel.
void BM_GiftCarousel(benchmark::State& state) {
    busyFrames(
        state, [] { return GiveGifts::createScene(); }, [](engine::Scene&) {}, 600);
}
BENCHMARK(BM_GiftCarousel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FinaleGiftShow(benchmark::State& state) {
    const int gift = static_cast<int>(state.range(0));
    busyFrames(
        state,
        [gift] {
            useGameFolders();
            engine::KeyValueStore::getInstance().setInt(keys::giftId, gift);
            return finaleWithAGift();
        },
        [](engine::Scene& scene) {
            for (auto& child : scene.getChildren())
                if (auto* finale = dynamic_cast<GameOver*>(child.get())) finale->seleteGifts();
        },
        600);
}
BENCHMARK(BM_FinaleGiftShow)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
