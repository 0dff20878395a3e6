// One whole play of the densest demo chart (s002 double 17, 557 notes) by the automatic player, in a
// headless host under virtual time, as `rhythm --stage` runs it: the mean and the worst frame's CPU time
// for update and draw (the host's frame timing, one figure per second of wall time) and the peak
// resident memory of the process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Play {
    bool ok = false;
    double meanMs = 0, maxMs = 0;
    double maxRssMb = 0;
};

Play RunPlay() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("rhythm-stage-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const std::string err = (dir / "err").string();
    std::vector<std::string> args{RHYTHM_BIN, "--stage", "s002", "--type", "double", "--level", "17", "--auto",
                                  "--headless", "--virtual-time", "--frame-timing",
                                  "--data", (dir / "data").string(), "--content", RHYTHM_BENCH_CONTENT};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The frame timing lines are log lines, which --stage keeps only when asked to.
    std::vector<std::string> env{"RHYTHM_VERBOSE=1"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    Play play;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) return play;
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return play;
    play.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    play.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    std::ifstream in(err);
    std::string line;
    double sum = 0;
    int windows = 0;
    while (std::getline(in, line)) {
        const auto at = line.find("update and draw ");
        if (at == std::string::npos) continue;
        double mean = 0, max = 0;
        if (std::sscanf(line.c_str() + at, "update and draw %lf ms mean, %lf ms max", &mean, &max) != 2) continue;
        sum += mean;
        ++windows;
        play.maxMs = std::max(play.maxMs, max);
    }
    play.meanMs = windows ? sum / windows : 0;
    fs::remove_all(dir);
    return play;
}

void BM_StagePlayDensestChart(benchmark::State& state) {
    for (auto _ : state) {
        const Play play = RunPlay();
        if (!play.ok) {
            state.SkipWithError("rhythm --stage s002 double 17 did not finish with a result");
            return;
        }
        state.SetIterationTime(play.meanMs / 1000.0);
        state.counters["frame_ms_mean"] = play.meanMs;
        state.counters["frame_ms_max"] = play.maxMs;
        state.counters["peak_rss_MB"] = play.maxRssMb;
    }
}
// One play per run: a play is a couple of minutes of wall time.
BENCHMARK(BM_StagePlayDensestChart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
