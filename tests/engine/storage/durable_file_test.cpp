#include "engine/storage/durable_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;
namespace fs = std::filesystem;

TEST(DurableFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
    TempFolder folder;
    const std::string path = folder.file("reloadImage_1.png");
    writeFile(path, std::string(10000, 'o'));  // longer than the new content
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0, 0xff};
    std::string reason;
    ASSERT_TRUE(writeFileDurably(path, png, &reason)) << reason;
    EXPECT_EQ(readFile(path), std::string(png.begin(), png.end()));
    EXPECT_FALSE(fs::exists(durableTempPath(path)));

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

}  // namespace
}  // namespace engine
