// The headless runner's command lines under fuzzing: each input is a script played against
// the game, launched once for the whole run and kept going from input to input, as a tester's
// program keeps one runner and sends it line after line.

#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "app/game_app.h"
#include "desktop/runner.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/picture_loader.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/store_format.h"
#include "platform/null/recording_audio.h"
#include "tests/fuzz/fuzz_entry.h"
#include "tests/support/fresh_launch.h"
#include "tests/support/temp_folder.h"

namespace fuzzing {
namespace {

// A script may ask for years of frames, as a tester may; an input ends after this many, so that
// each ends in a moment.
constexpr int kFramesPerInput = 240;

/// Thrown by the host's frame when the input has had its frames: it unwinds the runner between
/// two frames, where nothing of the game is half done.
struct FramesSpent {};

// The writable folder of the whole run, removed as the program ends (the game itself is never
// torn down, so it cannot own the folder: every job of a forked run would leave one behind).
const testing_support::TempFolder& writableFolder() {
    static const testing_support::TempFolder folder{"fuzz-runner"};
    return folder;
}

struct Game {
    engine::RecordingAudio* audio = nullptr;
    int framesLeft = 0;
};

// Starts the game as the host does, on the run's writable folder as the last launch left it.
void launch(Game& g) {
    testing_support::resetForFreshLaunch();
    auto* director = engine::Director::getInstance();
    auto recorder = std::make_unique<engine::RecordingAudio>();
    g.audio = recorder.get();
    director->setAudioEngine(std::move(recorder));
    startGameApp();
    currentGameApp()->onConfigureContext();
    director->setOpenGLView(
        std::make_shared<engine::View>("CakeParade", engine::Size{1920, 1080}, 1.f));
    currentGameApp()->onLaunchFinished();
}

Game& game() {
    static Game* launched = [] {
        auto* g = new Game;
        engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
        engine::Files::instance().setResourceFolder(CAKEPARADE_RES_DIR);
        engine::Files::instance().setWritablePath(writableFolder().slashed());
        engine::seedRandom(1);
        // As the runner's --no-render: the command lines are what is under test here, and
        // decoding every picture a scene shows took two thirds of each input's time (the
        // pictures have a fuzzer of their own).
        engine::PictureLoader::instance().setDecoding(false);
        launch(*g);
        return g;
    }();
    return *launched;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int runInput(const std::uint8_t* data, std::size_t size) {
    Game& g = game();
    auto* director = engine::Director::getInstance();
    // A script chose the exit window's "Yes" earlier: the family opens the game again, so that
    // every input plays against a running game.
    if (director->hasEnded()) launch(g);

    g.framesLeft = kFramesPerInput;
    RunnerHost host;
    host.audio = g.audio;
    host.frame = [&g, director] {
        if (g.framesLeft <= 0) throw FramesSpent{};
        --g.framesLeft;
        director->mainLoop();
    };
    // A shot is checked like any other but never written: fuzzed names must not touch the disk.
    host.shot = [](const std::string&) { return false; };

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    try {
        const int status = runScript(in, out, err, host);
        require(status == 0 || status == 2, "the runner exits with 0 or 2");
    } catch (const FramesSpent&) {
    }

    // Every answer is one line of valid JSON.
    std::istringstream answers(out.str());
    for (std::string line; std::getline(answers, line);)
        require(nlohmann::json::accept(line), "every answer is one line of valid JSON");

    // The store file always loads, and says what the game holds.
    const std::string file = writableFolder().file(engine::KeyValueStore::kFileName);
    const std::string text = fileText(file);
    if (!text.empty()) {
        std::string error;
        const auto onDisk = engine::parseStore(text, &error);
        require(onDisk.has_value(), "the store file always loads");
        engine::StoreEntries memory;
        for (auto& [key, value] : engine::KeyValueStore::getInstance().entries())
            memory.emplace(key, value);
        require(*onDisk == memory, "the store file equals the store in memory");
    }
    return 0;
}

}  // namespace fuzzing
