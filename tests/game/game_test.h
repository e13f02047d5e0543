#pragma once
// GameTest: the base of the game's scenario tests. On top of GameFixture (fresh engine, fresh
// writable folder, recorded sound, fixed seeds) it resets the game's process-wide services
// before and after each test, records log lines, and can give a test a resource folder of its
// own that holds only the pictures and scene files the test writes into it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/types.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

class GameTest : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Forgets the sound service, the screen fitting and the ad flag, and detaches the host
    /// caller, so that each test starts from the state of a freshly loaded library.
    static void resetGameServices();

    /// The log lines since the test started (or since it was cleared), also printed to standard
    /// error; from SetUp to TearDown.
    [[nodiscard]] testing_support::LogCapture& logged() { return *log_; }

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

private:
    std::optional<testing_support::LogCapture> log_;
    std::optional<testing_support::TempFolder> resourceFolder_;
    std::string resources_;
};
