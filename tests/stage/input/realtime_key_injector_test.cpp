// The real-time key player's plan: which pad's key goes down and up at which chart time, for a small
// chart with taps, a jump, a long note and a same-lane stream too close for a whole tap.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "chart/new_kv_player.h"
#include "stage/input/realtime_key_injector.h"

namespace stage::test {
namespace {

using namespace ZEBMobileStepDLL;
using Action = RealtimeKeyInjector::KeyAction;

// Lines 250 ms apart from 1000 ms, then 31.25 ms apart.
constexpr const char* kChart =
    ":Format=1\n:Mode=S\n:BPM=120\n:Delay=1000\n:Split=2\n"
    "X....\n"   // 1000: tap, pad 0
    ".M...\n"   // 1250: long head, pad 1
    ".H...\n"
    ".W...\n"   // 1750: its tail
    "..X.X\n"   // 2000: a jump, pads 2 and 4
    ":BPM=120\n:Split=16\n"
    "...X.\n"   // 2250: pad 3
    "...X.\n";  // 2281.25: pad 3 again, before a 40 ms tap is over

void Load(NewKVPlayer& player, const char* text) {
    const auto path = std::filesystem::temp_directory_path() / ("realtime_plan_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(path);
        out << text;
    }
    ASSERT_TRUE(player.LoadUserStep(path.string()));
    std::filesystem::remove(path);
    ASSERT_TRUE(player.InitData());
}

TEST(RealtimeKeyInjector, PlansEveryKeyChangeOfTheChart) {
    NewKVPlayer player;
    Load(player, kChart);
    const PadKeyBindings keys = PadKeyBindings::Defaults(5);
    const int z = SDLK_z, q = SDLK_q, s = SDLK_s, e = SDLK_e, c = SDLK_c;
    struct Case {
        float offset;
        std::vector<Action> expected;
    };
    const std::vector<Case> cases = {
        {0,
         {{1000, true, 0, z, 1000, true},
          {1040, false, 0, z, 1000, false},
          {1250, true, 1, q, 1250, false},
          {1770, false, 1, q, 1250, false},  // held to the tail, and 20 ms past it
          {2000, true, 2, s, 2000, true},
          {2000, true, 4, c, 2000, true},
          {2040, false, 2, s, 2000, false},
          {2040, false, 4, c, 2000, false},
          {2250, true, 3, e, 2250, true},
          {2279.25, false, 3, e, 2250, false},  // up 2 ms before the next press of its pad
          {2281.25, true, 3, e, 2281.25, true},
          {2321.25, false, 3, e, 2281.25, false}}},
        // Early: every press moves, but the long note is still held to its own tail.
        {-60,
         {{940, true, 0, z, 1000, true},
          {980, false, 0, z, 1000, false},
          {1190, true, 1, q, 1250, false},
          {1770, false, 1, q, 1250, false},
          {1940, true, 2, s, 2000, true},
          {1940, true, 4, c, 2000, true},
          {1980, false, 2, s, 2000, false},
          {1980, false, 4, c, 2000, false},
          {2190, true, 3, e, 2250, true},
          {2219.25, false, 3, e, 2250, false},
          {2221.25, true, 3, e, 2281.25, true},
          {2261.25, false, 3, e, 2281.25, false}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("offset " + std::to_string(k.offset));
        const auto plan = RealtimeKeyInjector::Plan(player, 5, keys, k.offset, 40, 20);
        ASSERT_EQ(plan.size(), k.expected.size());
        for (size_t i = 0; i < plan.size(); ++i) {
            SCOPED_TRACE("action " + std::to_string(i));
            EXPECT_DOUBLE_EQ(plan[i].chartMs, k.expected[i].chartMs);
            EXPECT_EQ(plan[i].down, k.expected[i].down);
            EXPECT_EQ(plan[i].pad, k.expected[i].pad);
            EXPECT_EQ(plan[i].key, k.expected[i].key);
            EXPECT_DOUBLE_EQ(plan[i].noteMs, k.expected[i].noteMs);
            EXPECT_EQ(plan[i].tap, k.expected[i].tap);
        }
    }
}

// The timing setting shifts every line by the chart's custom gap; the player still taps against the
// music. Gap 0 and gap +20 with offset +20: the same presses on the music's clock, one set 20 ms after
// its lines, the other on them. Gap +20 with offset 0: the presses 20 ms before the lines, and the long
// note still held to its shifted tail.
TEST(RealtimeKeyInjector, PressesFollowTheMusicNotTheShiftedLines) {
    const PadKeyBindings keys = PadKeyBindings::Defaults(5);
    auto plan = [&](float gap, float offset) {
        NewKVPlayer player;
        player.set_msCustomGap(gap);
        Load(player, kChart);
        return RealtimeKeyInjector::Plan(player, 5, keys, offset, 40, 20);
    };
    const auto onMusic = plan(0, 20), shifted = plan(20, 20), early = plan(20, 0);
    ASSERT_EQ(onMusic.size(), 12u);
    ASSERT_EQ(shifted.size(), onMusic.size());
    ASSERT_EQ(early.size(), onMusic.size());
    for (size_t i = 0; i < onMusic.size(); ++i) {
        SCOPED_TRACE("action " + std::to_string(i));
        EXPECT_DOUBLE_EQ(shifted[i].chartMs, onMusic[i].chartMs);
        EXPECT_EQ(shifted[i].down, onMusic[i].down);
        EXPECT_EQ(shifted[i].pad, onMusic[i].pad);
        EXPECT_DOUBLE_EQ(shifted[i].noteMs, onMusic[i].noteMs + 20);
        EXPECT_DOUBLE_EQ(early[i].noteMs, shifted[i].noteMs);
        if (!onMusic[i].down) continue;
        EXPECT_DOUBLE_EQ(onMusic[i].chartMs - onMusic[i].noteMs, 20);
        EXPECT_DOUBLE_EQ(shifted[i].chartMs - shifted[i].noteMs, 0);
        EXPECT_DOUBLE_EQ(early[i].chartMs - early[i].noteMs, -20);
    }
    // The long note of pad 1: its tail's line is at 1770 with the gap.
    auto release = [](const std::vector<Action>& p, int pad) {
        for (const Action& a : p)
            if (!a.down && a.pad == pad) return a.chartMs;
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(release(early, 1), 1790);
}

TEST(RealtimeKeyInjector, SkipsLanesWithoutAPadOrAKeyAndSaysWhich) {
    NewKVPlayer player;
    Load(player, kChart);
    PadKeyBindings keys = PadKeyBindings::Defaults(5);
    keys.Set(2, {});
    std::vector<std::string> warnings;
    // Four pads: lane 4 has none; pad 2 has no key.
    const auto plan = RealtimeKeyInjector::Plan(player, 4, keys, 0, 40, 20, &warnings);
    for (const Action& a : plan) EXPECT_TRUE(a.pad == 0 || a.pad == 1 || a.pad == 3) << a.pad;
    EXPECT_EQ(plan.size(), 8u);
    EXPECT_EQ(warnings, (std::vector<std::string>{"pad 2 has no key", "lane 4 has no pad in the layout"}));
}

TEST(RealtimeKeyInjector, SummaryTakesNearestRanks) {
    std::vector<double> v;
    for (int i = 1; i <= 200; ++i) v.push_back(i);
    const auto s = RealtimeKeyInjector::Summarize(v);
    EXPECT_EQ(s.n, 200);
    EXPECT_DOUBLE_EQ(s.p50, 100);
    EXPECT_DOUBLE_EQ(s.p99, 198);
    EXPECT_DOUBLE_EQ(s.max, 200);
    EXPECT_EQ(RealtimeKeyInjector::Summarize({}).n, 0);
}

}  // namespace
}  // namespace stage::test
