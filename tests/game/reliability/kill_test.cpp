// The game killed at the moments that matter, as a phone's system ends an app without warning:
// at every step of every durable write of a purchase, of a reward coin's credit, of a
// photograph and of an album deletion. Started again on what the disk holds, nothing committed
// is lost, no half picture is listed, and no coin is credited twice or lost.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/texture.h"
#include "engine/storage/durable_file.h"
#include "frontend/main_interface.h"
#include "platform/egl/headless_context.h"
#include "services/photograph.h"
#include "services/saved_pictures.h"
#include "tests/game/levels/dressup/dressup_test.h"
#include "tests/support/pictures.h"

namespace {

namespace fs = std::filesystem;

// The dress-up level: its purchases write a lock key and the total, its reward credits coins,
// its camera saves pictures; and the hub's album deletes them.
class KilledMidWrite : public DressUpTest {
protected:
    /// Plays `play` from the store `prepare` writes, in a child process ended by SIGKILL at
    /// the k-th step of its durable writes, for k = 0, 1, ... until a child plays to its end.
    /// After each kill, `check` looks at what a relaunch finds in the writable folder.
    void killAtEveryStep(const std::function<void()>& prepare, const std::function<void()>& play,
                         const std::function<void(int k)>& check) {
        for (int k = 0;; ++k) {
            SCOPED_TRACE("killed at write step " + std::to_string(k));
            TearDown();
            SetUp();
            prepare();
            std::fflush(nullptr);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) playUntilKilled(play, k);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (WIFEXITED(status)) {
                EXPECT_EQ(WEXITSTATUS(status), 0) << "the play failed in the child";
                EXPECT_GT(k, 0) << "the play wrote nothing";
                return;
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the child ended otherwise than killed: status " << status;
            relaunch();
            check(k);
            if (HasFatalFailure() || k > 200) return;
        }
    }

    /// What the next start of the game reads: the store from the file, nothing from memory.
    void relaunch() {
        engine::Director::getInstance()->reset();
        store().reload();
    }

    /// The pictures of a kind as a relaunch finds them: every file the album lists decodes,
    /// and saving the next picture replaces none of them.
    void expectPicturesKept(PictureKind kind) {
        // A kill between a picture's rename and its counter's write leaves the counter behind;
        // the next start says so and counts past the picture.
        auto behind = allowLogLines("is in the folder; counting to");
        auto skipped = allowLogLines("already exists; saving as");
        std::map<int, engine::Image> kept;
        for (int n = 1; n <= 8; ++n) {
            if (!pictureExists(kind, n)) continue;
            auto image = engine::Image::loadPng(pictureFullPath(kind, n));
            ASSERT_TRUE(image) << pictureFileName(kind, n) << " is listed but half written";
            kept.emplace(n, std::move(*image));
        }
        const auto next =
            photograph::saveAsNextPicture(kind, testing_support::solidImage(8, 8, {9, 9, 9, 255}));
        ASSERT_TRUE(next);
        EXPECT_EQ(kept.count(*next), 0u)
            << "the next picture replaced " << pictureFileName(kind, *next);
        for (const auto& [n, image] : kept) {
            const auto again = engine::Image::loadPng(pictureFullPath(kind, n));
            EXPECT_TRUE(again && again->rgba == image.rgba)
                << pictureFileName(kind, n) << " changed";
        }
    }

private:
    [[noreturn]] void playUntilKilled(const std::function<void()>& play, int k) {
        std::freopen("/dev/null", "w", stderr);
        ::alarm(300);  // a child that hangs ends, and the parent says so
        // Failures the parent had before the fork are not the child's.
        const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int partsBefore = result->total_part_count();
        int steps = 0;
        engine::setDurableWriteObserver([&steps, k](engine::DurableStep, const std::string&) {
            if (steps++ == k) ::raise(SIGKILL);
        });
        play();
        std::fflush(nullptr);
        ::_exit(result->total_part_count() > partsBefore ? 1 : 0);
    }
};

TEST_F(KilledMidWrite, APurchaseIsPaidForAndOwnedOrNeither) {
    killAtEveryStep([this] { setCoins(30); },
                    [this] {
                        enter();
                        openTab(3);
                        tapCell(3, 4);  // clothes 4 is locked: five coins
                        waitForSpendAnimation();
                    },
                    [this](int) {
                        const bool owned = store().getBool("isLockCloth_4");
                        EXPECT_EQ(coins(), owned ? 25 : 30) << (owned ? "owned" : "locked");
                    });
}

TEST_F(KilledMidWrite, ARewardCoinIsCreditedOnceOrNotAtAll) {
    killAtEveryStep([this] { setCoins(7); },
                    [this] {
                        enter();
                        openTab(3);
                        tapCell(3, 2);  // something to confirm
                        waitForChange();
                        tapNode("sure_btn");
                        waitForReward(releaseFrame(), kDressUpReward, RewardStep::Fall);
                        seconds(1.6);  // every coin has landed
                        tapRewardCoin(1);
                        tapRewardCoin(2);
                        seconds(0.5);  // both have flown to the counter and been credited
                    },
                    [this](int) {
                        const int tapped = store().getInt(keys::goldCoinsGetNum, 0);
                        EXPECT_EQ(coins(), 7 + tapped) << "each tapped coin is credited once";
                        if (store().contains(keys::goldCoinsOverplusNum)) {
                            EXPECT_EQ(store().getInt(keys::goldCoinsOverplusNum), 5 - tapped);
                        }
                    });
}

TEST_F(KilledMidWrite, APhotographIsSavedWholeOrNotAtAll) {
    killAtEveryStep(
        [this] {
            store().setInt(keys::reloadImageId, 2);
            ASSERT_TRUE(testing_support::writeSolidPicture(
                writableFolder() + pictureFileName(PictureKind::reload, 1), 16, 9, {1, 2, 3, 255}));
        },
        [this] {
            auto context = engine::HeadlessContext::create({192, 108});
            ASSERT_NE(context, nullptr) << "no headless GL context for the camera";
            director().setRenderer(std::move(context));
            auto view = std::make_shared<engine::View>("test", engine::Size(192, 108));
            view->setDesignResolutionSize({1920, 1080}, engine::ResolutionPolicy::ExactFit);
            director().setOpenGLView(view);
            enter();
            tapNode("photographBtn");
            seconds(3);
        },
        [this](int) { expectPicturesKept(PictureKind::reload); });
}

TEST_F(KilledMidWrite, AnAlbumDeletionLosesNoOtherPicture) {
    killAtEveryStep(
        [this] {
            for (int n : {1, 2})
                ASSERT_TRUE(testing_support::writeSolidPicture(
                    writableFolder() + pictureFileName(PictureKind::reload, n), 16, 9,
                    {static_cast<std::uint8_t>(n * 50), 2, 3, 255}));
            store().setInt(keys::reloadImageId, 3);
        },
        [this] {
            runScene(MainInterface::createScene());
            tapNode("albumBtn");
            seconds(0.3);
            tapNode("reloadAlbum");
            for (int i = 0; i < 2; ++i) {
                tapNode("btnNode/deleteBtn");
                seconds(0.6);
            }
        },
        [this](int) { expectPicturesKept(PictureKind::reload); });
}

}  // namespace
