#pragma once
// GameTest: the base of the game's scenario tests. On top of GameFixture (fresh engine, fresh
// writable folder, recorded sound, fixed seeds) it resets the game's process-wide services
// before and after each test, records log lines, fails a test on every warning or error it did
// not declare, and can give a test a resource folder of its own that holds only the pictures and
// scene files the test writes into it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/types.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/log_rule.h"
#include "tests/support/temp_folder.h"

class GameTest : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Forgets the sound service, the screen fitting and the ad flag, and detaches the host
    /// caller, so that each test starts from the state of a freshly loaded library.
    static void resetGameServices();

    /// The log lines since the test started (or since it was cleared); from SetUp to TearDown.
    /// Every line is also printed to standard error, so that a failing test tells what the game
    /// said. Clearing it does not hide a line from the log rule.
    [[nodiscard]] testing_support::LogCapture& logged() { return *log_; }

    /// The log rule: a warning or an error logged from SetUp to the end of TearDown fails the
    /// test unless the test declared it. A test that causes such lines on purpose says so:
    /// expectLogLine for lines that must come (each line holding `text` is allowed, and at least
    /// one must come), allowLogLines for a stretch that may log them or not.
    void expectLogLine(std::string text) { rule_->expect(std::move(text)); }
    [[nodiscard]] testing_support::LogRule::Allowance allowLogLines(std::string text) {
        return rule_->allow(std::move(text));
    }
    /// What breaks the log rule so far; TearDown fails the test with each.
    [[nodiscard]] std::vector<std::string> logRuleBreaches() const { return rule_->breaches(); }

    /// The audio calls since the last sounds() or soundLines(), each as "op path" ("effect
    /// Music/Sound/sound_button.wav", "stopMusic"), oldest first. Called as a statement, it
    /// forgets what was heard so far.
    std::vector<std::string> soundLines();

    /// Points the resource folder "res" at an empty folder of this test (created on first use)
    /// and makes "res" the only search path, as a started game has it. Returns the folder,
    /// ending with '/'.
    const std::string& useOwnResources();
    /// Writes a PNG of `size` pixels in one colour under the test's resource folder.
    void writePicture(const std::string& path, engine::Size size,
                      engine::Color4B color = {200, 120, 60, 255});
    /// Writes a text file (a scene file, say) under the test's resource folder.
    void writeResource(const std::string& path, std::string_view text);
    /// Puts, in front of the built resources, a copy of the built scene file `file` without the
    /// node at `nodePath` (child names from the file's root, "layNode/wallpaper"): a damaged
    /// file, while every other resource stays the shipped one. A test failure when there is no
    /// such node.
    void shadowWithoutNode(const std::string& file, std::string_view nodePath);

private:
    std::optional<testing_support::LogRule> rule_;
    std::optional<testing_support::LogCapture> log_;
    std::optional<testing_support::TempFolder> resourceFolder_;
    std::optional<testing_support::TempFolder> shadowFolder_;
    std::string resources_;
};
