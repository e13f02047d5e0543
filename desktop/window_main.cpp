// cakeparade-window: the game in a desktop window, with sound. `cakeparade` starts it when it
// is not asked to run headless; it may also be started by itself, with the same options.

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "app/game_app.h"
#include "app/host_events.h"
#include "app/input_recording.h"
#include "desktop/program_start.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/input/touch.h"
#include "engine/render/picture_loader.h"
#include "engine/scheduler/scheduler.h"
#include "platform/null/recording_audio.h"
#include "platform/sdl/audio_sdl_engine.h"
#include "platform/sdl/sdl_window.h"

using namespace engine;

namespace {

int runWindow(const Options& o) {
    launch(o);
    auto window = SdlWindow::create("CakeParade", kWindowSize, View::getContextAttributes());
    if (!window) return 1;
    auto* director = Director::getInstance();
    auto view = std::make_shared<View>("CakeParade", window->pixelSize(), 1.f);
    director->setOpenGLView(view);
    director->setRenderer(window->makeRenderer());
    // A window draws in real time: a picture not decoded yet waits, the frame does not.
    PictureLoader::instance().setFramesWait(false);
    director->setAudioEngine(std::make_unique<RecordingAudio>(std::make_unique<SdlAudioEngine>()));
    // Everything the window hands the game is recorded, so that F10 can save a bug report the
    // runner plays again.
    InputRecording recording;
    recording.start(o.seed);
    currentGameApp()->onLaunchFinished();

    bool running = true;
    WindowEvents events;
    events.touch = [director, &recording](TouchPhase phase, int id, Vec2 p) {
        recording.touch(phase, id, p);
        director->getTouchDispatcher().queue(phase, id, p);
    };
    // As on the device: the key is handled in the next frame, after that frame's touches.
    events.backKey = [&recording] {
        recording.backKey();
        Scheduler::instance().post(&onHostBackKey);
    };
    events.compression = [&recording] {
        recording.compression();
        onHostCompressionNotice();
    };
    events.background = [&recording] {
        recording.background();
        currentGameApp()->onEnteredBackground();
    };
    events.foreground = [&recording] {
        recording.foreground();
        currentGameApp()->onWillEnterForeground();
    };
    events.report = [&recording] { recording.save(); };
    events.quit = [&running] { running = false; };

    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(director->getAnimationInterval()));
    auto next = Clock::now();
    while (running && !director->hasEnded()) {
        view->setFrameSize(window->pixelSize());
        window->pollEvents(*view, events);
        director->mainLoop();
        next += frame;
        std::this_thread::sleep_until(next);
        if (Clock::now() > next + frame * 4) next = Clock::now();  // after a stall, do not race
    }
    director->reset();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    const auto options = startProgram(argc, argv, status);
    if (!options) return status;
    if (options->headless) {
        std::cerr << "this program opens a window; the headless runner is cakeparade --headless\n";
        return 2;
    }
    return runWindow(*options);
}
