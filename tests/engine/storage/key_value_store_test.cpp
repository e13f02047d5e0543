/*
 * Checks that the key-value store keeps typed values through its file on disk and what it does
 * when that file is damaged, cannot be written or cannot be read. The store is one shared object,
 * so the tests point it at a temporary folder and call reload() to drop its memory, as a new start
 * of the game would. The file is read at the first access after a reload, which lets a test
 * prepare a bad file or a failing system in between. Damage is set aside and play starts empty; a
 * failed write stays in memory for the next save; an unreadable file blocks writes until a reload
 * can read it.
 */
#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>

#include "engine/storage/durable_file.h"
#include "engine/storage/files.h"
#include "engine/storage/store_format.h"
#include "tests/support/file_access.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using testing_support::FileSizeLimit;
using testing_support::LogCapture;
using testing_support::NoFileHandleLeft;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::WithoutPermission;
using testing_support::writeFile;
namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, KeyValueStore::Value>>;

// Gives each test an empty store in its own temporary folder.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path has to be set before the reload, and the reload must come before any access, or
        // the shared store would still hold the entries of the test before.
        Files::instance().setWritablePath(folder.path().string());
        store().reload();
    }
    void TearDown() override {
        // Drops this test's entries from the shared store, so that they do not reach a later test.
        store().reload();
        Files::instance().reset();
    }

    static KeyValueStore& store() { return KeyValueStore::getInstance(); }
    [[nodiscard]] std::string storePath() const { return folder.file(KeyValueStore::kFileName); }
    /// What a fresh start of the game would read from the file.
    static std::vector<std::pair<std::string, KeyValueStore::Value>> entriesFromDisk() {
        // Without the reload the entries would come from memory and prove nothing about the file.
        // It also drops changes that were not saved.
        store().reload();
        return store().entries();
    }

    TempFolder folder;
};

TEST_F(KeyValueStoreTest, AbsentKeysReadAsTheGivenDefault) {
    EXPECT_FALSE(store().getBool("isFirstPlay"));
    EXPECT_TRUE(store().getBool("isFirstSS", true));
    EXPECT_EQ(store().getInt("goldCoins_num"), 0);
    EXPECT_EQ(store().getInt("goldCoins_num", -7), -7);
    EXPECT_FALSE(store().contains("goldCoins_num"));
    EXPECT_FALSE(fs::exists(storePath())) << "reading alone must not create the file";
}

TEST_F(KeyValueStoreTest, WrittenValuesComeBackFromDiskExactly) {
    // The keys cover what JSON has to escape, the empty key, and bytes that are not valid UTF-8.
    // The key with a NUL inside is built with its length, 10, because a plain literal would end at
    // the NUL.
    const std::vector<std::pair<std::string, KeyValueStore::Value>> cases = {
        {"isFirstPlay", true},
        {"isPlaySound", false},
        {"goldCoins_num", 30},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"zero", 0},
        {"", 5},
        {"quote\"and\\backslash", 1},
        {"line\nbreak\ttab\rreturn", 2},
        {std::string("nul\0inside", 10), 3},
        {"\x01\x1f\x7f", true},
        {"生日快乐", 4},
        {"emoji \xF0\x9F\x8E\x82", 6},
        {"not utf-8 \xff\xfe", 7},
        {"isLockPackaging3_b_2", true},
    };
    for (const auto& [key, value] : cases) {
        // The setter follows the type held in the variant, so true goes in as a boolean and 1 as
        // an integer.
        if (const bool* b = std::get_if<bool>(&value)) {
            store().setBool(key, *b);
        } else {
            store().setInt(key, std::get<std::int32_t>(value));
        }
    }
    auto expected = cases;
    // Pairs sort by key first, which is the order entries() returns; the keys are unique, so the
    // values never decide.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(store().entries(), expected);
    EXPECT_EQ(entriesFromDisk(), expected);
}

// A store file larger than one piece of a read, and one exactly at the size limit, load whole.
TEST_F(KeyValueStoreTest, LargeStoreFilesLoadWhole) {
    Entries expected;
    // The keys sort as text, so photo_key_10 comes before photo_key_2 and the list has to be
    // sorted before it is compared.
    for (int n = 0; n < 8000; ++n) expected.emplace_back("photo_key_" + std::to_string(n), n);
    std::sort(expected.begin(), expected.end());
    store().setMany(expected);
    // An entry with a four-digit number takes 26 bytes in the file, and 7000 of the 8000 are like
    // that, which already gives 182,000 bytes against the 131,072 asked for here.
    ASSERT_GT(fs::file_size(storePath()), 64u * 1024u * 2u);
    EXPECT_EQ(entriesFromDisk(), expected);

    std::string atLimit = "{\"k\": 1}";
    // The padding brings the file to exactly kMaxStoreFileBytes, so the limit itself is still
    // accepted. The "gigantic" damage case below goes over it.
    atLimit.resize(kMaxStoreFileBytes, ' ');  // spaces after the object are allowed
    writeFile(storePath(), atLimit);
    EXPECT_EQ(entriesFromDisk(), (Entries{{"k", 1}}));
}

TEST_F(KeyValueStoreTest, RemovedKeyReadsAsDefaultAlsoAfterReload) {
    store().setInt("gift_id", 3);
    store().setBool("isLockGift_3", true);
    store().remove("gift_id");
    // Removing a key that was never written is allowed and changes nothing.
    store().remove("never_written");
    EXPECT_FALSE(store().contains("gift_id"));
    EXPECT_EQ(store().getInt("gift_id"), 0);
    store().reload();
    EXPECT_FALSE(store().contains("gift_id"));
    EXPECT_TRUE(store().getBool("isLockGift_3"));
}

TEST_F(KeyValueStoreTest, ValuesKeepTheirTypeAndKeysTheirCase) {
    LogCapture logs;
    store().setInt("currentLevel", 1);
    store().setBool("flag", true);
    EXPECT_TRUE(store().getBool("currentLevel", true)) << "an integer is not read as a boolean";
    // The default 9 differs from 1, so a boolean converted to an integer would show.
    EXPECT_EQ(store().getInt("flag", 9), 9) << "a boolean is not read as an integer";
    EXPECT_EQ(logs.size(), 2u) << "each mismatched read says so";

    store().setBool("currentLevel", false);  // a write replaces the type as well
    store().reload();
    // The default is true, so a false here can only be the stored boolean.
    EXPECT_FALSE(store().getBool("currentLevel", true));

    store().setInt("CakeUp_id", 2);
    EXPECT_FALSE(store().contains("cakeUp_id"));
    EXPECT_EQ(store().getInt("cakeup_id"), 0);
}

TEST_F(KeyValueStoreTest, EntriesAreSortedByKey) {
    // The order is by byte value: capitals come before small letters, and isLock_10 before
    // isLock_2 because '1' is less than '2'.
    for (const char* key : {"b", "a", "B", "isLock_10", "isLock_2", "A"}) store().setInt(key, 1);
    std::vector<std::string> keys;
    for (const auto& [key, value] : store().entries()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "a", "b", "isLock_10", "isLock_2"}));
}

TEST_F(KeyValueStoreTest, FileIsInTheWritableFolderWithTheDocumentedFormat) {
    store().setInt("goldCoins_num", 30);
    store().setBool("isFirstPlay", true);
    // The whole text is compared, so indentation, key order and the final line break are part of
    // the format.
    EXPECT_EQ(readFile(storePath()), "{\n  \"goldCoins_num\": 30,\n  \"isFirstPlay\": true\n}\n");
}

// The content is a std::string because some cases hold NUL bytes. The short name becomes part of
// the gtest name, so it may use only letters, digits and underscores.
struct Damage {
    const char* what;
    std::string content;
};

std::string validFile() {
    return "{\n  \"goldCoins_num\": 30,\n  \"isFirstPlay\": true,\n  \"isLockGift_1\": true\n}\n";
}

class KeyValueStoreRecovery : public KeyValueStoreTest,
                              public ::testing::WithParamInterface<Damage> {};

TEST_P(KeyValueStoreRecovery, DamagedFileIsSetAsideAndPlayStartsEmpty) {
    const Damage& damage = GetParam();
    // SetUp has reloaded but not read anything yet, so the store meets this content at the first
    // access below.
    writeFile(storePath(), damage.content);
    {
        LogCapture logs;
        EXPECT_TRUE(store().entries().empty());
        EXPECT_FALSE(store().getBool("isFirstPlay"));
        // Two reads give one line: the damage is found at the first, and the second uses the store
        // that is now empty.
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_TRUE(logs.contains("damaged")) << logs.joined();
    }
    const std::string aside = storePath() + ".damaged-1";
    EXPECT_FALSE(fs::exists(storePath()));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(readFile(aside), damage.content) << "the damaged file is kept as it was";

    // A new capture shows that the save and the load after the recovery have nothing more to
    // report.
    LogCapture logs;
    store().setInt("goldCoins_num", 25);
    EXPECT_EQ(entriesFromDisk(),
              (std::vector<std::pair<std::string, KeyValueStore::Value>>{{"goldCoins_num", 25}}));
    EXPECT_TRUE(logs.empty()) << logs.joined();
}

// For validFile(), which is 73 bytes long, the first 36 are kept, so the text ends inside the key
// isFirstPlay, after "isFirstP".
std::string cutInHalf(const std::string& s) { return s.substr(0, s.size() / 2); }

// Each content breaks one rule of the format. The two 32-bit cases are one step outside the range
// of std::int32_t. "gigantic" is well-formed and only too long, by the 8 bytes around its spaces.
// "binary" and "nul_in_key" give their lengths, 18 and 10, so that the NUL bytes are kept.
INSTANTIATE_TEST_SUITE_P(
    KindsOfDamage, KeyValueStoreRecovery,
    ::testing::Values(Damage{"empty", ""}, Damage{"only_spaces", " \n\t "},
                      Damage{"truncated", cutInHalf(validFile())},
                      Damage{"missing_closing_brace",
                             validFile().substr(0, validFile().rfind('}'))},
                      Damage{"bad_syntax", "{\"goldCoins_num\" 30}"},
                      Damage{"trailing_garbage", validFile() + "x"},
                      Damage{"string_value", "{\"goldCoins_num\": \"30\"}"},
                      Damage{"null_value", "{\"goldCoins_num\": null}"},
                      Damage{"fraction", "{\"goldCoins_num\": 30.5}"},
                      Damage{"nested_object", "{\"goldCoins_num\": {\"a\": 1}}"},
                      Damage{"array_on_top", "[1, 2, 3]"},
                      Damage{"above_32_bits", "{\"goldCoins_num\": 2147483648}"},
                      Damage{"below_32_bits", "{\"goldCoins_num\": -2147483649}"},
                      Damage{"huge_number", "{\"goldCoins_num\": " + std::string(400, '9') + "}"},
                      Damage{"unquoted_key", "{goldCoins_num: 30}"},
                      Damage{"number_key", "{1: true}"},
                      Damage{"duplicate_key", "{\"a\": 1, \"a\": 2}"},
                      Damage{"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x00", 18)},
                      Damage{"nul_in_key", std::string("{\"a\0b\": 1}", 10)},
                      Damage{"gigantic", "{\"a\": 1" + std::string(kMaxStoreFileBytes, ' ') + "}"}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.what); });

TEST_F(KeyValueStoreTest, EachDamagedFileGetsItsOwnAsideName) {
    LogCapture logs;
    // With number 1 taken, the new damage must go to number 2; reusing the name would destroy what
    // was set aside earlier.
    writeFile(storePath() + ".damaged-1", "older damage");
    writeFile(storePath(), "{broken");
    EXPECT_FALSE(store().contains("x"));
    EXPECT_EQ(readFile(storePath() + ".damaged-1"), "older damage");
    EXPECT_EQ(readFile(storePath() + ".damaged-2"), "{broken");
}

TEST_F(KeyValueStoreTest, FolderInPlaceOfTheFileIsSetAside) {
    LogCapture logs;
    // A folder at the store's path is handled like a damaged file: it is renamed aside, which
    // frees the name for the next save.
    fs::create_directory(storePath());
    EXPECT_TRUE(store().entries().empty());
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_TRUE(fs::is_directory(storePath() + ".damaged-1"));
    store().setBool("isFirstPlay", true);
    EXPECT_EQ(entriesFromDisk().size(), 1u);
}

TEST_F(KeyValueStoreTest, LeftoverTemporaryFileDoesNotReplaceTheStore) {
    store().setInt("goldCoins_num", 30);
    // The store file itself is complete, so the load has to use it, remove the leftover and report
    // nothing.
    writeFile(durableTempPath(storePath()), "{\"goldCoins_num\": 99");  // a write cut short
    LogCapture logs;
    EXPECT_EQ(entriesFromDisk(),
              (std::vector<std::pair<std::string, KeyValueStore::Value>>{{"goldCoins_num", 30}}));
    EXPECT_FALSE(fs::exists(durableTempPath(storePath())));
    EXPECT_TRUE(logs.empty());
}

TEST_F(KeyValueStoreTest, FailedWriteKeepsTheOldFileAndTheValueInMemory) {
    // Causes that make every write fail, even for root, until they are gone.
    enum class Cause { folderAtTheTemporaryName, fileSizeLimit };
    const struct {
        const char* what;
        Cause cause;
        const char* reason;
    } cases[] = {
        {"a folder where the temporary file must go", Cause::folderAtTheTemporaryName,
         "Is a directory"},
        {"a file-size limit (ulimit -f)", Cause::fileSizeLimit, "File too large"},
    };
    const std::string temp = durableTempPath(storePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this removal and the reload, the second case would start with isLockGift_3 saved
        // by the first.
        fs::remove(storePath());
        store().reload();
        store().setInt("goldCoins_num", 30);
        const std::string saved = readFile(storePath());
        {
            std::optional<FileSizeLimit> limit;
            // The optional lets one block serve both causes, and the limit is lifted when the
            // block ends.
            if (c.cause == Cause::fileSizeLimit) {
                // Eight bytes is less than a store file with even one of these entries, so the
                // write fails partway.
                limit.emplace(8);
            } else {
                fs::create_directory(temp);
            }
            LogCapture logs;
            store().setInt("goldCoins_num", 25);
            store().setBool("isLockGift_3", true);
            EXPECT_EQ(logs.size(), 2u) << "one line per failed write";
            EXPECT_TRUE(logs.contains(c.reason)) << logs.joined();
        }
        EXPECT_EQ(store().getInt("goldCoins_num"), 25);
        EXPECT_TRUE(store().getBool("isLockGift_3"));
        EXPECT_EQ(readFile(storePath()), saved);
        if (c.cause == Cause::fileSizeLimit) {
            EXPECT_FALSE(fs::exists(temp)) << "no half-written temporary file is left";
        } else {
            // The folder must be gone before the next save, which needs this name for its
            // temporary file.
            fs::remove(temp);
        }

        // Once writing works again, the next write saves what the failed ones could not, even
        // when it repeats a value memory already holds.
        LogCapture logs;
        // Memory already holds 25, and a write of a value already held is normally skipped. After
        // a failed save it must still go to disk, and it takes isLockGift_3 along.
        store().setInt("goldCoins_num", 25);
        EXPECT_TRUE(logs.empty()) << logs.joined();
        EXPECT_EQ(entriesFromDisk(), (Entries{{"goldCoins_num", 25}, {"isLockGift_3", true}}));
    }
}

TEST_F(KeyValueStoreTest, WritableFolderDeletedWhileTheGameRunsIsMadeAgainAtTheNextSave) {
    store().setInt("goldCoins_num", 77);
    store().setInt("reloadImage_id", 6);
    // Takes the store file away together with its folder, so memory is the only place left that
    // holds the two values.
    fs::remove_all(folder.path());
    {
        LogCapture logs;
        store().setBool("isLockGift_3", true);
        EXPECT_EQ(logs.size(), 1u) << logs.joined();
        EXPECT_TRUE(logs.contains("made again")) << logs.joined();
    }
    EXPECT_EQ(entriesFromDisk(),
              (Entries{{"goldCoins_num", 77}, {"isLockGift_3", true}, {"reloadImage_id", 6}}))
        << "the whole progress held in memory is saved, not only the last change";
}

TEST_F(KeyValueStoreTest, WritableFolderThatCannotExistKeepsPlayGoing) {
    // A folder cannot be made below a plain file, not even by root, so every save in this test
    // fails.
    writeFile(folder.file("plain"), "a file, not a folder");
    Files::instance().setWritablePath(folder.file("plain") + "/CakeParade");
    store().reload();
    LogCapture logs;
    store().setInt("goldCoins_num", 30);
    EXPECT_EQ(store().getInt("goldCoins_num"), 30);
    EXPECT_FALSE(logs.empty());
    EXPECT_EQ(readFile(folder.file("plain")), "a file, not a folder");
}

TEST_F(KeyValueStoreTest, WriteThatWouldOutgrowTheFileIsRefused) {
    store().setInt("goldCoins_num", 30);
    const std::string saved = readFile(storePath());
    LogCapture logs;
    // The key alone is as long as the whole file may be, so with its quotes and braces the file
    // would be over the limit. Unlike a write that fails on disk, a refused one leaves no trace in
    // memory.
    store().setInt(std::string(kMaxStoreFileBytes, 'k'), 1);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(readFile(storePath()), saved);
    EXPECT_EQ(store().entries().size(), 1u) << "the oversized key is not kept either";

    store().setInt("goldCoins_num", 35);  // later writes still save
    store().reload();
    EXPECT_EQ(store().getInt("goldCoins_num"), 35);
}

TEST_F(KeyValueStoreTest, SeveralValuesAreWrittenTogetherOrNotAtAll) {
    store().setInt("goldCoins_num", 30);
    // The pairs are deliberately not in key order; they come back sorted.
    const Entries credit{
        {"goldCoins_num", 31}, {"goldCoins_overplusNum", 4}, {"goldCoins_getNum", 1}};
    store().setMany(credit);
    EXPECT_EQ(
        entriesFromDisk(),
        (Entries{{"goldCoins_getNum", 1}, {"goldCoins_num", 31}, {"goldCoins_overplusNum", 4}}));
    {
        // Values already held write nothing: under a size limit no write fails.
        FileSizeLimit limit(8);
        LogCapture logs;
        store().setMany(credit);
        EXPECT_TRUE(logs.empty()) << logs.joined();

        // A write that fails keeps the file as it was for all of them, and memory has them all.
        const std::string saved = readFile(storePath());
        store().setMany({{"goldCoins_num", 26}, {"isLockPlate_2", true}});
        EXPECT_EQ(logs.size(), 1u) << "one line for the one write";
        EXPECT_EQ(readFile(storePath()), saved);
        EXPECT_EQ(store().getInt("goldCoins_num"), 26);
        EXPECT_TRUE(store().getBool("isLockPlate_2"));
    }
    // Forgets the 26 and isLockPlate_2, which lived only in memory. The file still has the three
    // credit entries, which is why 31 and a count of 3 are expected at the end.
    store().reload();

    // Too big for the store: none of them is kept, not even the small one.
    LogCapture logs;
    // The small value comes first in the list, so storing pair by pair would leave goldCoins_num
    // at 1.
    store().setMany({{"goldCoins_num", 1}, {std::string(kMaxStoreFileBytes, 'k'), 1}});
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(store().getInt("goldCoins_num"), 31);
    EXPECT_EQ(store().entries().size(), 3u);
}

// A file that is there but cannot be read this launch is no damage: it may hold all the progress.
class KeyValueStoreUnreadable : public KeyValueStoreTest {
protected:
    enum class Cause { noFileHandleLeft, fileNotReadable, folderNotSearchable };

    void SetUp() override {
        // The base has to run first: it points the store at the folder and reloads it.
        KeyValueStoreTest::SetUp();
        // Searchable by everyone, so that only the cause under test keeps the file from being read.
        fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec);
    }

    /// Keeps the store's file from being read while alive. Plain members, not a type-erased
    /// holder: with no file handle left, the sanitizers cannot check its virtual calls.
    class CannotRead {
    public:
        // Fills exactly one of the two members; its destructor ends the obstacle when this object
        // goes.
        CannotRead(Cause cause, const KeyValueStoreUnreadable& test) {
            switch (cause) {
                case Cause::noFileHandleLeft:
                    noHandle_.emplace();
                    break;
                case Cause::fileNotReadable:
                    noPermission_.emplace(test.storePath(), fs::perms::none);
                    break;
                case Cause::folderNotSearchable:
                    // Without the search permission nothing inside the folder can be reached. The
                    // store then cannot even tell whether its file exists, and must not take that
                    // for a first start.
                    noPermission_.emplace(test.folder.path(),
                                          fs::perms::owner_read | fs::perms::owner_write);
                    break;
            }
        }

    private:
        std::optional<NoFileHandleLeft> noHandle_;
        std::optional<WithoutPermission> noPermission_;
    };
};

TEST_F(KeyValueStoreUnreadable, IsLeftAsItIsAndComesBackWhenItCanBeRead) {
    const struct {
        const char* what;
        Cause cause;
    } cases[] = {
        {"no file handle left (ulimit -n)", Cause::noFileHandleLeft},
        {"the file may not be read", Cause::fileNotReadable},
        {"its folder may not be searched", Cause::folderNotSearchable},
    };
    // The text is in the store's own format and is compared byte for byte below, so even a rewrite
    // with other values would be noticed.
    const std::string saved =
        "{\n  \"goldCoins_num\": 77,\n  \"isFirstPlay\": false,\n  \"reloadImage_id\": 6\n}\n";
    const Entries progress = {{"goldCoins_num", 77}, {"isFirstPlay", false}, {"reloadImage_id", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(storePath(), saved);
        // Only forgets what memory holds. The file is read inside the block below, while the
        // obstacle is in place.
        store().reload();
        LogCapture logs;
        {
            const CannotRead cannotRead(c.cause, *this);
            // The defaults 30 and true differ from the stored 77 and false, so a value that came
            // from the file would show.
            EXPECT_EQ(store().getInt("goldCoins_num", 30), 30) << "this launch plays on defaults";
            EXPECT_TRUE(store().getBool("isFirstPlay", true));
        }
        ASSERT_EQ(logs.size(), 1u) << logs.joined();
        EXPECT_TRUE(logs.contains("cannot be read")) << logs.joined();

        // The file could be written now, but this launch never saw what it holds: a write would
        // replace 77 coins and six photos with a first play.
        store().setBool("isFirstPlay", false);
        // The setters and remove() change memory only, and together they add a single line to the
        // log: one for the failed read and one for the held-back writes make two.
        store().setInt("goldCoins_num", 30);
        store().setInt("reloadImage_id", 1);
        store().remove("reloadImage_id");
        EXPECT_EQ(store().getInt("goldCoins_num"), 30) << "changes are kept for this launch";
        EXPECT_EQ(logs.size(), 2u)
            << "one more line says the writes are held back" << logs.joined();

        EXPECT_EQ(readFile(storePath()), saved);
        // Setting the file aside would also lose the progress for the next launch, so neither that
        // nor a temporary file may happen here.
        EXPECT_FALSE(fs::exists(storePath() + ".damaged-1"));
        EXPECT_FALSE(fs::exists(durableTempPath(storePath())));
        // The reload ends the holding back: it drops this launch's values, reads the file again,
        // and lets the write below reach the disk.
        EXPECT_EQ(entriesFromDisk(), progress) << "the next launch that can read it finds it all";
        store().setInt("goldCoins_num", 72);
        // goldCoins_num sorts before the other two keys, so it is the first entry.
        EXPECT_EQ(entriesFromDisk().front(), (Entries::value_type{"goldCoins_num", 72}))
            << "and saves again";
    }
}

}  // namespace
}  // namespace engine
