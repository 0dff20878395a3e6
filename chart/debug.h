// The chart engine's diagnostic log. Log is silent unless a sink is installed (tests and tools install
// one); LogError always reaches stderr or the sink.
#pragma once

#include <functional>
#include <string_view>

namespace Utility::Debug {

using Sink = std::function<void(std::string_view line, bool isError)>;

void Log(std::string_view line);
void LogError(std::string_view line);
// Replaces the sink for this thread; an empty sink restores the default. Returns the previous one.
Sink SetSink(Sink sink);

}  // namespace Utility::Debug
