// The demo songs' charts: each loads, is played to its end by a perfect player at full combo, the
// levels listed in song.json are the chart files there, with more arrows at higher levels, and every
// line asks only for what two feet can do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/music/demo_content.h"
#include "tools/rhythm_chart/headless_play.h"

namespace {

using music_test::DemoChart;
using music_test::DemoSongs;

struct Play {
    rhythm::tools::PlayResult result;
    int arrows = 0;
};

Play PlayPerfectly(const DemoChart& chart) {
    rhythm::tools::HeadlessPlayer player;
    Play play;
    if (!music_test::LoadChart(chart, player)) return play;
    rhythm::tools::PlayOptions options;
    options.doubleType = chart.isDouble;
    options.level = chart.level;
    rhythm::tools::StartStage(player, options);
    const auto end = rhythm::tools::PlayEndMs(player);
    if (!end) {
        ADD_FAILURE() << chart.file << " is too long to play";
        return play;
    }
    const auto events = rhythm::tools::AutoPlayEvents(player, 0);
    for (const auto& e : events) play.arrows += e.down ? 1 : 0;
    play.result = rhythm::tools::RunHeadlessPlay(player, events, options, *end);
    return play;
}

TEST(DemoCharts, ThereAreEightSongsWithFourSingleAndTwoDoubleCharts) {
    const auto songs = DemoSongs();
    EXPECT_GE(songs.size(), 8u);
    for (const auto& song : songs) {
        std::ifstream in(song.folder / "song.json");
        const auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(json.is_object()) << song.id << "/song.json";
        for (const char* field : {"TitleEng", "TitleKor", "ArtistEng", "ArtistKor", "Bpm", "score"})
            EXPECT_TRUE(json.contains(field) && json[field].is_string()) << song.id << " has no " << field;
        std::set<std::string> listed, present;
        for (const auto& [type, prefix] : {std::pair{"Single", "s"}, std::pair{"Double", "d"}})
            for (const auto& level : json["Levels"][type]) listed.insert(prefix + std::to_string(level.get<int>()));
        int singles = 0, doubles = 0, easy = 0, expert = 0;
        for (const auto& chart : song.charts) {
            present.insert((chart.isDouble ? "d" : "s") + std::to_string(chart.level));
            (chart.isDouble ? doubles : singles)++;
            if (!chart.isDouble && chart.level <= 4) ++easy;
            if (!chart.isDouble && chart.level >= 16) ++expert;
        }
        EXPECT_EQ(listed, present) << song.id << ": song.json's levels and the chart files differ";
        EXPECT_GE(singles, 4) << song.id;
        EXPECT_GE(doubles, 2) << song.id;
        EXPECT_GE(easy, 1) << song.id << " has no easy chart";
        EXPECT_GE(expert, 1) << song.id << " has no expert chart";
    }
}

TEST(DemoCharts, EveryChartPlaysToTheEndAtFullCombo) {
    for (const auto& song : DemoSongs()) {
        int previousArrows = 0;
        for (bool isDouble : {false, true}) {
            std::vector<DemoChart> charts;
            for (const auto& c : song.charts)
                if (c.isDouble == isDouble) charts.push_back(c);
            std::sort(charts.begin(), charts.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
            previousArrows = 0;
            for (const auto& chart : charts) {
                SCOPED_TRACE(chart.file.string());
                const Play play = PlayPerfectly(chart);
                const auto& r = play.result;
                EXPECT_FALSE(r.broken);
                EXPECT_GT(r.counts[0], 0);
                for (int k = 2; k < 6; ++k) EXPECT_EQ(r.counts[k], 0) << "judgement " << k;
                EXPECT_EQ(r.combo, r.maxCombo);
                // Harder charts of a song ask for more.
                EXPECT_GT(play.arrows, previousArrows) << "level " << chart.level;
                previousArrows = play.arrows;
            }
        }
    }
}

}  // namespace

namespace {

// Between them the demo charts use every timing feature: a tempo change, a stop (a division that takes
// no time), a speed change, a speed ramp and a block of random alternatives.
TEST(DemoCharts, TheDemoUsesEveryTimingFeature) {
    bool tempoChange = false, stop = false, speedChange = false, ramp = false, randomBlock = false;
    for (const auto& song : DemoSongs())
        for (const auto& chart : song.charts) {
            ZEBMobileStepDLL::Step player;
            if (!music_test::LoadChart(chart, player)) continue;
            std::set<float> msPerLine;
            for (const auto& block : player.step()->pBlock) {
                if ((block.DivSel & ZEBMobileStepDLL::Block_h_t::kRandomDiv) && block.pDiv.size() >= 2) randomBlock = true;
                for (const auto& div : block.pDiv) {
                    // A stop has no tempo of its own.
                    if (div->bmFlags & ZEBMobileStepDLL::Div_h_t::kFlagNoTime)
                        stop = true;
                    else
                        msPerLine.insert(div->msPerLine() * static_cast<float>(div->nBeatSplit));
                    if (div->Speed != 1.0f) speedChange = true;
                    if (div->bmFlags & ZEBMobileStepDLL::Div_h_t::kFlagSpeedRamp) ramp = true;
                }
            }
            if (msPerLine.size() >= 2) tempoChange = true;
        }
    EXPECT_TRUE(tempoChange);
    EXPECT_TRUE(stop);
    EXPECT_TRUE(speedChange);
    EXPECT_TRUE(ramp);
    EXPECT_TRUE(randomBlock);
}


// Beats from the current time to line 0 of a later block (or the current one) as the note field places
// it: what is left of the current division, then each later division's lines and the gap before it.
float FieldBeatsTo(const ZEBMobileStepDLL::Step& player, int block) {
    const int current = player.CurPos().block;
    const auto* div = player.GetDiv(current);
    float beats = player.Beat() - div->BeatPerLine * static_cast<float>(player.CurPos().line);
    for (int k = current + 1; k <= block; ++k) {
        const auto* previous = player.GetDiv(k - 1);
        beats += previous->BeatPerLine * static_cast<float>(previous->nLine) + player.GetDiv(k)->Gap();
    }
    return beats;
}

// s006 holds its breath for a second before the last chorus: a division that takes no time, after which
// the chorus starts with no gap. Through the breath the arrows stand still (the scroll offset does not
// move), with the chorus's first line waiting on the judgement row; they move on, without a jump, when
// the music comes back.
TEST(DemoCharts, S006StopsTheArrowsThroughItsBreath) {
    const auto songs = DemoSongs();
    const auto song = std::find_if(songs.begin(), songs.end(), [](const auto& s) { return s.id == "s006"; });
    ASSERT_NE(song, songs.end());
    ASSERT_FALSE(song->charts.empty());
    for (const auto& chart : song->charts) {
        SCOPED_TRACE(chart.file.filename().string());
        ZEBMobileStepDLL::Step player;
        ASSERT_TRUE(music_test::LoadChart(chart, player));
        int stop = -1;
        const int blocks = static_cast<int>(player.step()->pBlock.size());
        for (int b = 1; b + 1 < blocks; ++b)
            if (player.GetDiv(b)->bmFlags & ZEBMobileStepDLL::Div_h_t::kFlagNoTime) stop = b;
        ASSERT_GT(stop, 0) << "no division that takes no time between two others";
        const auto* breath = player.GetDiv(stop);
        const auto* chorus = player.GetDiv(stop + 1);
        EXPECT_EQ(breath->msPerLine(), 0.0f);
        EXPECT_EQ(breath->nLine, 0);
        const float from = ZEBMobileStepDLL::Step::DivEndTime(player.GetDiv(stop - 1));
        const float to = breath->msStart;
        EXPECT_NEAR(to - from, 1000.0f, 1.0f);
        EXPECT_EQ(chorus->msStart, to);
        EXPECT_EQ(chorus->Gap(), 0.0f);

        // One millisecond of the chorus's tempo, in beats: the most the field may move in a step.
        const float beatsPerMs = chorus->BeatPerLine / chorus->msPerLine();
        float stillBeat = 0, stillField = 0, previous = 0;
        bool haveStill = false;
        for (float t = from - 300.0f; t <= to + 300.0f; t += 1.0f) {
            player.SetCurrentTime(t);
            player.UpdateBeat();
            const float field = FieldBeatsTo(player, stop + 1);
            if (t > from - 300.0f) {
                EXPECT_LE(std::abs(field - previous), beatsPerMs * 1.01f + 1e-4f) << "a jump at " << t;
            }
            if (t >= from + 2.0f && t <= to - 2.0f) {
                if (!haveStill) {
                    stillBeat = player.Beat();
                    stillField = field;
                    haveStill = true;
                }
                EXPECT_EQ(player.Beat(), stillBeat) << "the scroll moves at " << t;
                EXPECT_EQ(field, stillField) << "the arrows move at " << t;
            }
            previous = field;
        }
        ASSERT_TRUE(haveStill);
        EXPECT_NEAR(stillField, 0.0f, 1e-3f);
        // Before and after the breath the arrows go at the music's tempo.
        for (const float t : {from - 300.0f, to + 300.0f}) {
            ZEBMobileStepDLL::Step moving;
            ASSERT_TRUE(music_test::LoadChart(chart, moving));
            moving.SetCurrentTime(t);
            moving.UpdateBeat();
            const float before = FieldBeatsTo(moving, stop + 1);
            moving.SetCurrentTime(t + 100.0f);
            moving.UpdateBeat();
            EXPECT_NEAR(before - FieldBeatsTo(moving, stop + 1), 100.0f * beatsPerMs, 1e-3f) << "at " << t;
        }
    }
}

}  // namespace

namespace {

// What a line may ask: below the top single level of a song one lane per foot (a jump at most); the top
// level may add a third; a double chart four. A running hold keeps its foot (up to and including its
// tail's line), so it counts against that limit; no arrow may come on a lane whose hold is still
// running, and every hold ends.
struct HandFault {
    std::string where;
};

std::vector<HandFault> ImpossibleHands(const DemoChart& chart, int widest) {
    std::vector<HandFault> faults;
    ZEBMobileStepDLL::Step player;
    if (!music_test::LoadChart(chart, player)) return faults;
    const int lanes = chart.isDouble ? 10 : 5;
    namespace A = ZEBMobileStepDLL::Attributes;
    std::vector<bool> heldBefore(lanes, false);
    const auto& blocks = player.step()->pBlock;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        std::vector<bool> afterFirst;
        // Each alternative of a random block starts from the holds running when the block starts.
        for (std::size_t d = 0; d < blocks[b].pDiv.size(); ++d) {
            std::vector<bool> held = heldBefore;
            const auto& div = *blocks[b].pDiv[d];
            for (int i = 0; i < div.nLine; ++i) {
                const auto where = chart.file.filename().string() + " block " + std::to_string(b) + " division " +
                                   std::to_string(d) + " line " + std::to_string(i);
                int pressed = 0;
                const auto running = static_cast<int>(std::count(held.begin(), held.end(), true));
                for (int lane = 0; lane < lanes; ++lane) {
                    const auto* cell = div.pLine[static_cast<std::size_t>(i)]->slot(lane);
                    if (!cell || cell->Type() != A::Normal) continue;
                    const auto kind = cell->Long();
                    const bool isLong = (cell->Attr() & A::bLong) != 0;
                    const bool press = !isLong || kind == A::LongStart;
                    if (press) {
                        ++pressed;
                        if (held[static_cast<std::size_t>(lane)])
                            faults.push_back({where + ": an arrow on held lane " + std::to_string(lane)});
                    }
                    if (isLong && kind == A::LongStart) held[static_cast<std::size_t>(lane)] = true;
                    if (isLong && kind == A::LongEnd) held[static_cast<std::size_t>(lane)] = false;
                }
                if (pressed + running > widest)
                    faults.push_back({where + ": " + std::to_string(pressed + running) + " lanes at once"});
            }
            if (d == 0) afterFirst = held;
        }
        heldBefore = afterFirst;
    }
    for (int lane = 0; lane < lanes; ++lane)
        if (heldBefore[static_cast<std::size_t>(lane)])
            faults.push_back({chart.file.filename().string() + ": the hold on lane " + std::to_string(lane) + " never ends"});
    return faults;
}

TEST(DemoCharts, EveryLineAsksOnlyForWhatTwoFeetCanDo) {
    for (const auto& song : DemoSongs()) {
        int topSingle = 0;
        for (const auto& c : song.charts)
            if (!c.isDouble) topSingle = std::max(topSingle, c.level);
        for (const auto& chart : song.charts) {
            const int widest = chart.isDouble ? 4 : chart.level == topSingle ? 3 : 2;
            for (const auto& fault : ImpossibleHands(chart, widest)) ADD_FAILURE() << song.id << " " << fault.where;
        }
    }
}

}  // namespace
