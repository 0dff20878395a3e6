// CPU time of one frame of the song screen while its ring turns (drags with their snaps, taps on side
// cards, Left and Right) and the front song's preview starts, fades and stops with every turn, so that
// jackets and previews load all the time. The real client in a child process, headless with the software
// renderer, signs a new guest in, reaches the song screen and runs the script; one iteration is one such
// run. "Time" is the mean frame (update + draw) of the song screen; the counters are its percentiles in
// ms (its first frames, which build the scene, left out) and the child's peak resident memory.
//   select_frame_bench [benchmark flags] [--content DIR] [--seconds S] [--null-renderer]
// --content defaults to $RHYTHM_BENCH_CONTENT, then the build's demo content.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "bench/stage/client_run.h"

#ifndef RHYTHM_BENCH_CONTENT
#define RHYTHM_BENCH_CONTENT "build/tests/content/demo-content"
#endif

namespace {

struct Request {
    std::string content;
    int seconds = 40;
    bool nullRenderer = false;
};

// Drags of several lengths both ways, key turns and taps beside the front, one every 0.6 s; the
// screen is 1280×720 and the ring sits about the middle.
std::string TurnScript(int seconds) {
    std::ostringstream s;
    s << "wait-scene SelectMusic\n";
    double t = 1.0;
    int i = 0;
    while (t < seconds) {
        switch (i % 6) {
        case 0:
        case 3: {
            const int dx = (i % 12 < 6 ? 1 : -1) * (60 + 40 * (i % 5));
            s << t << " down 1 640 380\n";
            for (int k = 1; k <= 6; ++k) s << t + 0.02 * k << " move 1 " << 640 + dx * k / 6 << " 380\n";
            s << t + 0.14 << " up 1\n";
            break;
        }
        case 1: s << t << " key Right\n"; break;
        case 2: s << t << " key Left\n"; break;
        case 4: s << t << " key Right\n" << t + 0.1 << " key Right\n"; break;
        case 5: s << t << " down 1 900 380\n" << t + 0.05 << " up 1\n"; break;
        }
        t += 0.6;
        ++i;
    }
    return s.str();
}

void AddSpread(benchmark::State& state, const std::string& name, const bench::Spread& s) {
    state.counters[name + "_p50"] = s.p50;
    state.counters[name + "_p99"] = s.p99;
    state.counters[name + "_max"] = s.max;
}

void SelectFrame(benchmark::State& state, Request r) {
    for (auto _ : state) {
        auto folder = bench::MakeWorkFolder("select_frame");
        if (!folder) {
            state.SkipWithError(folder.error().message.c_str());
            return;
        }
        const std::filesystem::path work = *folder;
        std::ofstream(work / "turn.txt") << TurnScript(r.seconds);
        std::vector<std::string> args = {"rhythm", "--headless", "--virtual-time", "--window", "1280x720",
                                         "--data", (work / "data").string(), "--content", r.content,
                                         "--sign-in", "guest", "--nickname", "Bench",
                                         "--input-script", (work / "turn.txt").string(),
                                         "--frame-times", (work / "frames.txt").string(),
                                         "--quit-after", std::to_string(r.seconds + 40)};
        if (r.nullRenderer) args.push_back("--null-renderer");
        auto run = bench::RunClient(std::move(args), work);
        if (!run) {
            state.SkipWithError(run.error().message.c_str());
            return;
        }
        // The scene's first second builds it and loads the first jackets behind the loading screen.
        const bench::FrameTimes all = run->frames.OfScene("SelectMusic");
        if (all.frames().size() < 100) {
            state.SkipWithError("the frame record has too few song screen frames");
            return;
        }
        const bench::FrameTimes screen = all.Skip(60);
        const bench::Spread total = screen.Total();
        state.SetIterationTime(total.mean / 1000.0);
        state.counters["frames"] = static_cast<double>(screen.frames().size());
        AddSpread(state, "ms", total);
        AddSpread(state, "update", screen.Update());
        AddSpread(state, "draw", screen.Draw());
        state.counters["peak_rss_MB"] = static_cast<double>(run->peakRssKb) / 1024.0;
        std::error_code ignored;
        std::filesystem::remove_all(work, ignored);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Request base;
    const char* env = std::getenv("RHYTHM_BENCH_CONTENT");
    base.content = env && *env ? env : RHYTHM_BENCH_CONTENT;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            base.content = argv[++i];
        } else if (a == "--seconds" && i + 1 < argc) {
            base.seconds = std::atoi(argv[++i]);
        } else if (a == "--null-renderer") {
            base.nullRenderer = true;
        } else {
            std::cerr << "select_frame_bench: unknown argument " << a << "\n";
            return 2;
        }
    }
    benchmark::RegisterBenchmark("SelectScreen/TurningWithPreviews", SelectFrame, base)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
