#pragma once
// LogRule: a test's watch over the engine's log. A warning or an error that the test did not
// declare breaks the rule, so that a fault the game only logs (a misspelt node path that acts on
// the inert stand-in, a missing picture) never lets a test pass.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "tests/support/log_capture.h"

namespace testing_support {

/// Watches every line logged while it is alive, also the lines a newer LogCapture takes. Lines
/// at `lowest` priority or above must be declared, either for the whole test (expect) or for a
/// stretch of it (allow). For the test's own thread.
class LogRule {
public:
    /// Lines held back from the rule while it is alive; made by LogRule::allow. It must not
    /// outlive its rule.
    class Allowance {
    public:
        Allowance(Allowance&& other) noexcept;
        Allowance& operator=(Allowance&&) = delete;
        Allowance(const Allowance&) = delete;
        Allowance& operator=(const Allowance&) = delete;
        ~Allowance();

    private:
        friend class LogRule;
        Allowance(LogRule* rule, std::size_t window) : rule_(rule), window_(window) {}
        LogRule* rule_;
        std::size_t window_;
    };

    /// `echo` prints every line to standard error as it comes, so a failing test tells what was
    /// said.
    explicit LogRule(engine::LogPriority lowest = engine::LogPriority::Warn,
                     LogCapture::Echo echo = LogCapture::Echo::Off);
    LogRule(const LogRule&) = delete;
    LogRule& operator=(const LogRule&) = delete;

    /// Declares that the test causes lines holding `text` (in "tag: message"), whenever they
    /// come: each is allowed, and at least one must come.
    void expect(std::string text);
    /// Allows the lines holding `text` that come while the returned object is alive; none need
    /// come. For a stretch of a test that may or may not log (random play, a loop of cases).
    [[nodiscard]] Allowance allow(std::string text);

    /// What breaks the rule so far, one sentence each: every line at the watched priority that
    /// nothing declared, and every expected text that no line held. Empty when the rule is kept.
    [[nodiscard]] std::vector<std::string> breaches() const;
    /// Every line seen, of any priority.
    [[nodiscard]] const std::vector<LoggedLine>& lines() const { return capture_.lines(); }

private:
    struct Window {
        std::string text;
        std::size_t from;  // index of the first line logged while the allowance lived
        std::size_t to;    // one past the last; grows while open
        bool open = true;
    };
    [[nodiscard]] bool allowed(std::size_t index, const LoggedLine& line) const;
    void close(std::size_t window);

    engine::LogPriority lowest_;
    LogCapture capture_;
    std::vector<std::string> expected_;
    std::vector<Window> windows_;
};

/// "error", "warning", "info" or "debug".
[[nodiscard]] std::string_view priorityWord(engine::LogPriority priority);

}  // namespace testing_support
