#pragma once
// Helpers for the storage tests: a capture of log lines.

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace engine::testing {

/// Collects every log line written while it is alive.
class LogCapture {
  public:
    LogCapture() {
        setLogSink([this](LogPriority, std::string_view tag, std::string_view message) {
            lines.push_back(std::string(tag) + ": " + std::string(message));
        });
    }
    ~LogCapture() { setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

}  // namespace engine::testing
