// Headless play of a 3-minute double chart with dense taps and holds at 1000 fixed steps per second:
// how many times faster than real time a whole play runs, and what one judgement step costs.
#include <benchmark/benchmark.h>

#include <random>

#include "chart/step_writer.h"
#include "tools/rhythm_chart/headless_play.h"

namespace {
using namespace ZEBMobileStepDLL;
using rhythm::tools::HeadlessPlayer;

constexpr double kChartMs = 180000;

// 150 BPM at 8 lines per beat (50 ms a line) for three minutes, in blocks of 15 s: a tap or chord on
// most lines, and long holds running in two or three lanes at a time.
std::vector<uint8_t> DenseDoubleChart() {
    Step_t chart;
    chart.nNote = 10;
    std::mt19937 random(7);
    const float msPerLine = 50;
    const int linesPerBlock = 300;
    int holdLeft[10] = {};
    for (float start = 0; start < kChartMs; start += msPerLine * linesPerBlock) {
        auto div = std::make_shared<Div>();
        div->msStart = start;
        div->set_msPerLine(msPerLine);
        div->BeatPerLine = 0.125f;
        div->Speed = 1;
        div->nBeatSplit = 8;
        div->nBeatPerMeasure = 4;
        for (int l = 0; l < linesPerBlock; ++l) {
            auto line = std::make_shared<Line>(10);
            for (int lane = 0; lane < 10; ++lane) {
                uint8_t attr = 0;
                if (holdLeft[lane] > 0) {
                    attr = --holdLeft[lane] == 0 ? 0x5F : 0x5B;
                } else if (random() % 40 == 0) {
                    attr = 0x57;
                    holdLeft[lane] = 4 + static_cast<int>(random() % 20);
                } else if (l % 2 == 0 && random() % 6 == 0) {
                    attr = 0x43;
                }
                line->Set(lane, Note(attr ? (0x0300u | attr) : 0u));
            }
            div->pLine.push_back(line);
        }
        div->nLine = linesPerBlock;
        Block block;
        block.pDiv.push_back(div);
        block.nDiv = 1;
        chart.pBlock.push_back(block);
    }
    chart.nBlock = static_cast<int32_t>(chart.pBlock.size());
    return *StepWriter::Write(chart);
}

const std::vector<uint8_t>& ChartFile() {
    static const std::vector<uint8_t> file = DenseDoubleChart();
    return file;
}

void BM_PlayThreeMinuteDoubleChart(benchmark::State& state) {
    int64_t steps = 0, units = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessPlayer player;
        player.SetRandomSeed(1);
        if (!player.Load(ChartFile())) state.SkipWithError("load failed");
        state.ResumeTiming();
        const rhythm::tools::PlayOptions options;
        rhythm::tools::StartStage(player, options);
        const auto events = rhythm::tools::AutoPlayEvents(player, 0);
        const auto result = rhythm::tools::RunHeadlessPlay(player, events, options, *rhythm::tools::PlayEndMs(player));
        if (result.counts[0] != result.judgedUnits) state.SkipWithError("the perfect player missed");
        steps = result.steps;
        units = result.judgedUnits;
        benchmark::DoNotOptimize(result.score);
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["judged_lines"] = static_cast<double>(units);
    // Chart seconds played per wall-clock second.
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(steps) / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlayThreeMinuteDoubleChart)->Unit(benchmark::kMillisecond);

// One judgement step (time update and Judge) of the same play, with the perfect player's pads.
void BM_JudgeStep(benchmark::State& state) {
    HeadlessPlayer player;
    std::vector<rhythm::tools::PadBits> bits;
    size_t k = 0;
    auto restart = [&] {
        player.SetRandomSeed(1);
        player.Load(ChartFile());
        player.SetJudgeTiming(16.666666f, 41.666664f, 5, 41.666664f);
        if (bits.empty()) {
            bits = rhythm::tools::PadBitsPerStep(rhythm::tools::AutoPlayEvents(player, 0), 1000,
                                                 *rhythm::tools::PlayEndMs(player), true);
        }
        k = 0;
    };
    restart();
    for (auto _ : state) {
        if (k == bits.size()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        player.SetCurrentTime(static_cast<float>(k));
        player.Judge(bits[k].pressed, static_cast<uint16_t>(bits[k].pressed | bits[k].held));
        ++k;
    }
}
BENCHMARK(BM_JudgeStep);

}  // namespace
