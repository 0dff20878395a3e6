// Load speed of the binary chart reader on a large double chart (10 lanes, 200 000 lines).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "chart/step_loader.h"
#include "chart/step_writer.h"

namespace {
using namespace ZEBMobileStepDLL;

// Generates a synthetic chart, serialises it with StepWriter and times how long StepLoader takes
// to parse the bytes back. Generation and writing happen once before the timed loop, so they don't
// count. The random generator has a fixed seed, so repeated runs load the same arrows.
std::vector<uint8_t> LargeChart(int lines, int lanes) {
    Step_t chart;
    chart.nNote = lanes;
    std::mt19937 random(1);
    const int blocks = 50;
    for (int b = 0; b < blocks; ++b) {
        Block block;
        auto div = std::make_shared<Div>();
        div->msStart = b * 10000.0f;
        // 150 beats a minute at 4 lines a beat: 60000 / 600 = 100 ms a line, matching the 0.25
        // beats per line below.
        div->set_msPerLine(60000.0f / (150 * 4));
        div->BeatPerLine = 0.25f;
        div->Speed = 1;
        div->nBeatSplit = 4;
        div->nBeatPerMeasure = 4;
        // Integer division: 200000 lines over 50 blocks give 4000 each; a count that 50 does not
        // divide would lose its remainder.
        for (int l = 0; l < lines / blocks; ++l) {
            auto line = std::make_shared<Line>(lanes);
            if (random() % 4 != 0) {  // three lines in four hold arrows
                for (int lane = 0; lane < lanes; ++lane) line->Set(lane, Note(random() % 3 == 0 ? 0x0343u : 0u));
            }
            div->pLine.push_back(line);
        }
        div->nLine = static_cast<int32_t>(div->pLine.size());
        block.pDiv.push_back(div);
        block.nDiv = 1;
        chart.pBlock.push_back(block);
    }
    chart.nBlock = blocks;
    return *StepWriter::Write(chart);
}

void BM_LoadLargeDoubleChart(benchmark::State& state) {
    const std::vector<uint8_t> file = LargeChart(200000, 10);
    for (auto _ : state) {
        // Declared inside the loop, so each pass starts with an empty chart, and freeing the
        // loaded one is timed too.
        std::unique_ptr<Step_t> chart;
        int32_t pitch = 0;
        std::vector<uint8_t> aux;
        StepLoader loader;
        if (!loader.Load(file, chart, pitch, aux, 0)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(chart.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(BM_LoadLargeDoubleChart)->Unit(benchmark::kMillisecond);

}  // namespace
