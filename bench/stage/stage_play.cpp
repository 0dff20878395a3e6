// Running one play in a child process and collecting what it left behind.
#include "bench/stage/stage_play.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/root/rhythm_program.h"

namespace bench {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Tail(const std::string& text, size_t chars = 600) {
    return text.size() <= chars ? text : "..." + text.substr(text.size() - chars);
}

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

engine::Result<std::string> MakeCoupon(const StagePlayRequest& r, const std::filesystem::path& work) {
    const std::string command = "'" + r.serverExe + "' admin --store 'sqlite:" + (work / "server.db").string() +
                                "' coupon create --reward-type 3 --reward-value 1 --reward-sub '" + r.song +
                                "' 2>'" + (work / "admin.err").string() + "'";
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return engine::Error{"cannot run " + r.serverExe};
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    const int status = pclose(p);
    out = Trimmed(out);
    if (status != 0 || out.empty())
        return engine::Error{r.serverExe + " admin coupon create failed: " + Tail(ReadAll(work / "admin.err"))};
    return out;
}

}  // namespace

engine::Result<StagePlayResult> StagePlay::Run(const StagePlayRequest& r) {
    std::string pattern = (std::filesystem::temp_directory_path() / "stage_play.XXXXXX").string();
    if (!mkdtemp(pattern.data())) return engine::Error{"cannot make a work folder under " + pattern};
    const std::filesystem::path work(pattern);

    std::vector<std::string> args = {"rhythm", "--stage", r.song, "--type", r.type, "--level",
                                     std::to_string(r.level), "--auto", "--headless", "--virtual-time",
                                     "--frame-times", (work / "frames.txt").string(), "--data", work.string(),
                                     "--content", r.content};
    if (r.nullRenderer) args.push_back("--null-renderer");
    if (!r.serverExe.empty()) {
        auto coupon = MakeCoupon(r, work);
        if (!coupon) return coupon.error();
        args.push_back("--coupon");
        args.push_back(*coupon);
    }

    std::cout.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return engine::Error{"fork failed"};
    if (child == 0) {
        const int out = open((work / "result.json").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((work / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(3);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int code = app::RhythmProgram::Main(static_cast<int>(args.size()), argv.data());
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return engine::Error{"wait4 failed"};
    const std::string failure = Tail(ReadAll(work / "stderr.txt"));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string how = WIFEXITED(status) ? "exited " + std::to_string(WEXITSTATUS(status))
                                                  : "died of signal " + std::to_string(WTERMSIG(status));
        return engine::Error{"the client " + how + " (work folder " + work.string() + "): " + failure};
    }
    auto frames = FrameTimes::Load((work / "frames.txt").string());
    if (!frames) return frames.error();
    StagePlayResult result;
    result.frames = std::move(*frames);
    result.peakRssKb = usage.ru_maxrss;
    result.resultLine = Trimmed(ReadAll(work / "result.json"));
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return result;
}

}  // namespace bench
