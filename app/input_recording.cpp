/*
 * Turns a session into text for the runner. start copies the seed and the store's entries, the
 * event methods file lines through add under the director's frame count, and script joins them,
 * writing the gaps between counts as "frames" lines. start has to come before the first event,
 * since it empties the list. save leaves the recording as it is, so the session can go on and be
 * saved again.
 */
#include "app/input_recording.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/storage/durable_file.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"

using namespace engine;

namespace {

constexpr const char* kTag = "recording";

// Nine significant digits give back the same float when the runner reads the number.
std::string exact(float v) {
    // The longest text, such as -1.17549435e-38, takes 15 characters and the ending zero, so 32
    // bytes never cut a number short.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

}  // namespace

void InputRecording::start(std::optional<unsigned> seed) {
    seed_ = seed;
    storeLines_.clear();
    events_.clear();
    for (const auto& [key, value] : KeyValueStore::getInstance().entries()) {
        // An entry that is not a bool has to hold an int32, because std::get throws for any other
        // type.
        const bool* b = std::get_if<bool>(&value);
        storeLines_.push_back(
            "set " + key + " " +
            (b ? (*b ? "true" : "false") : std::to_string(std::get<std::int32_t>(value))));
    }
}

void InputRecording::touch(TouchPhase phase, int id, Vec2 designPoint) {
    add(std::string(phaseCommand(phase)) + " " + std::to_string(id) + " " + exact(designPoint.x) +
        " " + exact(designPoint.y));
}

void InputRecording::add(std::string line) {
    events_.emplace_back(Director::getInstance()->getFrameCount(), std::move(line));
}

std::string InputRecording::script() const {
    std::string out =
        "# A recorded session, from the launch to the frame the recording was saved in.\n"
        "# Play it again from an empty writable folder:\n"
        "#   cakeparade --headless --writable DIR --script " +
        std::string(kScriptName) + "\n";
    // The seed the launch was given, before anything random is drawn.
    if (seed_) out += "seed " + std::to_string(*seed_) + "\n";
    // Before the first frame, as the launch found them.
    for (const std::string& line : storeLines_) out += line + "\n";
    // Frame up to which the script has advanced. Events at frames 3, 3 and 5, saved at frame 9,
    // give "frames 3", two events, "frames 2", one event, "frames 4".
    std::uint64_t at = 0;
    for (const auto& [frame, line] : events_) {
        if (frame > at) out += "frames " + std::to_string(frame - at) + "\n";
        at = std::max(at, frame);
        out += line + "\n";
    }
    const std::uint64_t now = Director::getInstance()->getFrameCount();
    if (now > at) out += "frames " + std::to_string(now - at) + "\n";
    return out;
}

bool InputRecording::save() const {
    const std::string folder = Files::instance().getWritablePath();
    std::string reason;
    // The script goes first, so it is already on disk if the picture then fails and save returns
    // false.
    if (!writeFileDurably(folder + kScriptName, script(), &reason)) {
        log(LogPriority::Error, kTag, "the recording was not saved: " + reason);
        return false;
    }
    auto* director = Director::getInstance();
    auto picture = director->renderScene(director->getVisibleSize());
    if (!picture || !picture->savePng(folder + kPictureName)) {
        log(LogPriority::Error, kTag, "the recording's picture was not saved");
        return false;
    }
    log(LogPriority::Info, kTag, "the session so far is in " + folder + kScriptName);
    return true;
}
