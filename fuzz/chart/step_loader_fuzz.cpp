// Feeds arbitrary bytes to the chart loader. A chart that loads is then walked by the timeline, judged
// with pads drawn from the input, and written back; what the writer accepts must load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "chart/new_kv_player.h"
#include "chart/step.h"
#include "chart/step_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ZEBMobileStepDLL;
    Step player;
    player.SetRandomSeed(size);
    if (!player.Load(std::span<const uint8_t>(data, size))) return 0;

    float end = 0;
    for (int b = 0; b < static_cast<int>(player.step()->pBlock.size()); ++b) {
        const float blockEnd = Step::DivEndTime(player.GetDiv(b));
        if (blockEnd > end && blockEnd < 1e7f) end = blockEnd;
    }
    for (float t = -100; t <= end + 100; t += (end + 200) / 64) {
        player.SetCurrentTime(t);
        player.UpdateBeat();
        if (const Div* div = player.GetDiv(player.CurPos().block)) (void)Step::GetEndLine(t, *div);
    }

    const auto bytes = StepWriter::Write(*player.step(), player.Aux());

    NewKVPlayer judge;
    judge.SetRandomSeed(size);
    if (judge.Load(std::span<const uint8_t>(data, size))) {
        judge.SetJudgeTiming(16.666666f, 41.666664f, 5, 41.666664f);
        for (int step = 0; step < 400; ++step) {
            const uint8_t bits = data[static_cast<size_t>(step) % size];
            judge.SetCurrentTime((end + 500) * static_cast<float>(step) / 400.0f - 100);
            judge.DrawStep();
            if (step == 200 && judge.step()->nBlock > 0) judge.SetDivision(0, bits % 3);
            judge.Judge(static_cast<uint16_t>(bits * 3u), static_cast<uint16_t>(bits * 5u));
        }
    }
    if (bytes) {
        Step again;
        if (!again.Load(*bytes)) std::abort();
    }
    return 0;
}
