// The real game client in a child process of this one: the child runs the program's own entry point
// with the given arguments (its standard output and error into the work folder), the parent waits
// and keeps the child's peak resident memory, its output and its per-frame record.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bench/stage/frame_times.h"
#include "engine/core/result.h"

namespace bench {

struct ClientRunResult {
    FrameTimes frames;       // from --frame-times <work>/frames.txt, which the caller passes
    long peakRssKb = 0;      // the child's, from wait4
    std::string standardOut; // trimmed
};

// A fresh work folder under the system's temporary folder.
engine::Result<std::filesystem::path> MakeWorkFolder(const std::string& prefix);
// Runs the client (args[0] is the program name) and fails when it does not exit 0 or left no frame
// record; the message carries the end of its standard error and the work folder, which is then kept.
engine::Result<ClientRunResult> RunClient(std::vector<std::string> args, const std::filesystem::path& work);
std::string ReadAll(const std::filesystem::path& file);
std::string Tail(const std::string& text, size_t chars = 600);
std::string Trimmed(std::string s);

}  // namespace bench
