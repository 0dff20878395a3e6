// The driver during play: time from the music clock, judging the pads, the heights and cells of lines
// for the note field, explosions and judgement sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/stage/player/player_fixture.h"
#include "tests/stage/sound_world.h"

namespace stage {
namespace {

using test::ChartBytes;
using test::DriverWorld;
using test::FakeServices;
using test::SoundWorld;
using test::TapChart;
using test::kTap;
using ZEBMobileStepDLL::Position;

// A driver with a chart loaded and stage music on the mixer (its position is the chart clock).
struct PlayingWorld : DriverWorld {
    SoundWorld sound;
    explicit PlayingWorld(std::vector<uint8_t> chart = TapChart(), const std::function<void(FakeServices&)>& setup = {}) {
        if (setup) setup(services);
        Load(std::vector<ChartAsset>{{"s12.bytes", std::move(chart)}});
        EXPECT_TRUE(driver->IsLoadStepSuccess());
        EXPECT_TRUE(sound.sound->PlayMMusicSound(test::Clip(test::ConstantSamples(48000 * 10, 0.1f), "music"), ""));
    }
    // Music to `ms`, then one fixed step.
    void StepAt(int ms) {
        const int64_t target = test::Frames(ms / 1000.0);
        sound.Advance(target - std::llround(sound.sound->NMusicTime() * 48000));
        FixedSteps(1);
    }
};

TEST(NewKVPlayerScript, ChartTimeFollowsTheMusicOnlyWhileThePlayRuns) {
    PlayingWorld w;
    w.StepAt(600);
    EXPECT_FLOAT_EQ(w.driver->CurrentTime, 0.6f);
    EXPECT_FLOAT_EQ(w.driver->time(), 600);
    EXPECT_EQ(w.driver->PlayerCurrentPosition(), Position(0, 2));
    EXPECT_NEAR(w.driver->PlayerBeat(), -0.2f, 1e-5);  // 100 ms into a 250 ms line of half a beat
    EXPECT_EQ(w.field.updates, 1);
    const struct {
        const char* name;
        bool ready, pause, over;
    } stopped[] = {{"not ready", false, false, false}, {"paused", true, true, false}, {"over", true, false, true}};
    for (const auto& s : stopped) {
        w.links.ready = s.ready;
        w.links.pause = s.pause;
        w.links.over = s.over;
        w.StepAt(900);
        EXPECT_FLOAT_EQ(w.driver->time(), 600) << s.name;
        EXPECT_EQ(w.field.updates, 1) << s.name;
    }
}

TEST(NewKVPlayerScript, JudgesThePadsOnceAndClearsTheJudgementNextStep) {
    PlayingWorld w;
    w.StepAt(0);  // line 0 is due now
    w.pads->press = 1;
    EXPECT_TRUE(w.driver->Judge());
    EXPECT_EQ(w.driver->Judgment(), 0);
    EXPECT_FALSE(w.driver->IsJudgmentUpdate());  // Judge cleared the flag
    w.pads->press = 0;
    EXPECT_FALSE(w.driver->Judge());
    w.StepAt(1);
    EXPECT_EQ(w.driver->Judgment(), -1);
    EXPECT_EQ(w.driver->PlayerState(3, 0), 1);
    // Without pads nothing is judged.
    w.pads.reset();
    w.StepAt(250);
    EXPECT_FALSE(w.driver->Judge());
}

// Taps 20 ms after each line's time without the gap: the driver's errors are late by 20 ms, and by
// nothing once the timing setting moves every line 20 ms later; a new stage starts from no taps.
TEST(NewKVPlayerScript, KeepsTheSignedTimingErrorOfEachJudgedTap) {
    for (const float timing : {0.0f, 20.0f}) {
        SCOPED_TRACE(timing);
        PlayingWorld w(TapChart(8), [timing](FakeServices& s) { s.setting.set_Timing(timing); });
        for (int line = 0; line < 8; ++line) {
            w.StepAt(250 * line + 20);
            w.pads->press = 1;
            w.driver->Judge();
            w.pads->press = 0;
        }
        const TimingErrors errors = w.driver->TapTimingErrors();
        EXPECT_EQ(errors.count, 8);
        EXPECT_NEAR(errors.mean, 20 - timing, 0.01);
        EXPECT_NEAR(errors.spread, 0, 0.01);
        EXPECT_EQ(errors.bins[static_cast<size_t>(TimingErrors::BinOf(20 - timing))], 8);
        w.driver->ClearStage();
        EXPECT_EQ(w.driver->TapTimingErrors().count, 0);
    }
}

// Three blocks of 4 lines (2 beats each) with gaps of 1 and 0.5 beats: blocks start at 0, 1500 and
// 2750 ms.
std::vector<uint8_t> GappedChart() {
    std::vector<std::vector<uint32_t>> rows(4, std::vector<uint32_t>{kTap});
    auto b1 = ::test::MakeDivOfCells(1500, 250, rows);
    b1->set_Gap(1);
    auto b2 = ::test::MakeDivOfCells(2750, 250, rows);
    b2->set_Gap(0.5f);
    return ChartBytes({::test::MakeBlock({::test::MakeDivOfCells(0, 250, rows)}), ::test::MakeBlock({b1}),
                       ::test::MakeBlock({b2})});
}

TEST(NewKVPlayerScript, LinesAreDrawnAboveTheRowByTheirBeatsAhead) {
    // HighSpeed 2 (speed 300 over tempo 150); lines half a beat apart.
    PlayingWorld w(GappedChart(), [](FakeServices& s) {
        s.tempos["s001"] = "150";
        s.setting.set_Speed(300);
    });
    ASSERT_EQ(w.driver->player().GetDiv(1)->Gap(), 1);
    ASSERT_EQ(w.driver->player().GetDiv(2)->Gap(), 0.5f);
    w.StepAt(0);
    EXPECT_EQ(w.driver->PlayerBeat(), 0);
    EXPECT_EQ(w.driver->GetScreenY(0, 0), 604);
    EXPECT_EQ(w.driver->GetScreenY(0, 2), 364);  // one beat ahead
    // Block 1 starts 2 + 1 beats after time 0.
    EXPECT_EQ(w.driver->GetBlockBeat(1, 0), 3);

    // In block 1, line 1 (1750 ms): forwards over block 1's rest and block 2's gap, backwards over
    // block 1's gap and all of block 0.
    w.StepAt(1750);
    ASSERT_EQ(w.driver->PlayerCurrentPosition(), Position(1, 1));
    const struct {
        int block;
        float beats;  // GetBlockBeat: from now to the block's start
    } cases[] = {{1, -0.5f}, {2, 2.0f}, {0, -3.5f}, {5, 2.0f}, {-3, -3.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(w.driver->GetBlockBeat(c.block, 0), c.beats) << c.block;
    EXPECT_EQ(w.driver->GetScreenY(1, 1), 604);
    EXPECT_EQ(w.driver->GetScreenY(2, 0), 604 - 2.0f * 240);
    EXPECT_EQ(w.driver->GetScreenY(0, 0), 604 + 3.5f * 240);
    EXPECT_EQ(w.driver->GetBeatInBlock(7, 0), std::numeric_limits<float>::infinity());
}

TEST(NewKVPlayerScript, JudgementHasPassedLinesMoreThanOneLineBack) {
    PlayingWorld w(GappedChart());
    w.StepAt(2250);  // block 1, line 3
    ASSERT_EQ(w.driver->PlayerCurrentPosition(), Position(1, 3));
    const struct {
        Position pos;
        bool passed;
    } cases[] = {{{1, 2}, false}, {{1, 1}, true}, {{1, 3}, false}, {{1, 4}, false},
                 {{0, 3}, true},  {{2, 0}, false}, {{-1, 0}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(w.driver->IsEndJudgement(c.pos), c.passed) << c.pos.block << "," << c.pos.line;
}

TEST(NewKVPlayerScript, CellsOfALineAreFoundOnlyInsideTheActiveDivision) {
    PlayingWorld w(GappedChart());
    EXPECT_NE(w.driver->GetNotes(0, 0), nullptr);
    EXPECT_NE(w.driver->GetNotes(2, 3), nullptr);
    const struct {
        int block, line, split;
    } missing[] = {{0, 4, 0}, {0, -1, 0}, {3, 0, 0}, {-1, 0, 0}, {0, 0, 5}, {0, 0, -1}};
    for (const auto& m : missing) EXPECT_EQ(w.driver->GetNote(m.block, m.line, m.split), nullptr) << m.block << m.line << m.split;
    ASSERT_NE(w.driver->GetNote(0, 0, 0), nullptr);
    EXPECT_EQ(w.driver->GetNote(0, 0, 0)->Attr(), kTap);
}

TEST(NewKVPlayerScript, ExplosionTriggersAreTheBaseArrowsOfEachLane) {
    DriverWorld w;
    std::vector<int> fired;
    auto trigger = [&fired](int lane) { return [&fired, lane] { fired.push_back(lane); }; };
    // Row 1 has no explosion for its arrow 2, and only four arrows.
    w.arrows.triggers = {{trigger(0), trigger(1), trigger(2), trigger(3), trigger(4)},
                         {trigger(5), trigger(6), nullptr, trigger(8)}};
    w.Load(std::vector<ChartAsset>{{"s12.bytes", TapChart()}});
    ASSERT_EQ(w.links.linkers.size(), 1u);
    w.links.RunLinkers();
    EXPECT_EQ(w.driver->mDelegateEffectObjFunc.size(), 10u);
    for (int i = -1; i <= 11; ++i) w.driver->ExplosionEffect(i);
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8}));
    // The scoring player asks for them through the driver.
    fired.clear();
    w.driver->player().onExplosionEffect(3);
    EXPECT_EQ(fired, std::vector<int>{3});
    // Gone with the driver: its link function too.
    w.world.Destroy(w.object);
    w.Frame();
    EXPECT_TRUE(w.links.linkers.empty());
    EXPECT_EQ(ChartDriver::Ins(), nullptr);
    EXPECT_EQ(NewKVPlayerScript::Ins(), nullptr);
}

TEST(NewKVPlayerScript, JudgementSoundsByGradeAndLongNoteKind) {
    const std::vector<std::string> names{"judge0_perfect1", "judge1_perfect2", "judge2_great", "judge3_good",
                                         "judge4_bad",      "judge5_miss",     "judge6_hold"};
    const struct {
        int grade, longType;
        int clip;  // -1: silent
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {-1, 0, 5}, {5, 0, 5}, {9, 0, 5},
                 {0, 1, 6}, {4, 3, 6}, {0, 2, -1}, {-1, 2, -1}};
    for (const auto& c : cases) {
        DriverWorld w;
        SoundWorld sound;
        for (const auto& n : names) w.services.clips[n] = test::Clip(test::ConstantSamples(480, 0.1f), n);
        w.Create();
        w.Frame();  // Start: the clips are loaded from the stage bundle
        w.driver->player().onUpdateGradeEffect(c.grade, c.longType);
        std::vector<std::string> played;
        for (const auto& [name, data] : sound.sound->NEffectSourceList()) played.push_back(name);
        const auto expected = c.clip < 0 ? std::vector<std::string>{} : std::vector<std::string>{names[c.clip]};
        EXPECT_EQ(played, expected) << c.grade << "/" << c.longType;
        EXPECT_EQ(w.services.clipLoads.front(), "stage/judge0_perfect1");
    }
    // With the note sounds off the player has nothing to tell.
    DriverWorld off;
    off.services.setting.set_IsNoteSound(false);
    EXPECT_FALSE(off.Create().player().onUpdateGradeEffect);
}

TEST(NewKVPlayerScript, MissDefenceChargesComeFromThePlaySettings) {
    DriverWorld w;
    w.services.setting.set_MissDefence(3);
    w.Create();
    EXPECT_EQ(w.driver->player().AddMiss(), 3);
    int told = -1;
    w.driver->SetUpdateMissDefence([&told](int left) { told = left; });
    w.driver->player().onUpdateMissDefence(2);
    EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace stage
