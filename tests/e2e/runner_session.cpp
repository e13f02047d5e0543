/*
 * Starts the headless game as a child process and talks to it over its standard streams, with a
 * whole script at once through runScript or command by command through Session. Both take their
 * arguments from headlessArgs, their environment from environmentFor and their time limit from
 * kHangGuard, and both hand output lines to parseObject. Trouble is recorded as a non-fatal test
 * failure and a null, -1 or partly filled result comes back, so callers must still check what they
 * got. In a session, finish comes last because it ends the input.
 */
#include "tests/e2e/runner_session.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace e2e {

namespace fs = std::filesystem;

std::string programPath() { return CAKEPARADE_PROGRAM; }

std::string builtResources() { return CAKEPARADE_RES_DIR; }

std::string missingBuiltResources(std::initializer_list<const char*> paths) {
    std::string missing;
    for (const char* p : paths) {
        // Only a regular file counts as present; a folder of that name is listed as missing.
        if (fs::is_regular_file(fs::path(builtResources()) / p)) continue;
        // The separator goes in front of each entry but the first: gaps "a.csb" and "b.csb" give
        // "a.csb, b.csb".
        missing += (missing.empty() ? "" : ", ") + std::string(p);
    }
    return missing;
}

std::vector<std::string> headlessArgs(const RunOptions& o, const std::string& writable) {
    std::vector<std::string> args = {programPath(), "--headless", "--res",
                                     o.res,         "--writable", writable};
    if (!o.render) args.emplace_back("--no-render");
    args.insert(args.end(), o.extraArgs.begin(), o.extraArgs.end());
    // The "-" makes standard input the script, and it stays last, behind the caller's extra
    // arguments.
    args.emplace_back("-");
    return args;
}

namespace {

/// The JSON object of one output line; a failure naming the line otherwise.
nlohmann::json parseObject(const std::string& line) {
    // The false turns exceptions off: malformed text gives a discarded value to test for instead
    // of ending the test with a throw.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        ADD_FAILURE() << "standard output holds a line that is not a JSON object: " << line;
        return nullptr;
    }
    return j;
}

// Drawn runs start Mesa's software renderer, whose threads the leak checker's tracer cannot stop
// at exit under the sanitizer (it crashes, and the run ends with status 1), so the leak check is
// off for them; runs without drawing, and every test in the process, keep it.
std::map<std::string, std::string> environmentFor(const RunOptions& options) {
    if (!options.render) return {};
    const char* old = std::getenv("ASAN_OPTIONS");
    // The sanitizer lets a later option win, so ours goes behind those already set: "verbosity=1"
    // becomes "verbosity=1:detect_leaks=0".
    return {{"ASAN_OPTIONS",
             (old && *old ? std::string(old) + ":" : std::string()) + "detect_leaks=0"}};
}

}  // namespace

RunResult runScript(const std::string& script, const RunOptions& options) {
    // Declared before the child and so destroyed after it: the folder outlasts the process object
    // that uses it.
    const testing_support::TempFolder own{"e2e"};
    const std::string writable = options.writable.empty() ? own.path().string() : options.writable;
    RunResult result;
    auto child = ChildProcess::start(headlessArgs(options, writable), environmentFor(options));
    if (!child) {
        ADD_FAILURE() << "cannot start " << programPath();
        return result;
    }
    child->write(script);
    const auto status = child->finish(kHangGuard);
    // Taken before the status is looked at, so that a run that hung can still show its standard
    // error.
    result.err = child->errors();
    if (!status) {
        ADD_FAILURE() << "the run did not end; standard error:\n" << result.err;
        return result;
    }
    result.status = *status;
    std::istringstream out(child->output());
    // A line that does not parse stays in the list as null, so indexes keep matching the printed
    // lines.
    for (std::string line; std::getline(out, line);) result.lines.push_back(parseObject(line));
    return result;
}

std::vector<nlohmann::json> valuesOf(const RunResult& run, const std::string& key) {
    std::vector<nlohmann::json> values;
    for (const auto& line : run.lines)
        if (line.is_object() && line.contains(key)) values.push_back(line[key]);
    return values;
}

// The initializer reads writable_, which works because the class declares it ahead of child_.
Session::Session(const RunOptions& options)
    : child_(ChildProcess::start(
          headlessArgs(options,
                       options.writable.empty() ? writable_.path().string() : options.writable),
          environmentFor(options))) {
    if (!child_) ADD_FAILURE() << "cannot start " << programPath();
}

nlohmann::json Session::ask(const std::string& command) {
    if (!child_ || !child_->writeLine(command)) {
        ADD_FAILURE() << "the runner no longer takes commands (at '" << command << "')";
        return nullptr;
    }
    const auto line = child_->readLine(kHangGuard);
    if (!line) {
        ADD_FAILURE() << "no answer to '" << command << "'; standard error:\n" << errors();
        return nullptr;
    }
    return parseObject(*line);
}

// Nothing is read here, so a printing command belongs in ask; its unread line would otherwise
// upset a later ask or finish.
void Session::send(const std::string& command) {
    if (!child_ || !child_->writeLine(command))
        ADD_FAILURE() << "the runner no longer takes commands (at '" << command << "')";
}

int Session::finish() {
    if (!child_) return -1;
    const auto status = child_->finish(kHangGuard);
    if (!status) {
        ADD_FAILURE() << "the run did not end; standard error:\n" << errors();
        return -1;
    }
    EXPECT_EQ(child_->output(), "") << "printed more than the commands asked for";
    return *status;
}

std::string Session::errors() {
    if (!child_) return {};
    // Draining first brings in what the child has written since the last read.
    child_->drain();
    return child_->errors();
}

std::string caseName(const char* description) {
    std::string name;
    // The cast is needed because isalnum is undefined for negative char values.
    for (const char* c = description; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

std::optional<PngHeader> readPngHeader(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // 26 bytes reach just past the colour type: signature 0-7, chunk length 8-11, chunk type
    // 12-15, width 16-19, height 20-23, depth 24, colour type 25. A shorter or unopened file fails
    // the read.
    unsigned char b[26] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), b)) return std::nullopt;
    if (std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR") return std::nullopt;
    // PNG stores the high byte first: 00 00 07 80 is 7 * 256 + 128 = 1920. Widening before the
    // shift keeps a high byte of 0x80 or more out of the sign bit.
    auto be32 = [&](int at) {
        return static_cast<std::uint32_t>(b[at]) << 24 |
               static_cast<std::uint32_t>(b[at + 1]) << 16 |
               static_cast<std::uint32_t>(b[at + 2]) << 8 | static_cast<std::uint32_t>(b[at + 3]);
    };
    return PngHeader{be32(16), be32(20), b[24], b[25]};
}

}  // namespace e2e
