/*
 * Plays a text script against the game and answers in lines of JSON. runScript() splits a line
 * into words and hands it to Runner::execute(), which picks the action by the first word. Touches
 * are queued at the director's dispatcher and time passes through host.frame, so tap, drag and
 * pinch alternate the two, while down, move, up and cancel leave the frames to the script. Answers
 * go to the output stream, and failed lookups or shots are noted on the error stream without
 * stopping. A malformed line throws ScriptError, which ends the script with status 2.
 */
#include "desktop/runner.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/host_events.h"
#include "desktop/json_text.h"
#include "desktop/node_json.h"
#include "desktop/shot_target.h"
#include "desktop/stats_json.h"
#include "engine/base/random.h"
#include "engine/director/application.h"
#include "engine/director/director.h"
#include "engine/input/touch.h"
#include "engine/node/node_search.h"
#include "engine/node/scene.h"
#include "engine/scheduler/scheduler.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "platform/null/recording_audio.h"

using namespace engine;
using nlohmann::json;

namespace {

/// Finger ids of the two-finger gesture, chosen above any id a script is likely to use.
constexpr int kPinchFirst = 1001, kPinchSecond = 1002;

// Thrown for a malformed line and caught in runScript(), which adds the line number. It does not
// derive from std::exception, so a handler for that type would miss it.
struct ScriptError {
    std::string message;
};

// One script line split at white space. Arguments count from 0 after the command: in "tap 10 20",
// word(0) is "10". command() needs a line that is not empty, which runScript() checks first.
class Line {
public:
    explicit Line(const std::string& text) {
        std::istringstream in(text);
        for (std::string w; in >> w;) words_.push_back(w);
    }
    [[nodiscard]] bool empty() const { return words_.empty(); }
    [[nodiscard]] const std::string& command() const { return words_.front(); }
    // The command itself is one of the words, hence n + 1. Call this before reading fixed
    // arguments: word() on a missing one throws std::out_of_range, which runScript() does not
    // catch.
    void expectArgs(std::size_t n) const {
        if (words_.size() != n + 1)
            throw ScriptError{command() + " takes " + std::to_string(n) + " argument(s)"};
    }
    [[nodiscard]] const std::string& word(std::size_t i) const { return words_.at(i + 1); }
    [[nodiscard]] double number(std::size_t i) const {
        const std::string& w = word(i);
        double v = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // from_chars accepts "inf" and "nan", so finiteness is tested separately. The end test
        // refuses trailing characters, as in "10px".
        if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
            throw ScriptError{"'" + w + "' is not a number"};
        return v;
    }
    [[nodiscard]] long long integer(std::size_t i) const {
        const std::string& w = word(i);
        long long v = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // "1.5" stops at the dot and fails the end test; a value too large for long long comes
        // back as an error code.
        if (ec != std::errc() || end != w.data() + w.size())
            throw ScriptError{"'" + w + "' is not an integer"};
        return v;
    }
    /// An integer that must lie within [lo, hi]; a value outside is a malformed line, never
    /// silently wrapped.
    [[nodiscard]] long long integerIn(std::size_t i, long long lo, long long hi) const {
        const long long v = integer(i);
        if (v < lo || v > hi)
            throw ScriptError{"'" + word(i) + "' is out of range (" + std::to_string(lo) + " to " +
                              std::to_string(hi) + ")"};
        return v;
    }
    /// Everything after the command, for paths that may contain spaces.
    [[nodiscard]] std::string rest() const {
        // The words are joined again with single spaces, so a run of spaces inside a path shrinks
        // to one.
        std::string r;
        for (std::size_t i = 1; i < words_.size(); ++i) r += (i > 1 ? " " : "") + words_[i];
        return r;
    }

private:
    std::vector<std::string> words_;
};

// Carries out commands for one script. It holds references to the streams and the host, which must
// outlive it; the constructor copies none of them.
class Runner {
public:
    Runner(std::ostream& out, std::ostream& err, const RunnerHost& host)
        : out_(out), err_(err), host_(host) {}

    /// Runs one command; false for quit.
    bool execute(const Line& line);

private:
    void frames(long long n) {
        for (long long i = 0; i < n; ++i) host_.frame();
    }
    /// Every answer goes out through here, so no bytes in it can make the line invalid JSON.
    void print(const json& j) { out_ << printableLine(j) << std::endl; }
    TouchDispatcher& touches() { return Director::getInstance()->getTouchDispatcher(); }
    void touch(TouchPhase phase, const Line& line) {
        line.expectArgs(3);
        // Only queues the event and runs no frame, so a script can put several fingers into the
        // same frame. The id is checked against the range of int before the cast, which would
        // otherwise change a larger value.
        touches().queue(phase, static_cast<int>(line.integerIn(0, INT_MIN, INT_MAX)),
                        {static_cast<float>(line.number(1)), static_cast<float>(line.number(2))});
    }
    // Press and release are queued in separate frames, so the game gets a frame with the finger
    // down. Finger 1 is also the one drag uses; a script holding its own finger 1 down would share
    // the id.
    void tap(Vec2 p) {
        touches().queue(TouchPhase::Began, 1, p);
        frames(1);
        touches().queue(TouchPhase::Ended, 1, p);
        frames(1);
    }
    /// During a transition paths are looked up in the incoming scene, as the tests do.
    Node* find(const std::string& path) {
        Scene* scene = shownScene();
        return scene ? findByNameChain(*scene, path) : nullptr;
    }
    void drag(const Line& line);
    void pinch(const Line& line);
    void set(const Line& line);
    void printScene();
    void printStore();
    void printSounds();
    void printFiles();

    std::ostream& out_;
    std::ostream& err_;
    const RunnerHost& host_;
};

/// Longest duration a line may ask for; beyond it llround has no defined result.
constexpr double kMaxFrames = 1e15;

/// The frames of the duration in seconds given as argument `i`; a negative one is none.
long long framesFor(const Line& line, std::size_t i) {
    // Durations count 60 frames to the second, whatever the real speed: 0.5 gives 30, and 0.02
    // gives 1.2, rounded to 1.
    const double frames = line.number(i) * 60.0;
    if (frames > kMaxFrames) throw ScriptError{"'" + line.word(i) + "' seconds is out of range"};
    return std::max(0LL, std::llround(frames));
}

// The arguments are all read before the first touch is queued, so a malformed line cannot leave a
// finger down. The press and the release take a frame each on top of the moves: a drag of 0.5 s
// runs 1 + 30 + 1 = 32 frames.
void Runner::drag(const Line& line) {
    line.expectArgs(5);
    const Vec2 from{static_cast<float>(line.number(0)), static_cast<float>(line.number(1))};
    const Vec2 to{static_cast<float>(line.number(2)), static_cast<float>(line.number(3))};
    // At least one step, so a duration of 0 still sends a move to the target and the division
    // below is never by zero.
    const long long steps = std::max(1LL, framesFor(line, 4));
    touches().queue(TouchPhase::Began, 1, from);
    frames(1);
    for (long long i = 1; i <= steps; ++i) {
        // Counting from 1 makes the last step land on t = 1. With three steps from x = 0 to x =
        // 300 the moves go to 100, 200 and 300.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touches().queue(TouchPhase::Moved, 1, from + (to - from) * t);
        frames(1);
    }
    touches().queue(TouchPhase::Ended, 1, to);
    frames(1);
}

// pinch X Y D1 D2 S: two fingers on a horizontal line centred on (X, Y), D1 apart, move to D2
// apart over S seconds and lift.
void Runner::pinch(const Line& line) {
    line.expectArgs(5);
    const Vec2 c{static_cast<float>(line.number(0)), static_cast<float>(line.number(1))};
    const auto d1 = static_cast<float>(line.number(2));
    const auto d2 = static_cast<float>(line.number(3));
    const long long steps = std::max(1LL, framesFor(line, 4));
    // The side is -1 for the left finger and 1 for the right: with X = 500 and a distance of 200
    // they stand at 400 and 600.
    auto at = [&](float d, int side) { return Vec2{c.x + side * d / 2, c.y}; };
    touches().queue(TouchPhase::Began, kPinchFirst, at(d1, -1));
    // Both fingers are queued before the frame runs, so they go down together; the moves and the
    // lifts below are paired in the same way.
    touches().queue(TouchPhase::Began, kPinchSecond, at(d1, 1));
    frames(1);
    for (long long i = 1; i <= steps; ++i) {
        // The distance changes evenly and ends at d2: from 100 to 200 in four steps it is 125,
        // 150, 175, 200.
        const float d = d1 + (d2 - d1) * static_cast<float>(i) / static_cast<float>(steps);
        touches().queue(TouchPhase::Moved, kPinchFirst, at(d, -1));
        touches().queue(TouchPhase::Moved, kPinchSecond, at(d, 1));
        frames(1);
    }
    touches().queue(TouchPhase::Ended, kPinchFirst, at(d2, -1));
    touches().queue(TouchPhase::Ended, kPinchSecond, at(d2, 1));
    frames(1);
}

// The spelling of the value picks the stored type: "true" and "false" are stored as bool, and
// anything else must be an integer. So "set k 1" stores the number 1, not true.
void Runner::set(const Line& line) {
    line.expectArgs(2);
    auto& store = KeyValueStore::getInstance();
    const std::string& value = line.word(1);
    if (value == "true" || value == "false") {
        store.setBool(line.word(0), value == "true");
        return;
    }
    const long long v = line.integer(1);
    // Tested before the cast below, which would otherwise store a different number.
    if (v < INT32_MIN || v > INT32_MAX) throw ScriptError{"'" + value + "' is outside 32 bits"};
    store.setInt(line.word(0), static_cast<std::int32_t>(v));
}

// Asks the director for the running scene, while find() goes through shownScene(). With no scene
// the answer holds null and a transition of false.
void Runner::printScene() {
    Scene* scene = Director::getInstance()->getRunningScene();
    print({{"scene", scene ? json(gameSceneClass(*scene)) : json(nullptr)},
           {"transition", scene && scene->isTransition()}});
}

void Runner::printStore() {
    json entries = json::object();
    for (const auto& [key, value] : KeyValueStore::getInstance().entries()) {
        // get_if yields null unless the entry holds a bool. The other branch expects a 32-bit
        // integer, and std::get throws on another type, so a new value type in the store needs its
        // own branch here.
        if (const bool* b = std::get_if<bool>(&value)) {
            entries[key] = *b;
        } else {
            entries[key] = std::get<std::int32_t>(value);
        }
    }
    print({{"store", entries}});
}

void Runner::printSounds() {
    json list = json::array();
    // A host without a recorder still gets an answer, with an empty list.
    if (host_.audio) {
        for (const AudioCall& c : host_.audio->takeCalls()) {
            json j = {{"op", c.op}};
            if (!c.path.empty()) j["path"] = c.path;
            // Fields are written only for the operations listed here, so an operation with another
            // name shows just "op" and, if set, its path.
            if (c.op == "effect" || c.op == "voice") {
                j["loop"] = c.loop;
                j["pitch"] = c.pitch;
                j["pan"] = c.pan;
                j["gain"] = c.gain;
            }
            if (c.op == "music") j["loop"] = c.loop;
            if (c.op == "volume") j["volume"] = c.volume;
            list.push_back(std::move(j));
        }
    }
    print({{"sounds", list}});
}

void Runner::printFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(Files::instance().getWritablePath(), ec)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting keeps the answer the same from run to run.
    std::sort(names.begin(), names.end());
    print({{"files", names}});
}

// Returns false for quit and true for other commands that went through. A wrong argument count, a
// bad value or an unknown command throws, while a missing node or a failed shot is reported and
// the script goes on.
bool Runner::execute(const Line& line) {
    const std::string& cmd = line.command();
    if (cmd == "wait") {
        line.expectArgs(1);
        frames(framesFor(line, 0));
    } else if (cmd == "frames") {
        line.expectArgs(1);
        // A negative count runs no frames, as a negative duration does for wait.
        frames(std::max(0LL, line.integer(0)));
    } else if (cmd == "down") {
        touch(TouchPhase::Began, line);
    } else if (cmd == "move") {
        touch(TouchPhase::Moved, line);
    } else if (cmd == "up") {
        touch(TouchPhase::Ended, line);
    } else if (cmd == "cancel") {
        touch(TouchPhase::Cancelled, line);
    } else if (cmd == "tap") {
        line.expectArgs(2);
        tap({static_cast<float>(line.number(0)), static_cast<float>(line.number(1))});
    } else if (cmd == "tapnode") {
        if (line.rest().empty()) throw ScriptError{"tapnode takes a node path"};
        if (Node* node = find(line.rest())) {
            // The centre is worked out once and passed by value, so the release goes to the same
            // point even if the node moves or is destroyed in the frame after the press.
            tap(node->worldBoundingBox().center());
        } else {
            err_ << "tapnode: no node " << line.rest() << " in the running scene\n";
        }
    } else if (cmd == "drag") {
        drag(line);
    } else if (cmd == "pinch") {
        pinch(line);
    } else if (cmd == "back") {
        line.expectArgs(0);
        // Posted as the host posts its back key: handled at the next frame, after its touches.
        Scheduler::instance().post(&onHostBackKey);
    } else if (cmd == "background" || cmd == "foreground") {
        line.expectArgs(0);
        // Without an application object the command is accepted and does nothing.
        if (Application* app = Application::getInstance()) {
            if (cmd == "background") {
                app->onEnteredBackground();
            } else {
                app->onWillEnterForeground();
            }
        }
    } else if (cmd == "compress") {
        line.expectArgs(0);
        onHostCompressionNotice();
    } else if (cmd == "seed") {
        line.expectArgs(1);
        // The same range as the --seed option, checked before the cast.
        seedRandom(static_cast<unsigned>(line.integerIn(0, 0, UINT_MAX)));
    } else if (cmd == "set") {
        set(line);
    } else if (cmd == "del") {
        line.expectArgs(1);
        KeyValueStore::getInstance().remove(line.word(0));
    } else if (cmd == "scene") {
        line.expectArgs(0);
        printScene();
    } else if (cmd == "store") {
        line.expectArgs(0);
        printStore();
    } else if (cmd == "node") {
        if (line.rest().empty()) throw ScriptError{"node takes a node path"};
        Node* node = find(line.rest());
        // A path that finds nothing is answered with null on the output, so a script can test for
        // absence; tapnode writes a note to the error stream instead.
        print({{"node", node ? describeNode(*node) : json(nullptr)}});
    } else if (cmd == "tree") {
        line.expectArgs(0);
        Scene* scene = Director::getInstance()->getRunningScene();
        print({{"tree", scene ? describeTree(*scene) : json(nullptr)}});
    } else if (cmd == "sounds") {
        line.expectArgs(0);
        printSounds();
    } else if (cmd == "files") {
        line.expectArgs(0);
        printFiles();
    } else if (cmd == "stats") {
        line.expectArgs(0);
        print({{"stats", describeFrameStats()}});
    } else if (cmd == "shot") {
        if (line.rest().empty()) throw ScriptError{"shot takes a file name"};
        // The order matters: a host may leave shot unset, and the target is checked before the
        // host is asked to draw and write to it.
        if (!host_.shot) {
            err_ << "shot: rendering is off, " << line.rest() << " not written\n";
        } else if (const auto problem = shotTargetProblem(line.rest())) {
            err_ << "shot: " << *problem << ", not a regular file or a new path; " << line.rest()
                 << " not written\n";
        } else if (!host_.shot(line.rest())) {
            err_ << "shot: could not write " << line.rest() << "\n";
        }
    } else if (cmd == "quit") {
        line.expectArgs(0);
        return false;
    } else {
        throw ScriptError{"unknown command '" + cmd + "'"};
    }
    return true;
}

}  // namespace

// Returns 0 at the end of the input, on quit or once the director has ended, and 2 at the first
// malformed line. Commands before that line have already taken effect, and later ones are not
// read.
int runScript(std::istream& in, std::ostream& out, std::ostream& err, const RunnerHost& host) {
    Runner runner(out, err, host);
    std::string text;
    // Blank lines and comment lines are counted too, so the number in an error message matches the
    // script file.
    for (int number = 1; std::getline(in, text); ++number) {
        // A "#" cuts the line wherever it stands, also inside a path: "shot a#1.png" becomes "shot
        // a".
        if (const std::size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        const Line line(text);
        if (line.empty()) continue;
        try {
            if (!runner.execute(line)) return 0;
            // Tested between commands, so a long wait runs its full number of frames even if the
            // game ends partway through.
            if (Director::getInstance()->hasEnded()) return 0;
        } catch (const ScriptError& e) {
            err << "line " << number << ": " << e.message << "\n";
            return 2;
        }
    }
    return 0;
}
