/*
 * Checks a test's log against what the test declared. The capture gathers the lines while expect()
 * and allow() merely note declarations; breaches() compares the two when asked, so an expectation
 * also covers lines logged before it was made. An allowance is a range of line indices, opened by
 * allow() and closed by its handle's destructor, which is why the captured lines must never be
 * cleared or reordered.
 */
#include "tests/support/log_rule.h"

#include <utility>

namespace testing_support {
namespace {

bool holds(const LoggedLine& line, std::string_view text) {
    return line.text().find(text) != std::string::npos;
}

}  // namespace

std::string_view priorityWord(engine::LogPriority priority) {
    switch (priority) {
        case engine::LogPriority::Debug:
            return "debug";
        case engine::LogPriority::Info:
            return "info";
        case engine::LogPriority::Warn:
            return "warning";
        case engine::LogPriority::Error:
            return "error";
    }
    return "unknown";
}

// The source loses its rule, so its destructor does not close the window that the new handle now
// holds open.
LogRule::Allowance::Allowance(Allowance&& other) noexcept
    : rule_(std::exchange(other.rule_, nullptr)), window_(other.window_) {}

LogRule::Allowance::~Allowance() {
    if (rule_) rule_->close(window_);
}

LogRule::LogRule(engine::LogPriority lowest, LogCapture::Echo echo)
    : lowest_(lowest), capture_(echo, LogCapture::Reach::Every) {}

void LogRule::expect(std::string text) { expected_.push_back(std::move(text)); }

LogRule::Allowance LogRule::allow(std::string text) {
    const std::size_t now = capture_.size();
    windows_.push_back({std::move(text), now, now, true});
    // The handle keeps an index because a later allow() may move the vector's elements. Windows
    // are never erased, so the index stays right.
    return Allowance(this, windows_.size() - 1);
}

void LogRule::close(std::size_t window) {
    windows_[window].to = capture_.size();
    windows_[window].open = false;
}

bool LogRule::allowed(std::size_t index, const LoggedLine& line) const {
    for (const std::string& text : expected_)
        if (holds(line, text)) return true;
    for (const Window& w : windows_) {
        // An open window's `to` still holds its starting value, so the current size stands in for
        // it.
        const std::size_t to = w.open ? capture_.size() : w.to;
        if (index >= w.from && index < to && holds(line, w.text)) return true;
    }
    return false;
}

std::vector<std::string> LogRule::breaches() const {
    std::vector<std::string> out;
    const std::vector<LoggedLine>& seen = capture_.lines();
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const LoggedLine& line = seen[i];
        // Relies on LogPriority's values rising with severity.
        if (line.priority < lowest_ || allowed(i, line)) continue;
        out.push_back("an unexpected " + std::string(priorityWord(line.priority)) +
                      " was logged: \"" + line.text() +
                      "\" (a test that causes it declares it with expectLogLine)");
    }
    for (const std::string& text : expected_) {
        bool came = false;
        // A line of any priority meets the expectation, even one below `lowest_`.
        for (const LoggedLine& line : seen) came = came || holds(line, text);
        if (!came) out.push_back("a log line holding \"" + text + "\" was expected; none came");
    }
    return out;
}

}  // namespace testing_support
