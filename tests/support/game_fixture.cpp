/*
 * Puts the engine's singletons into a known state around each test and lets the test play the game
 * by hand. SetUp points the file layer and the key-value store at a fresh temporary folder, and
 * TearDown undoes this in an order that lets the folder be removed. Touch helpers queue an event
 * on the director's dispatcher and then step its main loop through frames(). Lookups by path start
 * from shownScene(), so tapNode() goes from findNode() through centreOf() to tap().
 */
#include "tests/support/game_fixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/node/node_search.h"
#include "engine/storage/files.h"

namespace fs = std::filesystem;

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

}  // namespace

void GameFixture::SetUp() {
    director()->reset();
    releaseFrame_ = 0;

    writableFolder_.emplace();
    writable_ = writableFolder_->slashed();
    engine::Files& files = engine::Files::instance();
    files.reset();
    files.setWritablePath(writable_);
    // Scenes built directly by a test find resources at once; a game start that appends "res"
    // is pointed at the same built folder.
    files.setResourceFolder(CAKEPARADE_RES_DIR);
    files.setSearchPaths({CAKEPARADE_RES_DIR});
    // Must follow setWritablePath(): the store reads from the writable folder in force at the time
    // of the reload.
    engine::KeyValueStore::getInstance().reload();

    director()->setAudioEngine(std::make_unique<engine::RecordingAudio>());

    // Seeded last, so random numbers drawn by the steps above cannot shift the sequence the test
    // sees.
    engine::seedRandom(kSeed);
}

void GameFixture::TearDown() {
    director()->reset();
    engine::Files::instance().reset();
    // The store forgets this folder's file before the folder goes.
    engine::KeyValueStore::getInstance().reload();
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so the folder may not exist
    // yet.
    if (writableFolder_) {
        // ADD_FAILURE marks the test as failed without returning, so the folder object is still
        // dropped below.
        if (const std::error_code ec = writableFolder_->remove())
            ADD_FAILURE() << "could not remove " << writable_ << ": " << ec.message();
        writableFolder_.reset();
    }
}

void GameFixture::runScene(std::shared_ptr<engine::Scene> scene) {
    // ASSERT_TRUE returns from this helper only; the calling test goes on unless it checks
    // HasFatalFailure().
    ASSERT_TRUE(scene) << "the scene could not be created";
    director()->runWithScene(std::move(scene));
}

void GameFixture::frames(int n) {
    for (int i = 0; i < n; ++i) director()->mainLoop();
}

void GameFixture::seconds(double s) {
    // NaN compares false with 0, so isfinite() is what keeps it, and infinity, away from lround().
    if (!std::isfinite(s) || s < 0) {
        engine::log(engine::LogPriority::Warn, "test", "seconds() needs a time of 0 or more");
        return;
    }
    // Rounded to the nearest frame: 0.5 s runs 30 frames, 0.01 s (0.6) runs one and 0.008 s (0.48)
    // runs none.
    frames(static_cast<int>(std::lround(s * 60.0)));
}

void GameFixture::queueTouch(engine::TouchPhase phase, int id, float x, float y) {
    // Queued events are handled at the start of the next frame.
    if (phase == engine::TouchPhase::Ended) releaseFrame_ = director()->getFrameCount() + 1;
    director()->getTouchDispatcher().queue(phase, id, {x, y});
}

void GameFixture::touchDown(int id, float x, float y) {
    queueTouch(engine::TouchPhase::Began, id, x, y);
    frames(1);
}

void GameFixture::touchMove(int id, float x, float y) {
    queueTouch(engine::TouchPhase::Moved, id, x, y);
    frames(1);
}

void GameFixture::touchUp(int id, float x, float y) {
    queueTouch(engine::TouchPhase::Ended, id, x, y);
    frames(1);
}

void GameFixture::touchCancel(int id, float x, float y) {
    queueTouch(engine::TouchPhase::Cancelled, id, x, y);
    frames(1);
}

void GameFixture::tap(float x, float y) {
    // Both events use finger id 1, so a finger the test holds down meanwhile needs another id.
    touchDown(1, x, y);
    touchUp(1, x, y);
}

void GameFixture::tapNode(std::string_view path) {
    // For a missing node the tap still happens, at the off-screen point, and its two frames still
    // run; the test is already marked as failed.
    const engine::Vec2 at = centreOf(path);
    tap(at.x, at.y);
}

engine::Scene* GameFixture::shownScene() const {
    engine::Scene* running = director()->getRunningScene();
    // The cast gives null for an ordinary scene and also when nothing runs. A transition without
    // an incoming scene is returned itself.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
        if (engine::Scene* in = transition->getInScene()) return in;
    }
    return running;
}

engine::Node* GameFixture::findNode(std::string_view path) const {
    engine::Scene* scene = shownScene();
    return scene ? engine::findByNameChain(*scene, path) : nullptr;
}

engine::Vec2 GameFixture::centreOf(std::string_view path) const {
    if (engine::Node* node = findNode(path)) return node->worldBoundingBox().center();
    ADD_FAILURE() << "no node " << path << " in the shown scene";
    return {-1000, -1000};
}

engine::KeyValueStore& GameFixture::store() const { return engine::KeyValueStore::getInstance(); }

engine::RecordingAudio& GameFixture::audio() {
    // Looked up every time: the director owns the recorder and a test may replace it.
    if (auto* recorder = dynamic_cast<engine::RecordingAudio*>(&director()->getAudioEngine()))
        return *recorder;
    ADD_FAILURE() << "the director no longer plays through the fixture's recorder";
    // The caller needs a reference, so the substitute is kept in a member: it outlives the call,
    // and later calls get the same one.
    if (!standIn_) standIn_ = std::make_unique<engine::RecordingAudio>();
    return *standIn_;
}

std::vector<engine::AudioCall> GameFixture::sounds() { return audio().takeCalls(); }

std::vector<std::string> GameFixture::writableFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception. Subfolders are named but not entered.
    for (const auto& entry : fs::directory_iterator(writable_, ec))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order; sorting lets a test compare against a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}
