// cakeparade: the game headless from a script, or in a desktop window. The window and its sound
// live in a program of their own (cakeparade-window, beside this one), started in this one's
// place: SDL and FFmpeg, with the hundred and more libraries they load, would otherwise make up
// most of the headless runner's start.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "app/game_app.h"
#include "desktop/program_start.h"
#include "desktop/runner.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/picture_loader.h"
#include "platform/egl/headless_context.h"
#include "platform/null/recording_audio.h"

using namespace engine;

namespace {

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

/// Replaces this program by the window program beside it, with the same arguments; returns
/// only when that fails, with the exit status.
int startWindowProgram(char** argv) {
    std::error_code ec;
    std::filesystem::path window = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) window = argv[0];
    window.replace_filename("cakeparade-window");
    ::execv(window.c_str(), argv);
    std::cerr << "cannot start the window program " << window.string() << ": "
              << std::strerror(errno) << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    const auto options = startProgram(argc, argv, status);
    if (!options) return status;
    return options->headless ? runHeadless(*options) : startWindowProgram(argv);
}
