// The client in a child process.
#include "bench/stage/client_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/root/rhythm_program.h"

namespace bench {

// A file that cannot be opened reads as an empty string, so callers cannot tell it from an empty
// one.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The cut text gains a "..." prefix: with the default of 600, a 1000-character text comes back as
// 603 characters, while one of exactly 600 is unchanged.
std::string Tail(const std::string& text, size_t chars) {
    return text.size() <= chars ? text : "..." + text.substr(text.size() - chars);
}

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

engine::Result<std::filesystem::path> MakeWorkFolder(const std::string& prefix) {
    // mkdtemp overwrites the six X's in place, so the path needs a writable string, which then
    // holds the folder's real name.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return engine::Error{"cannot make a work folder under " + pattern};
    return std::filesystem::path(pattern);
}

engine::Result<ClientRunResult> RunClient(std::vector<std::string> args, const std::filesystem::path& work) {
    // Output still buffered at the fork would be copied into the child and written again, into its
    // stdout.txt.
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return engine::Error{"fork failed"};
    if (child == 0) {
        const int out = open((work / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((work / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(3);
        dup2(out, 1);
        dup2(err, 2);
        // The pointers refer to the strings in args, which must stay unmoved while Main runs; the
        // closing null is not counted in argc.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int code = app::RhythmProgram::Main(static_cast<int>(args.size()), argv.data());
        // _exit flushes no stream buffers, so without these flushes the client's last output could
        // be missing from the files the parent reads.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so earlier runs do not affect its peak memory.
    if (wait4(child, &status, 0, &usage) != child) return engine::Error{"wait4 failed"};
    const std::string failure = Tail(ReadAll(work / "stderr.txt"));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string how = WIFEXITED(status) ? "exited " + std::to_string(WEXITSTATUS(status))
                                                  : "died of signal " + std::to_string(WTERMSIG(status));
        return engine::Error{"the client " + how + " (work folder " + work.string() + "): " + failure};
    }
    auto frames = FrameTimes::Load((work / "frames.txt").string());
    if (!frames) return frames.error();
    ClientRunResult result;
    result.frames = std::move(*frames);
    result.peakRssKb = usage.ru_maxrss;
    result.standardOut = Trimmed(ReadAll(work / "stdout.txt"));
    return result;
}

}  // namespace bench
