// The automatic player through the whole input road: its touches (or keys) go through the sampler, the
// touch manager and the pads to a real scoring player, and every tap is judged at its offset.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "chart/new_kv_player.h"
#include "engine/render/host.h"
#include "stage/chart_driver.h"
#include "stage/input/auto_player.h"
#include "tests/support/stage/null_chart_driver.h"
#include "tests/stage/input/pad_world.h"

namespace stage::test {
namespace {

using namespace ZEBMobileStepDLL;

// A scoring player that notes the signed timing error (late positive) of every tap it judges, the
// hold cells it judges and every miss.
class RecordingPlayer final : public NewKVPlayer {
public:
    std::vector<float> tapErrors;
    int holdCells = 0, misses = 0, strayPresses = 0;

protected:
    // Sorts each judgement before passing it on, so the notes are taken from the cell as it was
    // before the base class handles it. The null test comes first because the later branches read
    // the cell. A missed tap counts as a miss and adds no timing error. The result is the base
    // class's own, so recording doesn't change the play.
    bool JudgeNote(int bank, int index, Note* cell, int grade) override {
        if (!cell) {
            ++strayPresses;
        } else if (grade < 0) {
            ++misses;
        } else if (cell->IsTap()) {
            const Div* div = GetDiv(ProcessingPos().block);
            const float lineMs = div->msStart + div->msPerLine() * static_cast<float>(ProcessingPos().line);
            tapErrors.push_back(msCurTime() - lineMs);
        } else {
            ++holdCells;
        }
        return NewKVPlayer::JudgeNote(bank, index, cell, grade);
    }
};

// The driver's part: one millisecond of music per fixed step, then the judgement with the pads' bitmaps.
class StepDriver final : public engine::Component, public ::test::NullChartDriver {
public:
    RecordingPlayer recorder;
    double musicMs = 0;

    StepDriver() { SetIns(this); }
    ~StepDriver() override { ClearIns(this); }
    int ExecutionOrder() const override { return -100; }
    void FixedUpdate() override {
        musicMs = static_cast<double>(clocks().fixed_step);
        recorder.SetCurrentTime(static_cast<float>(musicMs));
        int32_t press = 0;
        const int32_t bits = PadInput::Ins()->getInputBits(press);
        recorder.Judge(static_cast<uint16_t>(press), static_cast<uint16_t>(bits));
    }

    const NewKVPlayer& player() const override { return recorder; }
    int32_t PlayerState(int row, int column) const override { return recorder.State(row, column); }
    Position PlayerCurrentPosition() const override { return recorder.CurPos(); }
    bool IsDouble() const override { return recorder.step() && recorder.step()->IsDouble(); }
    int32_t StepNoteCount() const override { return recorder.step() ? recorder.step()->nNote : 0; }
};

// Taps on every lane, a jump, a hold, then same-lane streams at 62.5 and 31.25 ms (too close for a
// 40 ms tap, so each release must come early).
std::string Chart(bool isDouble, int& taps, int& holdCells) {
    const int lanes = isDouble ? 10 : 5;
    std::string s = std::string(":Format=1\n:Mode=") + (isDouble ? "D" : "S") + "\n:BPM=120\n:Delay=1000\n:Split=2\n";
    taps = holdCells = 0;
    // Writes one row of cells and counts them on the way, so the expected totals follow the chart
    // if it is edited. An X is a tap; every other letter passed in counts as a hold cell.
    auto line = [&](std::vector<std::pair<int, char>> cells) {
        std::string r(static_cast<size_t>(lanes), '.');
        for (auto [lane, c] : cells) {
            r[static_cast<size_t>(lane)] = c;
            if (c == 'X') ++taps;
            else ++holdCells;
        }
        s += r + "\n";
    };
    // With the rows below, a single chart comes to 5 + 2 + 1 + 4 + 8 = 20 taps and a double one to
    // 25. The hold has 4 cells in both.
    for (int lane = 0; lane < lanes; ++lane) line({{lane, 'X'}});
    line({{0, 'X'}, {lanes - 1, 'X'}});
    line({{1, 'M'}});
    line({{1, 'H'}});
    line({{1, 'H'}});
    line({{1, 'W'}});
    line({{2, 'X'}});
    s += ":BPM=120\n:Split=8\n";
    for (int i = 0; i < 4; ++i) line({{3, 'X'}});
    s += ":BPM=120\n:Split=16\n";
    // Two lanes at once, and different ones in both chart types: 4 and 3 for single, 4 and 8 for
    // double.
    for (int i = 0; i < 4; ++i) line({{4, 'X'}, {lanes - 2, 'X'}});
    return s;
}

struct Playthrough {
    int layout = 1;
    bool isDouble = false;
    float offset = 0;
    bool useKeys = false;
    bool givenTime = false;
};

struct LoadedChart {
    int taps = 0, holdCells = 0;
};

// Loads the chart into the driver's player with the game's windows.
LoadedChart LoadChart(RecordingPlayer& player, bool isDouble) {
    LoadedChart c;
    // The process id and chart type in the name keep test processes running side by side from
    // overwriting each other's file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("auto_player_" + std::to_string(::getpid()) + (isDouble ? "_d" : "_s") + ".txt");
    {
        // The stream lives in its own scope so that it is flushed and closed before the player
        // reads the file.
        std::ofstream out(path);
        out << Chart(isDouble, c.taps, c.holdCells);
    }
    EXPECT_TRUE(player.LoadUserStep(path.string()));
    std::filesystem::remove(path);
    EXPECT_TRUE(player.InitData());
    player.ClearForNewStage();
    // The mode's values are set before SetJudgeTiming, which works out the judging windows from
    // them.
    player.Mode().PerfectFrame = 1;
    player.Mode().Interval = 2.5f;
    player.SetJudgeTiming();
    return c;
}

// One press per tap and one for the whole hold, so 21 for the single chart. The tolerance of 1 ms
// is the length of a step: a line at a fraction such as 62.5 ms falls between two steps.
void ExpectPlayedAt(float offset, const LoadedChart& c, const RecordingPlayer& player, const AutoPlayer& autoPlayer) {
    EXPECT_EQ(autoPlayer.pressesSent(), c.taps + 1);
    EXPECT_EQ(static_cast<int>(player.tapErrors.size()), c.taps);
    for (size_t i = 0; i < player.tapErrors.size(); ++i) EXPECT_NEAR(player.tapErrors[i], offset, 1.0f) << "tap " << i;
    EXPECT_EQ(player.strayPresses, 0);
    // A hold head pressed more than Perfect + Delay + Interval late is never taken; the rest of it is.
    const bool headLost = offset >= 100;
    // At an offset of 120 the head is lost, leaving 3 of the 4 hold cells judged and one miss. A
    // press that is early by as much still catches the head.
    EXPECT_EQ(player.holdCells, c.holdCells - (headLost ? 1 : 0));
    EXPECT_EQ(player.misses, headLost ? 1 : 0);
}

void Play(const Playthrough& r) {
    PadWorld w(r.layout, [&](PadServices& s) { s.song.Type = r.isDouble ? 1 : 0; });
    auto* driver = w.world.CreateObject("Driver")->AddComponent<StepDriver>();
    const LoadedChart chart = LoadChart(driver->recorder, r.isDouble);
    auto* autoPlayer = w.world.CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    autoPlayer->offsetMs = r.offset;
    autoPlayer->useKeys = r.useKeys;
    autoPlayer->sink = [&](const engine::InputEvent& e) { w.Send(e); };
    if (r.givenTime) autoPlayer->timeMs = [&] { return static_cast<double>(w.clocks.fixed_step); };
    w.stepped.Advance(7.0);  // frames of 1/60 s: what the auto player sends waits up to a frame for its poll
    ExpectPlayedAt(r.offset, chart, driver->recorder, *autoPlayer);
}

TEST(AutoPlayer, EveryTapIsJudgedAtItsOffset) {
    // Covers early and late play on both sides of zero. Of these offsets 120 alone is late enough
    // to lose the hold's head.
    for (float offset : {-120.0f, -75.0f, -16.0f, 0.0f, 16.0f, 75.0f, 120.0f}) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        Play({.offset = offset});
    }
}

TEST(AutoPlayer, PlaysEveryLayoutChartTypeAndInputKind) {
    // Fields left out keep the defaults of Playthrough: layout 1, single chart, touches and no
    // given time.
    const Playthrough runs[] = {
        {.layout = 2, .isDouble = true, .offset = -30},
        {.layout = 3, .offset = 40},
        {.layout = 4, .offset = 0, .givenTime = true},
        {.layout = 1, .offset = -60, .useKeys = true},
        {.layout = 2, .isDouble = true, .offset = 20, .useKeys = true, .givenTime = true},
        {.layout = 3, .isDouble = true, .offset = -10},
        {.layout = 4, .isDouble = true, .offset = 10, .useKeys = true},
    };
    for (const Playthrough& r : runs) {
        // The checks sit in a shared function, so the trace is what tells which run failed.
        SCOPED_TRACE("layout " + std::to_string(r.layout) + (r.isDouble ? " double" : " single") + " offset " +
                     std::to_string(r.offset) + (r.useKeys ? " keys" : " touches") + (r.givenTime ? " timed" : ""));
        Play(r);
    }
}

// The same road in the real host in virtual time: the sink is the host's input queue, which stamps
// events to fixed steps itself.
TEST(AutoPlayer, ThroughTheHostsInputQueue) {
    PadServices services;
    const StageServices::Scope useServices(&services);
    {
        engine::ComponentRegistry registry;
        auto h = MakePadHost(registry);
        ASSERT_TRUE(h.ok()) << h.error().message;
        engine::Host& host = **h;
        BuildStageInput(host.world(), registry, 1);
        auto* driver = host.world().CreateObject("Driver")->AddComponent<StepDriver>();
        const LoadedChart chart = LoadChart(driver->recorder, false);
        auto* autoPlayer = host.world().CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
        autoPlayer->offsetMs = -35;
        autoPlayer->sink = [&host](const engine::InputEvent& e) { host.QueueInput(e); };
        host.Advance(7.0);
        ExpectPlayedAt(-35, chart, driver->recorder, *autoPlayer);
    }
}

}  // namespace
}  // namespace stage::test
