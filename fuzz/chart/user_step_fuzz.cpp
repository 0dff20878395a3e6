// Feeds arbitrary text to the user step reader. A chart that loads is shuffled, mirrored and played
// for a while with pads drawn from the input, so that judgement and scoring meet every chart the
// reader accepts.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "chart/new_kv_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ZEBMobileStepDLL;
    static const std::string path = "/tmp/user_step_fuzz_" + std::to_string(::getpid()) + ".txt";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    NewKVPlayer player;
    player.SetRandomSeed(size);
    player.set_msCustomGap(size % 2 ? -37.5f : 12.0f);
    if (!player.LoadUserStep(path) || !player.InitData()) return 0;
    if (size % 3 == 0) player.Randomize();
    if (size % 5 == 0) player.Mirror();
    player.ClearForNewStage();
    player.Mode().PerfectFrame = 1;
    player.SetJudgeTiming();
    player.set_AddMiss(static_cast<int>(size % 4));
    for (int step = 0; step < 3000; ++step) {
        const uint8_t a = size ? data[static_cast<size_t>(step) % size] : 0;
        const uint8_t b = size ? data[static_cast<size_t>(step * 7 + 3) % size] : 0;
        player.SetCurrentTime(static_cast<float>(step) * 5.0f);
        player.DrawStep();
        player.UpdateBeat();
        player.SpeedProc();
        player.Judge(static_cast<uint16_t>(a << 2), static_cast<uint16_t>((a << 2) | (b << 4)));
    }
    (void)player.GetScoreWithBonus(player.State(3, NewKVPlayer::kScore));
    return 0;
}
