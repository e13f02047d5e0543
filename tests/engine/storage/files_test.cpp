/*
 * Exercises how Files turns resource names into full paths, reads and removes files, and picks its
 * base and writable folders. Files is a single shared instance, so the fixture resets it before
 * and after each test and points it at a fresh temporary tree. The tests then set search paths or
 * environment variables, ask for a path or content, and compare the answer with the real file
 * system. Refusals are checked by counting the captured log lines.
 */
#include "engine/storage/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using testing_support::LogCapture;
using testing_support::readFile;
using testing_support::ScopedEnv;
using testing_support::TempFolder;
using testing_support::writeFile;
namespace fs = std::filesystem;

/// A base folder with three resource folders:
///   a/shared.png  a/Scene/only_a.csb
///   b/shared.png  b/only_b.png
///   res/Music/bgm_home.mp3
class FilesTest : public ::testing::Test {
protected:
    // The reset comes before setBaseFolder, since it drops whatever base folder is set; the
    // default base folder test relies on that.
    void SetUp() override {
        for (const char* dir : {"a/Scene", "b", "res/Music", "other"}) {
            fs::create_directories(base.path() / dir);
        }
        writeFile(base.file("a/shared.png"), "from a");
        writeFile(base.file("a/Scene/only_a.csb"), "scene");
        writeFile(base.file("b/shared.png"), "from b");
        writeFile(base.file("b/only_b.png"), "only b");
        writeFile(base.file("res/Music/bgm_home.mp3"), "music");
        files().reset();
        files().setBaseFolder(base.path().string());
    }
    // Runs before the member base is destroyed, so the shared instance does not go on pointing
    // into a deleted folder.
    void TearDown() override { files().reset(); }

    static Files& files() { return Files::instance(); }

    TempFolder base;
};

TEST_F(FilesTest, SearchPathsResolveAgainstTheBaseFolderInOrder) {
    // "a" and "b/" must come out alike, with the base folder in front and one slash at the end.
    // The absolute path added next gets the slash but no prefix, and the repeated "a" is dropped,
    // so three entries remain from four.
    files().setSearchPaths({"a", "b/"});
    files().addSearchPath(base.file("other"));
    files().addSearchPath("a");  // already there
    EXPECT_EQ(files().getBaseFolder(), base.slashed());
    EXPECT_EQ(files().getSearchPaths(),
              (std::vector<std::string>{base.slashed() + "a/", base.slashed() + "b/",
                                        base.slashed() + "other/"}));

    struct Case {
        const char* path;
        std::string expected;
    };
    const Case cases[] = {
        {"shared.png", base.file("a/shared.png")},  // the first search path wins
        {"only_b.png", base.file("b/only_b.png")},
        {"Scene/only_a.csb", base.file("a/Scene/only_a.csb")},
        {"Scene", ""},  // a folder is not a file
        {"missing.png", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files().fullPathForFilename(c.path), c.expected) << c.path;
        // The two lookups must agree: a file exists exactly when its full path is not empty.
        EXPECT_EQ(files().isFileExist(c.path), !c.expected.empty()) << c.path;
    }
}

TEST_F(FilesTest, NoSearchPathsFindNoRelativeResource) {
    EXPECT_TRUE(files().getSearchPaths().empty());
    // The file does exist under the base folder, but a relative name is looked up in the search
    // paths, not in the base folder itself.
    EXPECT_EQ(files().fullPathForFilename("res/Music/bgm_home.mp3"), "");
}

TEST_F(FilesTest, ResFolderCanBeMappedElsewhere) {
    files().addSearchPath("res");
    EXPECT_EQ(files().fullPathForFilename("Music/bgm_home.mp3"),
              base.file("res/Music/bgm_home.mp3"));

    TempFolder elsewhere;
    fs::create_directories(elsewhere.path() / "Music");
    writeFile(elsewhere.file("Music/bgm_home.mp3"), "other music");
    // The mapping also applies to a search path added earlier: the entry made from "res" now reads
    // as the other folder. An empty string undoes it, and the same name leads to the first file
    // again.
    files().setResourceFolder(elsewhere.path().string());
    EXPECT_EQ(files().getSearchPaths(), std::vector<std::string>{elsewhere.slashed()});
    EXPECT_EQ(files().fullPathForFilename("Music/bgm_home.mp3"),
              elsewhere.file("Music/bgm_home.mp3"));
    EXPECT_EQ(files().readText("Music/bgm_home.mp3"), "other music");

    files().setResourceFolder("");
    EXPECT_EQ(files().readText("Music/bgm_home.mp3"), "music");
}

TEST_F(FilesTest, AbsolutePathsAreTakenAsTheyAre) {
    files().setSearchPaths({"b"});
    // The file lies in a, while b is the one search path, so it can be found only by taking the
    // absolute path directly.
    EXPECT_EQ(files().fullPathForFilename(base.file("a/shared.png")), base.file("a/shared.png"));
    EXPECT_TRUE(files().isFileExist(base.file("a/shared.png")));
    EXPECT_EQ(files().fullPathForFilename(base.file("a/none.png")), "");
    EXPECT_FALSE(files().isFileExist(base.file("a")));
    EXPECT_EQ(files().readText(base.file("a/shared.png")), "from a");
}

TEST_F(FilesTest, ReadsReturnTheExactBytesOrNothingWithALogLine) {
    // The length is given because the literal holds a zero byte. The \r\n pair would show any
    // line-end conversion.
    const std::string binary("\x89PNG\0\r\n\xff", 8);
    writeFile(base.file("b/picture.png"), binary);
    files().setSearchPaths({"b"});
    auto bytes = files().readBytes("picture.png");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);

    LogCapture logs;
    EXPECT_FALSE(files().readBytes("missing.png"));
    EXPECT_FALSE(files().readText(base.file("a")));
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(FilesTest, RemoveFileDeletesOnlyAnExistingFileByFullPath) {
    const std::string photo = base.file("b/only_b.png");
    EXPECT_TRUE(files().removeFile(photo));
    EXPECT_FALSE(fs::exists(photo));

    LogCapture logs;
    // In order: a file already removed, a folder, a relative path and an empty one. The relative
    // path names a real file under the base folder, which must survive.
    const std::string refused[] = {photo, base.file("a"), "a/shared.png", ""};
    for (const std::string& path : refused) EXPECT_FALSE(files().removeFile(path)) << path;
    EXPECT_EQ(logs.size(), std::size(refused)) << "one line for each refusal";
    EXPECT_TRUE(fs::is_directory(base.file("a")));
    EXPECT_TRUE(fs::exists(base.file("a/shared.png")));
}

TEST_F(FilesTest, WritableFolderIsCreatedOnDemandAndEndsWithSlash) {
    const std::string wanted = base.file("data/nested/CakeParade");
    files().setWritablePath(wanted);
    // Setting the path creates nothing; the first getWritablePath makes the folder together with
    // its missing parents.
    EXPECT_FALSE(fs::exists(wanted));
    EXPECT_EQ(files().getWritablePath(), wanted + "/");
    EXPECT_TRUE(fs::is_directory(wanted));
}

TEST_F(FilesTest, WritableFolderDeletedWhileTheGameRunsIsMadeAgainOnDemand) {
    const std::string wanted = base.file("data/CakeParade");
    files().setWritablePath(wanted);
    ASSERT_EQ(files().getWritablePath(), wanted + "/");
    // Removes the parent too, so both levels have to be made again.
    fs::remove_all(base.file("data"));
    LogCapture logs;
    EXPECT_EQ(files().getWritablePath(), wanted + "/");
    EXPECT_TRUE(fs::is_directory(wanted)) << "a picture saved now finds its folder";
    EXPECT_EQ(files().getWritablePath(), wanted + "/");
    EXPECT_EQ(logs.size(), 1u) << "said once, when it was made again: " << logs.joined();
}

TEST_F(FilesTest, DefaultWritableFolderFollowsTheDesktopDataFolder) {
    const std::string home = base.file("home");
    const std::string xdg = base.file("xdg");
    struct Case {
        const char* xdgValue;
        std::string expected;
    };
    const Case cases[] = {
        {xdg.c_str(), xdg + "/CakeParade/"},
        {nullptr, home + "/.local/share/CakeParade/"},
        {"relative/data", home + "/.local/share/CakeParade/"},  // only an absolute one counts
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        // Drops the folder found in the previous round, so that the next call works it out from
        // the environment just set.
        files().setWritablePath("");
        EXPECT_EQ(files().getWritablePath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST_F(FilesTest, DefaultBaseFolderIsTheParentOfTheProgramsFolder) {
    // Forgets the base folder from SetUp so that the default applies. For a program at /x/bin/game
    // the expected answer is /x/.
    files().reset();
    fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(files().getBaseFolder(), program.parent_path().parent_path().string() + "/");
}

}  // namespace
}  // namespace engine
