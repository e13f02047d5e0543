// The progress store's file format under fuzzing, without the disk: whatever the reader takes
// is written back by the writer and read again as the same entries. The store fuzzer goes on to
// the file itself; this one runs many times faster, for the long runs.

#include <string>
#include <string_view>

#include "engine/storage/store_format.h"
#include "tests/fuzz/fuzz_entry.h"

namespace fuzzing {

int runInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto parsed =
        engine::parseStore(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!parsed) {
        require(!error.empty(), "a refused store file says why");
        return 0;
    }
    const std::string written = engine::serializeStore(*parsed);
    const auto again = engine::parseStore(written, &error);
    require(again && *again == *parsed, "a parsed store reads back the same after writing");
    require(engine::serializeStore(*again) == written, "a store is written the same way twice");
    return 0;
}

}  // namespace fuzzing
