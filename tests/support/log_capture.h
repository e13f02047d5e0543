#pragma once
// LogCapture: the engine's log lines kept by a test instead of printed, so that it can check
// that a fault was reported once, with its place, or that nothing was reported at all.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace testing_support {

/// One line written through engine::log.
struct LoggedLine {
    engine::LogPriority priority;
    std::string tag;
    std::string message;

    /// "tag: message", as the default sink prints it after the priority.
    [[nodiscard]] std::string text() const { return tag + ": " + message; }
};

/// Collects every log line written while it is alive. Captures nest: the newest one alive gets
/// the lines, the one before it gets them again once the newer one is gone, and when the last one
/// goes the default sink (standard error) is back. For the test's own thread.
class LogCapture {
public:
    /// Whether each line is also printed to standard error, so that a failing test still tells
    /// what was said.
    enum class Echo { Off, On };
    /// Newest: the capture gets the lines only while no newer one is alive. Every: it gets every
    /// line, also those a newer capture takes (a rule that watches the whole test).
    enum class Reach { Newest, Every };

    explicit LogCapture(Echo echo = Echo::Off, Reach reach = Reach::Newest);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines so far, oldest first; the reference lives as long as the capture.
    [[nodiscard]] const std::vector<LoggedLine>& lines() const { return lines_; }
    [[nodiscard]] std::size_t size() const { return lines_.size(); }
    [[nodiscard]] bool empty() const { return lines_.empty(); }
    /// Each line as "tag: message".
    [[nodiscard]] std::vector<std::string> texts() const;
    /// Each line's message alone.
    [[nodiscard]] std::vector<std::string> messages() const;
    /// The lines whose tag is `tag`.
    [[nodiscard]] std::vector<LoggedLine> tagged(std::string_view tag) const;
    /// How many lines hold `text` somewhere in their "tag: message".
    [[nodiscard]] std::size_t count(std::string_view text) const;
    [[nodiscard]] bool contains(std::string_view text) const { return count(text) > 0; }
    /// Every line as "tag: message" followed by a newline; for failure messages.
    [[nodiscard]] std::string joined() const;
    /// Forgets the lines so far.
    void clear() { lines_.clear(); }

private:
    void record(engine::LogPriority priority, std::string_view tag, std::string_view message);
    static void installSink();

    Echo echo_;
    Reach reach_;
    std::vector<LoggedLine> lines_;
};

}  // namespace testing_support
