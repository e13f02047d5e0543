// cakeparade.js: the game in a web page. The page loads the saved progress from the browser's
// storage and the first resource packages, shows its start screen, and on the first tap starts the
// game as a device would (start-up hook, finished launching, splash first). Time then follows the
// browser's animation frames in fixed steps of the frame interval. The exit window's "Yes" ends the
// game and brings the start screen back; the next tap starts again from the splash.

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "app/host_events.h"
#include "app/input_recording.h"
#include "app/shown_scene.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/input/touch.h"
#include "engine/node/node.h"
#include "engine/node/node_search.h"
#include "engine/node/scene.h"
#include "engine/render/picture_loader.h"
#include "engine/storage/file_changes.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/resource_arrival.h"
#include "platform/null/recording_audio.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_packages.h"
#include "platform/web/web_page.h"
#include "platform/web/web_storage.h"

using namespace engine;

extern "C" void cp_page_show_start();

namespace {

/// After a stall (a hidden tab, a slow frame) the game catches up at most this many frames.
constexpr int kMaxCatchUpFrames = 4;

enum class State { Loading, Waiting, Playing };

struct WebGame {
    State state = State::Loading;
    std::unique_ptr<WebPage> page;
    std::shared_ptr<View> view;
    RecordingAudio* audio = nullptr;
    bool manualFrames = false;  // the page steps the frames itself (tests)
    double lastTime = 0;
    double carry = 0;              // real time not yet turned into frames, in seconds
    std::optional<unsigned> seed;  // given by the page (?seed=N) before the game starts
    // Everything the page hands the game, for `cakeparade.recording()`: a bug report the
    // runner plays again.
    InputRecording recording;
};

WebGame& game() {
    static WebGame g;
    return g;
}

void showStartScreen() {
    game().state = State::Waiting;
    cp_page_show_start();
}

void startGame() {
    WebGame& g = game();
    auto* director = Director::getInstance();
    auto recorder = std::make_unique<RecordingAudio>(std::make_unique<WebAudioEngine>());
    g.audio = recorder.get();
    director->setAudioEngine(std::move(recorder));
    startGameApp();
    currentGameApp()->onConfigureContext();
    if (!g.page) g.page = WebPage::create(View::getContextAttributes());
    if (!g.page) return;
    director->setRenderer(g.page->makeRenderer());
    // The page draws in real time: a picture not decoded yet waits, the frame does not. A page
    // whose frames are stepped by a test waits for its pictures as the runner does, so that
    // the two draw the same frames.
    PictureLoader::instance().setFramesWait(g.manualFrames);
    g.view = std::make_shared<View>("CakeParade", g.page->fitCanvas(), 1.f);
    director->setOpenGLView(g.view);
    g.recording.start(g.seed);
    currentGameApp()->onLaunchFinished();

    PageEvents events;
    events.touch = [director](TouchPhase phase, int id, Vec2 p) {
        game().recording.touch(phase, id, p);
        director->getTouchDispatcher().queue(phase, id, p);
    };
    events.backKey = [] {
        game().recording.backKey();
        onHostBackKey();
    };
    events.background = [] {
        if (game().state == State::Playing) {
            game().recording.background();
            currentGameApp()->onEnteredBackground();
        }
        syncWebStorage();
    };
    events.foreground = [] {
        if (game().state != State::Playing) return;
        game().recording.foreground();
        currentGameApp()->onWillEnterForeground();
        game().lastTime = emscripten_get_now();  // the hidden time is not played
    };
    g.page->listen(g.view, std::move(events));
    g.state = State::Playing;
    g.lastTime = emscripten_get_now();
    g.carry = 0;
}

/// The game ended through the exit window: everything stops and the start screen comes back.
void endGame() {
    WebGame& g = game();
    auto* director = Director::getInstance();
    director->getAudioEngine().stopAllEffects();
    director->getAudioEngine().stopBackgroundMusic();
    if (g.page) g.page->stopListening();
    director->reset();
    g.audio = nullptr;
    g.view.reset();
    syncWebStorage();
    showStartScreen();
}

/// One frame of the game; `draw` false for a frame that another follows at once (catching up),
/// which the screen would never show.
void runFrame(bool draw = true) {
    WebGame& g = game();
    auto* director = Director::getInstance();
    if (g.view && g.page) g.view->setFrameSize(g.page->fitCanvas());
    director->mainLoop(draw);
    if (director->hasEnded()) endGame();
}

void onAnimationFrame() {
    WebGame& g = game();
    if (g.state != State::Playing || g.manualFrames) return;
    const double now = emscripten_get_now();
    g.carry += (now - g.lastTime) / 1000.0;
    g.lastTime = now;
    const double interval = Director::getInstance()->getAnimationInterval();
    int frames = static_cast<int>(g.carry / interval);
    if (frames > kMaxCatchUpFrames) {
        frames = kMaxCatchUpFrames;
        g.carry = 0;
    } else {
        g.carry -= frames * interval;
    }
    for (int i = 0; i < frames && game().state == State::Playing; ++i) runFrame(i == frames - 1);
}

}  // namespace

// --- what the page calls ------------------------------------------------------------------

extern "C" {

/// The start screen's tap: starts the game from the splash.
EMSCRIPTEN_KEEPALIVE void cp_start() {
    if (game().state == State::Waiting) startGame();
}

/// Tests: the page advances the frames itself from now on (`count` frames per call). Only the
/// last frame of a call is drawn: the canvas shows nothing of the others, and drawing a frame
/// in software is most of what a long walk costs.
EMSCRIPTEN_KEEPALIVE void cp_step(int count) {
    WebGame& g = game();
    g.manualFrames = true;
    auto* director = Director::getInstance();
    PictureLoader::instance().setFramesWait(true);
    for (int i = 0; i < count && g.state == State::Playing; ++i) {
        director->setDrawsFrames(i + 1 == count);
        runFrame();
    }
    director->setDrawsFrames(true);
}

/// Tests of speed: the frames follow the browser's animation frames again after cp_step.
EMSCRIPTEN_KEEPALIVE void cp_run() {
    WebGame& g = game();
    g.manualFrames = false;
    g.lastTime = emscripten_get_now();
    g.carry = 0;
}

/// Seeds both random generators, as the runner's `seed N`.
EMSCRIPTEN_KEEPALIVE void cp_seed(unsigned seed) {
    seedRandom(seed);
    if (game().state != State::Playing) game().seed = seed;
}

/// The session since the game started, as a runner script that plays it again
/// (`cakeparade.recording()`); "" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* cp_recording() {
    static std::string text;
    text = game().state == State::Playing ? game().recording.script() : std::string();
    return text.c_str();
}

/// Tests: writes a boolean into the progress store, as the runner's `set KEY true|false`.
EMSCRIPTEN_KEEPALIVE void cp_store_set_bool(const char* key, int value) {
    if (key) KeyValueStore::getInstance().setBool(key, value != 0);
}

/// Tests: writes an integer into the progress store, as the runner's `set KEY N`.
EMSCRIPTEN_KEEPALIVE void cp_store_set_int(const char* key, int value) {
    if (key) KeyValueStore::getInstance().setInt(key, value);
}

/// Tests: deletes a key of the progress store, as the runner's `del KEY`.
EMSCRIPTEN_KEEPALIVE void cp_store_del(const char* key) {
    if (key) KeyValueStore::getInstance().remove(key);
}

/// The class of the running game scene, as the runner's `scene` reports it ("" before the
/// game runs).
EMSCRIPTEN_KEEPALIVE const char* cp_scene() {
    static std::string name;
    const Scene* scene = shownScene();
    name = scene ? gameSceneClass(*Director::getInstance()->getRunningScene()) : std::string();
    return name.c_str();
}

/// The node of the shown scene at a path of names (as the runner's `node PATH`), as JSON:
/// {"shown": true, "bbox": [x, y, w, h]} with its world bounding box; "null" if absent.
EMSCRIPTEN_KEEPALIVE const char* cp_node(const char* path) {
    static std::string text;
    Scene* scene = shownScene();
    Node* node = scene && path ? findByNameChain(*scene, path) : nullptr;
    if (!node) {
        text = "null";
        return text.c_str();
    }
    const Rect box = node->worldBoundingBox();
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "{\"shown\": %s, \"bbox\": [%.3f, %.3f, %.3f, %.3f]}",
                  node->isShown() ? "true" : "false", static_cast<double>(box.origin.x),
                  static_cast<double>(box.origin.y), static_cast<double>(box.size.width),
                  static_cast<double>(box.size.height));
    text = buffer;
    return text.c_str();
}

/// True while a transition runs.
EMSCRIPTEN_KEEPALIVE int cp_in_transition() {
    const Scene* running = Director::getInstance()->getRunningScene();
    return running && running->isTransition() ? 1 : 0;
}

/// Fingers the game holds down now (the mouse counts as one).
EMSCRIPTEN_KEEPALIVE int cp_fingers() {
    return static_cast<int>(Director::getInstance()->getTouchDispatcher().activeTouchCount());
}

/// True while the game's frame loop runs (false in the background: a hidden tab).
EMSCRIPTEN_KEEPALIVE int cp_animating() { return Director::getInstance()->isAnimating() ? 1 : 0; }

/// Frames run since the game started.
EMSCRIPTEN_KEEPALIVE double cp_frames() {
    return static_cast<double>(Director::getInstance()->getFrameCount());
}

/// "loading", "waiting" (the start screen) or "playing".
EMSCRIPTEN_KEEPALIVE const char* cp_state() {
    switch (game().state) {
        case State::Loading:
            return "loading";
        case State::Waiting:
            return "waiting";
        case State::Playing:
            return "playing";
    }
    return "";
}

}  // extern "C"

int main() {
    // The resources arrive in packages, one per scene, written under /res as they come.
    Files::instance().setResourceFolder("/res");
    setResourceArrival(webResourceArrival());
    Files::instance().setWritablePath(kWebWritableFolder);
    setFileChangeObserver(&syncWebStorage);
    loadWebStorage(&showStartScreen);
    emscripten_set_main_loop(&onAnimationFrame, 0, 0);
    return 0;
}
