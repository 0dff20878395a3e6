// The engine's log: one line per message to stderr, or to a sink that a test or the app installs.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { kDebug, kInfo, kWarning, kError };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view m) { Log(LogLevel::kInfo, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::kWarning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::kError, m); }

// Replaces the sink (an empty function restores stderr); returns the previous one.
LogSink SetLogSink(LogSink sink);
// Messages below this level are dropped (default: kInfo).
void SetLogLevel(LogLevel level);

}  // namespace engine
