// cakeparade: the game in a desktop window, or headless from a script.

#include <charconv>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/game_app.h"
#include "app/host_events.h"
#include "app/input_recording.h"
#include "desktop/runner.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/input/touch.h"
#include "engine/render/picture_loader.h"
#include "engine/scheduler/scheduler.h"
#include "engine/storage/files.h"
#include "platform/egl/headless_context.h"
#include "platform/null/recording_audio.h"
#include "platform/sdl/audio_sdl_engine.h"
#include "platform/sdl/sdl_window.h"

using namespace engine;

namespace {

constexpr Size kWindowSize{1920, 1080};

struct Options {
    bool headless = false;
    bool render = true;
    bool drawFrames = true;  // off with --shots-only
    bool liveLoading = false;
    bool help = false;
    std::optional<unsigned> seed;
    std::string res, writable, script = "-";
};

std::optional<unsigned> parseSeed(const std::string& text) {
    unsigned long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v > UINT_MAX) return std::nullopt;
    return static_cast<unsigned>(v);
}

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-render") {
            o.render = false;
        } else if (a == "--shots-only") {
            o.drawFrames = false;
        } else if (a == "--live-loading") {
            o.liveLoading = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "-") {
            o.script = a;  // standard input
        } else if (a == "--res" || a == "--writable" || a == "--script" || a == "--seed") {
            const auto v = value();
            if (!v) {
                std::cerr << a << " needs a value\n";
                return std::nullopt;
            }
            if (a == "--res") o.res = *v;
            if (a == "--writable") o.writable = *v;
            if (a == "--script") o.script = *v;
            if (a == "--seed") {
                o.seed = parseSeed(*v);
                if (!o.seed) {
                    std::cerr << "--seed takes a whole number from 0 to " << UINT_MAX << ", not '"
                              << *v << "'\n";
                    return std::nullopt;
                }
            }
        } else {
            std::cerr << "unknown option " << a << " (try --help)\n";
            return std::nullopt;
        }
    }
    return o;
}

/// The application object as the host would start it: the hook, the context, the launch.
void launch(const Options& o) {
    if (!o.res.empty()) Files::instance().setResourceFolder(o.res);
    if (!o.writable.empty()) Files::instance().setWritablePath(o.writable);
    if (o.seed) seedRandom(*o.seed);
    startGameApp();
    currentGameApp()->onConfigureContext();
}

int runHeadless(const Options& o) {
    auto* director = Director::getInstance();
    auto recorder = std::make_unique<RecordingAudio>();
    RecordingAudio* audio = recorder.get();
    director->setAudioEngine(std::move(recorder));
    // Without drawing, no picture is ever decoded: their sizes come from the files' headers.
    PictureLoader::instance().setDecoding(o.render);
    PictureLoader::instance().setFramesWait(!o.liveLoading);
    launch(o);
    if (o.render) {
        if (auto context = HeadlessContext::create(kWindowSize))
            director->setRenderer(std::move(context));
        // Nobody sees a headless frame; with --shots-only only the pictures asked for are drawn.
        director->setDrawsFrames(o.drawFrames);
    }
    director->setOpenGLView(std::make_shared<View>("CakeParade", kWindowSize, 1.f));
    currentGameApp()->onLaunchFinished();

    RunnerHost host;
    host.audio = audio;
    host.frame = [director] { director->mainLoop(); };
    host.shot = [director](const std::string& file) {
        auto image = director->renderScene(kWindowSize);
        return image && image->savePng(file);
    };
    int status = 0;
    if (o.script == "-") {
        status = runScript(std::cin, std::cout, std::cerr, host);
    } else {
        std::ifstream in(o.script);
        if (!in) {
            std::cerr << "cannot read " << o.script << "\n";
            return 2;
        }
        status = runScript(in, std::cout, std::cerr, host);
    }
    director->reset();
    return status;
}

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

/// Big buffers (a decoded picture, a file read whole) go straight back to the system when
/// freed. glibc otherwise raises its threshold after the first such free and serves later ones
/// from the heap, which a scene change then leaves fragmented and resident: tens of megabytes.
static void returnBigBuffersToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

int main(int argc, char** argv) {
    returnBigBuffersToTheSystem();
    const auto options = parse(argc, argv);
    if (!options) return 2;
    if (options->help) {
        std::cout << runnerHelp();
        return 0;
    }
    return options->headless ? runHeadless(*options) : runWindow(*options);
}
