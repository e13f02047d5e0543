#pragma once
// ScopedEnv: an environment variable changed for one test and put back afterwards.

#include <stdlib.h>  // setenv, unsetenv (POSIX)

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

/// Sets the environment variable `name` to `value`, or removes it when `value` is null, for the
/// life of the object; then restores the value it had, or removes it if it had none.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace testing_support
