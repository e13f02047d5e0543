#pragma once
// Ways a test makes a file that is there impossible to read, honestly and also when the tests run
// as root: no file handle left to open it with, or permissions the player's account lacks.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace testing_support {

/// While alive, the process may open no further file: the limit of open files is lowered to the
/// number open now, as `ulimit -n` does when the game starts with too few. Every open then fails
/// with EMFILE, for root too. Nothing else may open files on the way.
class NoFileHandleLeft {
public:
    NoFileHandleLeft() {
        ::getrlimit(RLIMIT_NOFILE, &previous_);
        // Files get the lowest free number, so this one is the next any open would get.
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (lowestFree >= 0) ::close(lowestFree);
        rlimit lowered = previous_;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        if (lowestFree < 0 || ::setrlimit(RLIMIT_NOFILE, &lowered) != 0)
            ADD_FAILURE() << "the limit of open files could not be lowered";
    }
    ~NoFileHandleLeft() { ::setrlimit(RLIMIT_NOFILE, &previous_); }
    NoFileHandleLeft(const NoFileHandleLeft&) = delete;
    NoFileHandleLeft& operator=(const NoFileHandleLeft&) = delete;

private:
    rlimit previous_{};
};

/// While alive, `path` has only the permissions `perms`, and a process running as root acts as
/// the unprivileged user "nobody", for whom permissions count (root reads whatever they say).
/// The permissions come back, and root again, when it goes.
class WithoutPermission {
public:
    static constexpr uid_t kNobody = 65534;
    static constexpr gid_t kNoGroup = 65534;

    WithoutPermission(std::filesystem::path path, std::filesystem::perms perms)
        : path_(std::move(path)) {
        std::error_code ec;
        previous_ = std::filesystem::status(path_, ec).permissions();
        std::filesystem::permissions(path_, perms, ec);
        if (ec)
            ADD_FAILURE() << "cannot change the permissions of " << path_ << ": " << ec.message();
        if (::geteuid() != 0) return;
        if (::setegid(kNoGroup) != 0 || ::seteuid(kNobody) != 0) {
            ADD_FAILURE() << "cannot act as an unprivileged user";
            (void)::setegid(0);
            return;
        }
        actingAsNobody_ = true;
    }
    ~WithoutPermission() {
        if (actingAsNobody_) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
        std::error_code ec;
        std::filesystem::permissions(path_, previous_, ec);
    }
    WithoutPermission(const WithoutPermission&) = delete;
    WithoutPermission& operator=(const WithoutPermission&) = delete;

private:
    std::filesystem::path path_;
    std::filesystem::perms previous_ = std::filesystem::perms::none;
    bool actingAsNobody_ = false;
};

}  // namespace testing_support
