// `shot FILE`: a 1920 x 1080 RGBA PNG of the current frame when the runner draws, and a note on
// standard error (the run going on) when it cannot.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/runner_session.h"
#include "tests/support/temp_folder.h"

namespace e2e {
namespace {

using testing_support::TempFolder;

// Judges the header only, not the pixels. The ASSERT leaves just this function, so a caller goes
// on after a failure here.
void expectFullFramePng(const std::string& file) {
    const auto header = readPngHeader(file);
    ASSERT_TRUE(header) << file << " is not a PNG";
    EXPECT_EQ(header->width, 1920u);
    EXPECT_EQ(header->height, 1080u);
    EXPECT_EQ(header->bitDepth, 8);
    EXPECT_EQ(header->colorType, 6) << "not RGBA";
}

TEST(RunnerShot, WritesAFullFrameRgbaPng) {
    TempFolder out;
    RunOptions options;
    options.render = true;
    const std::string first = out.file("splash.png"), second = out.file("with spaces.png");
    // The second name holds spaces, so the command has to take the rest of its line as the path.
    // Running on after "back" and a second of play also shows that one run can write more than one
    // picture.
    const RunResult run = runScript(
        "frames 1\nshot " + first + "\nback\nwait 1\nshot " + second + "\nscene\n", options);
    EXPECT_EQ(run.status, 0) << run.err;
    expectFullFramePng(first);
    expectFullFramePng(second);
    // A shot prints nothing: the one line is the scene's.
    EXPECT_EQ(run.lines.size(), 1u);
    // Refused shots are reported with this prefix, as the refusal tests below expect, so its
    // absence means both were accepted.
    EXPECT_EQ(run.err.find("shot:"), std::string::npos) << run.err;
}

// The file starts out as plain text, which readPngHeader rejects at the signature; the check can
// pass only if the shot really replaced it.
TEST(RunnerShot, ReplacesAnEarlierPictureOfTheSameName) {
    TempFolder out;
    const std::string file = out.file("frame.png");
    { std::ofstream(file) << "not a picture"; }
    RunOptions options;
    options.render = true;
    const RunResult run = runScript("shot " + file + "\n", options);
    EXPECT_EQ(run.status, 0) << run.err;
    expectFullFramePng(file);
}

// Stream-buffer iterators copy each byte, where formatted reading would skip white space. A file
// that cannot be opened gives an empty string.
std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two runs differ only in the --shots-only flag, and their pictures are compared byte for byte.
// The wait of 7 s goes past the splash, which lasts 360 frames or 6 s, so the entrance is what
// gets drawn.
TEST(RunnerShot, ShotsOnlyDrawsTheSamePictureAndNoFrame) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb");
    TempFolder out;
    std::string pictures[2];
    for (int shotsOnly = 0; shotsOnly < 2; ++shotsOnly) {
        SCOPED_TRACE(shotsOnly ? "--shots-only" : "drawn");
        RunOptions options;
        options.render = true;
        // A fixed seed gives both runs the same random choices; without it the pictures could
        // differ for reasons unrelated to drawing.
        options.extraArgs = {"--seed", "7"};
        if (shotsOnly) options.extraArgs.emplace_back("--shots-only");
        const std::string file = out.file(shotsOnly ? "shots-only.png" : "drawn.png");
        const RunResult run = runScript("wait 7\nshot " + file + "\nstats\n", options);
        ASSERT_EQ(run.status, 0) << run.err;
        expectFullFramePng(file);
        pictures[shotsOnly] = bytesOf(file);
        const auto stats = valuesOf(run, "stats");
        ASSERT_EQ(stats.size(), 1u);
        if (shotsOnly) {
            // Shows that the flag took effect; had both runs drawn their frames, equal pictures
            // would prove nothing.
            EXPECT_EQ(stats[0]["drawCalls"], 0) << "a frame was drawn";
        } else {
            EXPECT_GT(stats[0]["drawCalls"], 0);
        }
    }
    // Two unreadable files would also compare equal as empty strings, but expectFullFramePng has
    // already failed the test by then.
    EXPECT_EQ(pictures[0], pictures[1]) << "the title looks different without drawn frames";
}

struct NoShot {
    const char* why;
    bool render;
    std::string file;  ///< relative to a fresh folder
};

// GoogleTest finds this by argument-dependent lookup and prints the case's words instead of the
// raw bytes of the struct.
void PrintTo(const NoShot& n, std::ostream* os) { *os << n.why; }

class RunnerShotRefused : public testing::TestWithParam<NoShot> {};

// The script goes on after the shot with a frame and "scene", so the single answer and the zero
// status show that a refusal does not end the run.
TEST_P(RunnerShotRefused, ReportsOnStandardErrorAndGoesOn) {
    TempFolder out;
    RunOptions options;
    options.render = GetParam().render;
    const std::string file = out.file(GetParam().file);
    const RunResult run = runScript("shot " + file + "\nframes 1\nscene\n", options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("shot: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(file), std::string::npos) << "the note does not name the file";
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0]["scene"], kSplashClass);
}

// Test names may hold only letters, digits and underscores, so caseName turns "no rendering" into
// "no_rendering". Two descriptions that differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerShotRefused,
    testing::Values(NoShot{"no rendering", false, "frame.png"},
                    NoShot{"missing folder", true, "no/such/folder/frame.png"}),
    [](const testing::TestParamInfo<NoShot>& p) { return caseName(p.param.why); });

// Things at the shot's path, or at the temporary path it writes first, that a picture must never
// replace or write through. A link leads to a file outside the shot's name that must stay as it is.
struct UnsafeTarget {
    const char* what;
    // Where the obstacle is placed before the run; the shot itself is always asked for as
    // kShotName.
    const char* at;  ///< relative to the folder: "frame.png" or its temporary file
    enum Kind { Pipe, Link, DanglingLink, Folder } kind;
};

void PrintTo(const UnsafeTarget& u, std::ostream* os) { *os << u.what; }

constexpr const char* kShotName = "frame.png";

// The ".tmp" rows depend on how the runner names its temporary file. If that name changed, the
// obstacle would no longer be in the way, the shot would succeed and the expected refusal would be
// missing.
const UnsafeTarget kUnsafeTargets[] = {
    {"a pipe", kShotName, UnsafeTarget::Pipe},
    {"a link to a file", kShotName, UnsafeTarget::Link},
    {"a link to nothing", kShotName, UnsafeTarget::DanglingLink},
    {"a folder", kShotName, UnsafeTarget::Folder},
    {"a pipe at the temporary file", "frame.png.tmp", UnsafeTarget::Pipe},
    {"a link at the temporary file", "frame.png.tmp", UnsafeTarget::Link},
};

class RunnerShotUnsafeTarget : public testing::TestWithParam<UnsafeTarget> {};

TEST_P(RunnerShotUnsafeTarget, IsRefusedOnStandardErrorAndLeftAsItWas) {
    namespace fs = std::filesystem;
    const UnsafeTarget& u = GetParam();
    TempFolder out;
    // Only the Link case creates elsewhere.txt. For DanglingLink it must stay absent, so its
    // appearance betrays a write through the link.
    const std::string at = out.file(u.at), elsewhere = out.file("elsewhere.txt");
    switch (u.kind) {
        case UnsafeTarget::Pipe:
            // Opening a pipe for writing normally blocks until a reader comes, and there is none
            // here; a runner that simply opened the path would hang until kHangGuard.
            ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
            break;
        case UnsafeTarget::Link:
            out.write("elsewhere.txt", "kept");
            fs::create_symlink(elsewhere, at);
            break;
        case UnsafeTarget::DanglingLink:
            fs::create_symlink(elsewhere, at);
            break;
        case UnsafeTarget::Folder:
            fs::create_directory(at);
            break;
    }
    // symlink_status looks at the link itself. Following it would report a regular file or
    // nothing, and a link replaced by a picture could go unnoticed.
    const fs::file_type before = fs::symlink_status(at).type();
    RunOptions options;
    options.render = true;
    const std::string file = out.file(kShotName);
    const RunResult run = runScript("shot " + file + "\nframes 1\nscene\n", options);
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u) << "the run did not go on after the refused shot";
    EXPECT_NE(run.err.find("shot: "), std::string::npos) << run.err;
    // The note has to name the requested picture even when the obstacle sits at the temporary
    // path.
    EXPECT_NE(run.err.find(file + " not written"), std::string::npos) << run.err;
    EXPECT_EQ(fs::symlink_status(at).type(), before) << at << " was replaced";
    if (u.kind == UnsafeTarget::Link) {
        EXPECT_EQ(fs::read_symlink(at), elsewhere);
        // An intact link is not enough, since writing through it would leave the link alone and
        // change the file behind it.
        EXPECT_EQ(testing_support::readFile(elsewhere), "kept") << "written through the link";
    }
    if (u.kind == UnsafeTarget::DanglingLink) {
        EXPECT_FALSE(fs::exists(elsewhere)) << "written through the link";
    }
    // With the obstacle at the temporary path the picture's own path starts out empty and must
    // stay so. The std::string makes this a comparison of text, not of pointers.
    if (std::string(u.at) != kShotName) {
        EXPECT_FALSE(fs::exists(file)) << "written although its temporary file was refused";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerShotUnsafeTarget, testing::ValuesIn(kUnsafeTargets),
                         [](const testing::TestParamInfo<UnsafeTarget>& p) {
                             return caseName(p.param.what);
                         });

// Default options leave render off, so the shot is refused. RunnerShotRefused covers a path where
// nothing existed; here a file is already there and must keep its content.
TEST(RunnerShot, NoRenderRunLeavesAnEarlierPictureAlone) {
    TempFolder out;
    const std::string file = out.file("kept.png");
    { std::ofstream(file) << "earlier"; }
    const RunResult run = runScript("shot " + file + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "earlier");
}

}  // namespace
}  // namespace e2e
