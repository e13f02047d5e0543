// The two desktop programs: `cakeparade` runs headless itself and starts the window program
// beside it for a window; each says so plainly when asked for what the other one runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/child_process.h"
#include "tests/e2e/runner_session.h"
#include "tests/support/temp_folder.h"

namespace e2e {
namespace {

using testing_support::TempFolder;

TEST(ProgramSplit, WithoutTheWindowProgramBesideItAWindowIsRefusedWithAReason) {
    TempFolder dir;
    const std::filesystem::path alone = dir.path() / "cakeparade";
    std::filesystem::copy_file(programPath(), alone);
    const auto done = capture({alone.string(), "--writable", dir.path().string()}, {}, kHangGuard);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 1);
    EXPECT_NE(done->err.find("cannot start the window program " +
                             (dir.path() / "cakeparade-window").string()),
              std::string::npos)
        << done->err;
    EXPECT_EQ(done->out, "");
}

TEST(ProgramSplit, TheWindowProgramRefusesToRunHeadless) {
    TempFolder dir;
    const std::filesystem::path window =
        std::filesystem::path(programPath()).replace_filename("cakeparade-window");
    const auto done =
        capture({window.string(), "--headless", "--writable", dir.path().string()}, {}, kHangGuard);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 2);
    EXPECT_NE(done->err.find("cakeparade --headless"), std::string::npos) << done->err;
}

}  // namespace
}  // namespace e2e
