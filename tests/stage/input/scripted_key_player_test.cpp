// The key player of virtual time through the real host's input queue, the pads and a scoring player:
// every press is seen in the first fixed step whose music time reaches its plan, so each tap is judged
// at the offset minus the timing setting's gap, within one step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "chart/new_kv_player.h"
#include "engine/render/host.h"
#include "stage/input/scripted_key_player.h"
#include "tests/stage/input/pad_world.h"
#include "tests/support/stage/null_chart_driver.h"

namespace stage::test {
namespace {

using namespace ZEBMobileStepDLL;

// The music is the fixed step's game time; each step judges the pads' bitmaps.
class MusicDriver final : public engine::Component, public ::test::NullChartDriver {
public:
    NewKVPlayer scorer;
    std::vector<float> tapErrors;

    MusicDriver() { SetIns(this); }
    ~MusicDriver() override { ClearIns(this); }
    int ExecutionOrder() const override { return -100; }
    void FixedUpdate() override {
        scorer.SetCurrentTime(static_cast<float>(clocks().fixed_time * 1000.0));
        int32_t press = 0;
        const int32_t bits = PadInput::Ins()->getInputBits(press);
        scorer.Judge(static_cast<uint16_t>(press), static_cast<uint16_t>(bits));
    }
    const NewKVPlayer& player() const override { return scorer; }
    bool IsDouble() const override { return false; }
    int32_t StepNoteCount() const override { return scorer.step() ? scorer.step()->nNote : 0; }
};

// Taps 250 ms apart from 1000 ms, a long note, then a same-lane stream at 62.5 ms.
constexpr const char* kChart =
    ":Format=1\n:Mode=S\n:BPM=120\n:Delay=1000\n:Split=2\n"
    "X....\n.X...\n..X..\n...X.\n....X\n"
    ".M...\n.H...\n.W...\n"
    ":BPM=120\n:Split=8\n"
    "X....\nX....\nX....\nX....\n";
constexpr int kTaps = 9;

void LoadChart(NewKVPlayer& player, float gapMs) {
    const auto path = std::filesystem::temp_directory_path() / ("scripted_keys_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(path);
        out << kChart;
    }
    player.set_msCustomGap(gapMs);
    ASSERT_TRUE(player.LoadUserStep(path.string()));
    std::filesystem::remove(path);
    ASSERT_TRUE(player.InitData());
    player.ClearForNewStage();
    player.Mode().PerfectFrame = 1;
    player.Mode().Interval = 2.5f;
    player.SetJudgeTiming();
}

TEST(ScriptedKeyPlayer, TapsAreJudgedAtTheOffsetFromTheMusicWithinAStep) {
    struct Case {
        float gap, offset;
        int hz;
        float judged;  // the taps' error against their (shifted) lines
    };
    const Case cases[] = {
        {0, 20, 1000, 20},
        {20, 20, 1000, 0},    // the timing setting takes the player's lateness away
        {0, -35, 1000, -35},
        {-15, 0, 1000, 15},
        {20, 20, 120, 0},     // coarse steps: still the first step at or past the plan
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("gap " + std::to_string(k.gap) + " offset " + std::to_string(k.offset) + " at " +
                     std::to_string(k.hz) + " Hz");
        PadServices services;
        const StageServices::Scope useServices(&services);
        engine::ComponentRegistry registry;
        auto h = MakePadHost(registry, k.hz);
        ASSERT_TRUE(h.ok()) << h.error().message;
        engine::Host& host = **h;
        BuildStageInput(host.world(), registry, 1);
        auto* driver = host.world().CreateObject("Driver")->AddComponent<MusicDriver>();
        LoadChart(driver->scorer, k.gap);
        driver->scorer.set_onTapError([driver](float e) { driver->tapErrors.push_back(e); });
        auto* keys = host.world().CreateObject("Keys")->AddComponent<ScriptedKeyPlayer>();
        keys->offsetMs = k.offset;
        keys->musicMs = [&host] { return host.loop().clocks().fixed_time * 1000.0; };
        keys->sink = [&host](const engine::InputEvent& e) { host.QueueInput(e); };
        host.Advance(4.0);

        const double stepMs = 1000.0 / k.hz;
        EXPECT_EQ(keys->plannedPresses(), kTaps + 1);
        ASSERT_EQ(keys->signedDeviations().size(), static_cast<size_t>(kTaps + 1));
        for (double d : keys->signedDeviations()) {
            EXPECT_GE(d, -1e-3);
            EXPECT_LT(d, stepMs);
        }
        ASSERT_EQ(driver->tapErrors.size(), static_cast<size_t>(kTaps));
        for (float e : driver->tapErrors) {
            EXPECT_GE(e, k.judged - 1e-3f);
            EXPECT_LT(e, k.judged + stepMs);
        }
        // Every key is up again once the chart is over.
        EXPECT_EQ(keys->sent(), 2 * (kTaps + 1));
        EXPECT_EQ(driver->scorer.State(3, NewKVPlayer::kCombo), kTaps + 3) << "the long note's cells held";
    }
}

}  // namespace
}  // namespace stage::test
