// Answers whose strings hold bytes that are not UTF-8: store keys, file names and the folder in a
// saved picture's path. Every answer stays one valid JSON line, and different bytes never read
// alike: each stray byte prints as U+FFFD and its two hex digits, a U+FFFD of the text doubled.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/runner_session.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_folder.h"

namespace e2e {
namespace {

using testing_support::TempFolder;

using nlohmann::json;

#define REPLACEMENT "\xEF\xBF\xBD"

struct Printed {
    const char* what;
    std::string bytes;
    std::string printed;
};

// Keys of each pair would read alike under a plain replacement or a Latin-1 reading.
const Printed kKeys[] = {
    {"a stray byte", "k\xFF", "k" REPLACEMENT "FF"},
    {"another stray byte", "k\xFE", "k" REPLACEMENT "FE"},
    {"Latin-1 text", "caf\xE9", "caf" REPLACEMENT "E9"},
    {"the same word in UTF-8", "caf\xC3\xA9", "caf\xC3\xA9"},
    {"a replacement character of the text", "x" REPLACEMENT "FF", "x" REPLACEMENT REPLACEMENT "FF"},
    {"four-byte UTF-8", "\xF0\x9F\x8E\x82", "\xF0\x9F\x8E\x82"},
    {"an overlong slash", "\xC0\xAF", REPLACEMENT "C0" REPLACEMENT "AF"},
    {"a surrogate", "\xED\xA0\x80", REPLACEMENT "ED" REPLACEMENT "A0" REPLACEMENT "80"},
    {"above U+10FFFF", "\xF4\x90\x80\x80",
     REPLACEMENT "F4" REPLACEMENT "90" REPLACEMENT "80" REPLACEMENT "80"},
    {"a sequence cut short", "end\xE2\x82", "end" REPLACEMENT "E2" REPLACEMENT "82"},
};

TEST(RunnerText, StoreKeysOfAnyBytesPrintValidAndDistinct) {
    std::string script;
    json expected = json::object();
    int value = 0;
    for (const Printed& k : kKeys) {
        script += "set " + k.bytes + " " + std::to_string(++value) + "\n";
        expected[k.printed] = value;
    }
    const RunResult run = runScript(script + "store\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto stores = valuesOf(run, "store");
    ASSERT_EQ(stores.size(), 1u) << "the store's line is missing or is not JSON";
    EXPECT_EQ(stores[0], expected);
}

TEST(RunnerText, FileNamesOfAnyBytesPrintValidAndDistinct) {
    TempFolder writable;
    json expected = json::array();
    for (const Printed& k : kKeys) {
        writable.write(k.bytes + ".png", "x");
        expected.push_back(k.printed + ".png");
    }
    RunOptions options;
    options.writable = writable.path();
    const RunResult run = runScript("files\n", options);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto files = valuesOf(run, "files");
    ASSERT_EQ(files.size(), 1u);
    std::vector<std::string> printed = files[0], wanted = expected;
    std::sort(printed.begin(), printed.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(printed, wanted);
}

TEST(RunnerText, APicturePathInAFolderNamedInLatin1PrintsValid) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb", "Layer/Album.csb");
    const TempFolder writable{"caf\xE9"};
    ASSERT_TRUE(testing_support::writeSolidPicture(writable.file("reloadImage_1.png"), 40, 30,
                                                   {200, 100, 50, 255}));
    RunOptions options;
    options.writable = writable.path();
    Session s(options);
    // The hub on a later play, with one saved photo, then its album of dress-up photos.
    for (const char* line :
         {"set isFirstPlay true", "set reloadImage_id 2", "wait 7", "tapnode btnNode/startBtn",
          "wait 8", "tapnode albumBtn", "wait 0.3", "tapnode reloadAlbum", "wait 1"})
        s.send(line);
    const json photo = s.ask("node bg_2/imgSpr")["node"];
    ASSERT_TRUE(photo.is_object()) << "the album did not open; standard error:\n" << s.errors();
    std::string path = writable.file("reloadImage_1.png");
    path.replace(path.find('\xE9'), 1, REPLACEMENT "E9");
    EXPECT_EQ(photo["texture"], path);
    EXPECT_EQ(photo["shown"], true);
    EXPECT_TRUE(s.ask("tree")["tree"].is_object());
    EXPECT_EQ(s.finish(), 0) << s.errors();
}

}  // namespace
}  // namespace e2e
