// The progress store's file under fuzzing: the format reader, and the store loading the bytes
// as the file a launch finds in the writable folder.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/store_format.h"
#include "tests/fuzz/fuzz_entry.h"
#include "tests/support/temp_folder.h"

namespace fuzzing {
namespace {

namespace fs = std::filesystem;

// The writable folder of the whole run; emptied before each input.
const testing_support::TempFolder& writableFolder() {
    static const testing_support::TempFolder folder{"fuzz-store"};
    static const bool ready = [] {
        engine::Files::instance().setWritablePath(folder.slashed());
        engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
        return true;
    }();
    (void)ready;
    return folder;
}

void emptyFolder(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The store's entries as the format's map, to compare with what the file says.
engine::StoreEntries inMemory() {
    engine::StoreEntries entries;
    for (auto& [key, value] : engine::KeyValueStore::getInstance().entries())
        entries.emplace(key, value);
    return entries;
}

}  // namespace

int runInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = writableFolder();
    emptyFolder(folder.path());
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    const auto parsed = engine::parseStore(text, &error);
    if (parsed) {
        const auto again = engine::parseStore(engine::serializeStore(*parsed), &error);
        require(again && *again == *parsed, "a parsed store reads back the same after writing");
    }

    // A launch that finds these bytes as its store file: what parses is loaded whole; anything
    // else is set aside and the store starts empty, never half-loaded.
    auto& store = engine::KeyValueStore::getInstance();
    const std::string file = folder.write(engine::KeyValueStore::kFileName, text);
    store.reload();
    const engine::StoreEntries loaded = inMemory();
    if (parsed) {
        require(loaded == *parsed, "a readable store file is loaded whole");
    } else {
        require(loaded.empty(), "a damaged store file leaves the store empty");
        require(fs::exists(file + ".damaged-1"), "a damaged store file is set aside");
    }

    // The next write keeps everything loaded, and the file then says what memory holds.
    store.setInt("fuzzedKey", 7);
    const auto written = engine::parseStore(fileText(file), &error);
    require(written && *written == inMemory(), "the file written equals the store in memory");
    require(written->size() == loaded.size() + (loaded.count("fuzzedKey") ? 0 : 1),
            "a write loses no entry");
    store.reload();
    require(inMemory() == *written, "the store reloads what it wrote");
    return 0;
}

}  // namespace fuzzing
