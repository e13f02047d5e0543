// The tests' own temporary folders: each is new and empty, writes land inside it, and it goes
// with everything in it.

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

TEST(TempFolder, IsNewAndEmptyAndGoesWithEverythingInIt) {
    // Declared outside the block so that the path can still be checked after both folders are
    // destroyed.
    fs::path kept;
    {
        TempFolder first("check");
        // The same label while the first folder is alive must still give a different path.
        TempFolder second("check");
        kept = first.path();
        EXPECT_NE(first.path(), second.path());
        // Compares the folders on disk and not their spelling, so a symbolic link or trailing
        // slash in the temporary path does no harm.
        EXPECT_TRUE(fs::equivalent(first.path().parent_path(), fs::temp_directory_path()));
        EXPECT_EQ(first.path().filename().string().rfind("cakeparade-check-", 0), 0u);
        EXPECT_TRUE(fs::is_empty(first.path()));
        EXPECT_EQ(first.slashed(), first.path().string() + "/");
        EXPECT_EQ(first.file("a/b.txt"), (first.path() / "a/b.txt").string());

        // The explicit length 3 keeps the zero byte and the y behind it; the missing folders
        // deep/er are created on the way.
        const std::string written = first.write("deep/er/file.bin", std::string("x\0y", 3));
        EXPECT_EQ(written, first.file("deep/er/file.bin"));
        EXPECT_EQ(readFile(written), std::string("x\0y", 3));
        first.write("deep/er/file.bin", "shorter");
        EXPECT_EQ(readFile(written), "shorter") << "a write replaces the whole file";
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TempFolder, RemovesEarlyOnceAndReportsNothingWentWrong) {
    // Held in an optional so that reset() can run the destructor at a chosen point, with checks
    // after it.
    std::optional<TempFolder> folder(std::in_place);
    const fs::path where = folder->path();
    folder->write("inside/x", "x");
    // A false result means that no error occurred.
    EXPECT_FALSE(folder->remove());
    EXPECT_FALSE(fs::exists(where));
    EXPECT_FALSE(folder->remove()) << "a second removal does nothing";
    fs::create_directory(where);  // someone else's folder of that name now
    folder.reset();
    EXPECT_TRUE(fs::exists(where)) << "the destructor removes nothing after an early removal";
    // The test made this folder itself, so it must also remove it.
    fs::remove(where);
}

TEST(FileBytes, AWriteThatCannotHappenThrowsAndAMissingFileReadsEmpty) {
    TempFolder folder;
    // Unlike TempFolder::write(), writeFile() does not create missing parent folders.
    EXPECT_THROW(writeFile(folder.file("no/such/folder/file"), "x"), std::runtime_error);
    EXPECT_THROW(folder.write("", "x"), std::runtime_error) << "the folder itself is no file";
    EXPECT_EQ(readFile(folder.file("missing")), "");
}

}  // namespace
