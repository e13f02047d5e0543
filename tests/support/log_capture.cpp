/*
 * Shares the engine's single log sink among the captures alive. Each capture enters itself in one
 * common list when built and leaves it when destroyed, and the sink consults that list anew for
 * each line, so the captures alive at that moment decide who records it. The query methods work on
 * the lines a capture has stored and never touch the sink.
 */
#include "tests/support/log_capture.h"

#include <algorithm>
#include <cstdio>

namespace testing_support {
namespace {

// The captures alive, oldest first; the last one takes the lines.
std::vector<LogCapture*>& alive() {
    // Built on first use, so it is ready even for a capture created during static initialisation.
    static std::vector<LogCapture*> captures;
    return captures;
}

}  // namespace

LogCapture::LogCapture(Echo echo, Reach reach) : echo_(echo), reach_(reach) {
    alive().push_back(this);
    installSink();
}

LogCapture::~LogCapture() {
    auto& captures = alive();
    // Removed by value rather than popped, so captures may end in any order: if B goes from A, B,
    // C, then C still takes the lines.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
    // Installed again rather than kept: a test may have replaced the sink meanwhile.
    if (captures.empty()) {
        engine::setLogSink({});
    } else {
        installSink();
    }
}

void LogCapture::installSink() {
    engine::setLogSink(
        [](engine::LogPriority priority, std::string_view tag, std::string_view message) {
            const std::vector<LogCapture*>& captures = alive();
            if (captures.empty()) return;
            for (LogCapture* capture : captures) {
                // The newest is skipped here because it records below, whatever its reach. With A
                // (Every), B (Newest) and C alive, A and C get the line once each and B does not.
                if (capture != captures.back() && capture->reach_ == Reach::Every)
                    capture->record(priority, tag, message);
            }
            captures.back()->record(priority, tag, message);
        });
}

void LogCapture::record(engine::LogPriority priority, std::string_view tag,
                        std::string_view message) {
    lines_.push_back({priority, std::string(tag), std::string(message)});
    if (echo_ == Echo::On) {
        // A string_view need not end in a null, so the lengths are passed along. Printing directly
        // also avoids engine::log, which would lead back into this sink.
        std::fprintf(stderr, "log/%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(message.size()), message.data());
    }
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const LoggedLine& line : lines_) out.push_back(line.text());
    return out;
}

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const LoggedLine& line : lines_) out.push_back(line.message);
    return out;
}

std::vector<LoggedLine> LogCapture::tagged(std::string_view tag) const {
    std::vector<LoggedLine> out;
    for (const LoggedLine& line : lines_)
        if (line.tag == tag) out.push_back(line);
    return out;
}

std::size_t LogCapture::count(std::string_view text) const {
    // Counts lines, not occurrences: a line holding the text twice adds one.
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(),
        [text](const LoggedLine& line) { return line.text().find(text) != std::string::npos; }));
}

std::string LogCapture::joined() const {
    std::string all;
    for (const LoggedLine& line : lines_) all += line.text() + "\n";
    return all;
}

}  // namespace testing_support
