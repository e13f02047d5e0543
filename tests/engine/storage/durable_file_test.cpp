/*
 * Checks that writeFileDurably puts new content in place as a whole or, when it fails, returns
 * false with a reason and leaves the target as it was. The tests prepare a target, and in some
 * cases an obstacle at durableTempPath(target), then look at both names after the call. The write
 * past the size limit happens in a child process, which reports its findings through its exit
 * code.
 */
#include "engine/storage/durable_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using testing_support::FileSizeLimit;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;
namespace fs = std::filesystem;

TEST(DurableFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
    TempFolder folder;
    const std::string path = folder.file("reloadImage_1.png");
    writeFile(path, std::string(10000, 'o'));  // longer than the new content
    // Holds zero bytes in the middle, so a writer that stopped at the first one would leave 4
    // bytes instead of 7.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0, 0xff};
    std::string reason;
    ASSERT_TRUE(writeFileDurably(path, png, &reason)) << reason;
    EXPECT_EQ(readFile(path), std::string(png.begin(), png.end()));
    EXPECT_FALSE(fs::exists(durableTempPath(path)));

    // Empty content is a valid write, not an error, and the reason pointer may be left out.
    ASSERT_TRUE(writeFileDurably(path, std::string_view()));
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST(DurableFile, FailureLeavesTheOldContentAndSaysWhy) {
    TempFolder folder;
    const std::string missingFolder = folder.file("no/such/folder/file");
    const std::string folderAsTarget = folder.file("target");
    fs::create_directory(folderAsTarget);
    const std::string blockedTemp = folder.file("blocked");
    writeFile(blockedTemp, "old");
    // A folder cannot be opened as a file for writing, so this write fails before the target is
    // touched.
    fs::create_directory(durableTempPath(blockedTemp));

    for (const std::string& path : {missingFolder, folderAsTarget, blockedTemp, std::string()}) {
        std::string reason;
        EXPECT_FALSE(writeFileDurably(path, "new", &reason)) << path;
        EXPECT_FALSE(reason.empty()) << path;
    }
    EXPECT_TRUE(fs::is_directory(folderAsTarget));
    EXPECT_FALSE(fs::exists(durableTempPath(folderAsTarget))) << "the temporary is cleaned up";
    EXPECT_EQ(readFile(blockedTemp), "old");
}

TEST(DurableFile, WhateverStandsAtTheTemporaryNameIsReplacedNeverWrittenThrough) {
    struct Case {
        const char* what;
        void (*place)(const std::string& temp, const std::string& outside);
    };
    const Case cases[] = {
        {"a file left by a write cut short",
         [](const std::string& temp, const std::string&) { writeFile(temp, "half a file"); }},
        {"a link to a file elsewhere",
         [](const std::string& temp, const std::string& outside) {
             fs::create_symlink(outside, temp);
         }},
        {"a link to nothing",
         [](const std::string& temp, const std::string& outside) {
             // Writing through this link would create the missing file, which the last check of
             // the loop looks for.
             fs::create_symlink(outside + ".missing", temp);
         }},
        {"a pipe", [](const std::string& temp,
                      const std::string&) { ASSERT_EQ(::mkfifo(temp.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.file("progress.json");
        const std::string outside = folder.file("elsewhere.txt");
        writeFile(path, "old");
        writeFile(outside, "not the game's");
        c.place(durableTempPath(path), outside);
        std::string reason;
        ASSERT_TRUE(writeFileDurably(path, std::string_view("new"), &reason)) << reason;
        EXPECT_EQ(readFile(path), "new");
        // Reading alone would not reveal a link moved onto the target: readFile would follow it
        // and still find "new".
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_EQ(readFile(outside), "not the game's");
        // symlink_status looks at the link itself; a plain exists would follow a link to nothing
        // and report nothing there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(durableTempPath(path))));
        EXPECT_FALSE(fs::exists(outside + ".missing"));
    }
}

TEST(DurableFileDeathTest, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheGame) {
    // By default the signal such a write raises ends the process: the game died at its first
    // save under `ulimit -f`. Run apart, so that the death, if it comes, is the test's failure.
    TempFolder folder;
    const std::string path = folder.file("progress.json");
    writeFile(path, "old");
    // The limit of 8 sits in an inner block so that it is lifted before the checks and the message
    // to stderr. _Exit ends the child without running destructors, so the outcome is carried by
    // the exit code alone: 0 for a clean failure, 1 otherwise.
    EXPECT_EXIT(
        {
            std::string reason;
            bool written = true;
            {
                const FileSizeLimit limit(8);
                written = writeFileDurably(path, std::string(64, 'x'), &reason);
            }
            const bool failedCleanly =
                !written && reason.find(std::strerror(EFBIG)) != std::string::npos &&
                readFile(path) == "old" && !fs::exists(durableTempPath(path));
            if (!failedCleanly) std::fprintf(stderr, "written %d: %s\n", written, reason.c_str());
            std::_Exit(failedCleanly ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
