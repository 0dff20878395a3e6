// The cost of stepping many suspended routines once (one frame's routine step).
#include <benchmark/benchmark.h>

#include "engine/core/routine_runner.h"

namespace {

engine::Routine Forever() {
    for (;;) co_await engine::NextFrame();
}

void StepRoutines(benchmark::State& state) {
    engine::Clocks clocks;
    engine::RoutineRunner runner(clocks);
    for (int i = 0; i < state.range(0); ++i) runner.Start(Forever());
    for (auto _ : state) {
        ++clocks.frame;
        runner.StepFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(StepRoutines)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
