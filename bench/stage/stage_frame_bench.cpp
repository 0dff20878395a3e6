// CPU time of one frame of the stage while the automatic player clears the densest demo chart
// (s007, level 19: 467 arrows, 6.95 a second), single and double, landscape, headless with the
// software renderer so the draw submission is real. One iteration is one whole play by the real
// client in a child process; its "Time" is the mean frame (update + draw) of the stage scene and the
// counters are that scene's percentiles in ms (its first frame, which builds the scene, apart as
// build_ms), with the child's peak resident memory (embedded server thread included).
//   stage_frame_bench [benchmark flags] [--content DIR] [--song S --level N] [--null-renderer]
// --content defaults to $RHYTHM_BENCH_CONTENT, then the build's content folder (scripts/run makes it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "bench/stage/stage_play.h"

#ifndef RHYTHM_BENCH_CONTENT
#define RHYTHM_BENCH_CONTENT "build/content"
#endif
#ifndef RHYTHM_SERVER_EXE
#define RHYTHM_SERVER_EXE "rhythm-server"
#endif

namespace {

void AddSpread(benchmark::State& state, const std::string& name, const bench::Spread& s) {
    state.counters[name + "_p50"] = s.p50;
    state.counters[name + "_p95"] = s.p95;
    state.counters[name + "_p99"] = s.p99;
    state.counters[name + "_max"] = s.max;
}

void StageFrame(benchmark::State& state, bench::StagePlayRequest request) {
    for (auto _ : state) {
        auto play = bench::StagePlay::Run(request);
        if (!play) {
            state.SkipWithError(play.error().message.c_str());
            return;
        }
        const bench::FrameTimes scene = play->frames.OfScene(play->frames.BusiestScene());
        if (scene.frames().size() < 2) {
            state.SkipWithError("the frame record has no stage scene");
            return;
        }
        // The scene's first frame builds it (templates, atlases, the chart): reported on its own.
        state.counters["build_ms"] = scene.frames()[0].update + scene.frames()[0].draw;
        const bench::FrameTimes stage = scene.Skip(1);
        const bench::Spread total = stage.Total();
        state.SetIterationTime(total.mean / 1000.0);
        state.counters["frames"] = static_cast<double>(stage.frames().size());
        AddSpread(state, "ms", total);
        AddSpread(state, "update", stage.Update());
        AddSpread(state, "draw", stage.Draw());
        state.counters["peak_rss_MB"] = static_cast<double>(play->peakRssKb) / 1024.0;
        if (play->resultLine.find("\"fullComboType\":2") == std::string::npos)
            state.SkipWithError(("the play was not a perfect clear: " + play->resultLine).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::StagePlayRequest base;
    const char* env = std::getenv("RHYTHM_BENCH_CONTENT");
    base.content = env && *env ? env : RHYTHM_BENCH_CONTENT;
    base.serverExe = RHYTHM_SERVER_EXE;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--content" && hasValue) {
            base.content = argv[++i];
        } else if (a == "--song" && hasValue) {
            base.song = argv[++i];
        } else if (a == "--level" && hasValue) {
            base.level = std::atoi(argv[++i]);
        } else if (a == "--null-renderer") {
            base.nullRenderer = true;
        } else {
            std::cerr << "stage_frame_bench: unknown argument " << a
                      << "\nusage: stage_frame_bench [benchmark flags] [--content DIR] [--song S --level N] [--null-renderer]\n";
            return 2;
        }
    }
    for (const char* type : {"single", "double"}) {
        bench::StagePlayRequest r = base;
        r.type = type;
        const std::string name = "StageFrame/" + r.song + "/" + type + "/" + std::to_string(r.level) +
                                 (r.nullRenderer ? "/null_renderer" : "/software");
        benchmark::RegisterBenchmark(name.c_str(), StageFrame, r)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
