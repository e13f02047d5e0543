#pragma once
// FileSizeLimit: the process's file-size limit (`ulimit -f`) lowered for a while, the way a test
// makes a write fail half-way as on a full disk, also when it runs as root.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>

namespace testing_support {

/// While alive, no file of the process may grow beyond `bytes`. The signal such a write raises
/// is left as it is: the engine's durable writes are the ones that must turn it into a failed
/// write, and the tests check that they do.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes) {
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) ADD_FAILURE() << "no file size limit to read";
        previous_ = limit.rlim_cur;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ADD_FAILURE() << "the file size limit was refused";
    }
    ~FileSizeLimit() {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = previous_;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlim_t previous_ = RLIM_INFINITY;
};

}  // namespace testing_support
