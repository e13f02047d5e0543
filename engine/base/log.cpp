/*
 * Sends each log line to one replaceable process-wide sink or, while that sink is empty, to
 * standard error.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {

LogSink& sink() {
    static LogSink s;
    return s;
}

const char* priorityName(LogPriority p) {
    switch (p) {
        case LogPriority::Debug:
            return "D";
        case LogPriority::Info:
            return "I";
        case LogPriority::Warn:
            return "W";
        case LogPriority::Error:
            return "E";
    }
    return "?";
}

}  // namespace

void log(LogPriority priority, std::string_view tag, std::string_view message) {
    if (sink()) {
        sink()(priority, tag, message);
        return;
    }
    // A string_view need not end in a zero byte, so each text is printed by its length; a warning
    // tagged random starts with W/random.
    std::fprintf(stderr, "%s/%.*s: %.*s\n", priorityName(priority), static_cast<int>(tag.size()),
                 tag.data(), static_cast<int>(message.size()), message.data());
}

void setLogSink(LogSink s) { sink() = std::move(s); }

}  // namespace engine
