// A game killed at any moment (the player swipes it away, the battery dies) must find its
// progress file complete on the next start: either the content before the last write or after.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using testing_support::LogCapture;
using testing_support::TempFolder;

constexpr int kPaddingKeys = 300;  // makes each write long enough to be cut in the middle
constexpr int kRounds = 200;

std::string paddingKey(int i) { return "isLockPackaging" + std::to_string(i) + "_a_1"; }

// Runs in the forked child: writes for ever, alternating a flag and raising a counter, until
// killed. Reports on `ready` after its first complete write.
[[noreturn]] void writeUntilKilled(int ready) {
    ::alarm(30);  // never outlives a parent that failed to kill it
    KeyValueStore& store = KeyValueStore::getInstance();
    store.reload();
    std::int32_t counter = store.getInt("counter");
    bool flag = store.getBool("flag");
    store.setInt("counter", ++counter);
    char byte = 1;
    if (::write(ready, &byte, 1) != 1) ::_exit(3);
    for (;;) {
        flag = !flag;
        store.setBool("flag", flag);
        store.setInt("counter", ++counter);
    }
}

TEST(KeyValueStoreDurability, KilledWriterAlwaysLeavesACompleteFile) {
    TempFolder folder;
    Files::instance().setWritablePath(folder.path().string());
    KeyValueStore& store = KeyValueStore::getInstance();
    store.reload();
    for (int i = 0; i < kPaddingKeys; ++i) store.setInt(paddingKey(i), i);
    store.setBool("flag", false);

    std::int32_t lastCounter = 0;
    for (int round = 0; round < kRounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            writeUntilKilled(pipeFds[1]);
        }
        ::close(pipeFds[1]);
        char byte = 0;
        ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1) << "the writer died before its first write";
        ::close(pipeFds[0]);
        // Spread the kills over the writes: some land between them, most inside one.
        ::usleep(static_cast<useconds_t>((round * 7919) % 3000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        LogCapture logs;
        store.reload();
        auto entries = store.entries();
        ASSERT_TRUE(logs.empty()) << "round " << round << ": " << logs.joined();
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(kPaddingKeys + 2)) << "round " << round;
        for (int i = 0; i < kPaddingKeys; ++i) {
            ASSERT_EQ(store.getInt(paddingKey(i), -1), i) << "round " << round;
        }
        std::int32_t counter = store.getInt("counter");
        ASSERT_GT(counter, lastCounter) << "round " << round << ": a complete write was lost";
        lastCounter = counter;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos);
    }
    store.reload();
    Files::instance().reset();
}

}  // namespace
}  // namespace engine
