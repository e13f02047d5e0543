#pragma once
// The platform log: one line per call, with a priority and a tag.

#include <functional>
#include <string_view>

namespace engine {

enum class LogPriority { Debug, Info, Warn, Error };

/// Writes one line to the log sink (standard error by default).
void log(LogPriority priority, std::string_view tag, std::string_view message);

/// Replaces the log sink; an empty function restores the default. Tests use this to read lines.
using LogSink = std::function<void(LogPriority, std::string_view tag, std::string_view message)>;
void setLogSink(LogSink sink);

}  // namespace engine
