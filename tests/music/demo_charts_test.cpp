// The demo songs' charts: each loads, is played to its end by a perfect player at full combo, the
// levels listed in song.json are the chart files there, with more arrows at higher levels, and every
// line asks only for what two feet can do.
#include <gtest/gtest.h>

#include <algorithm>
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

// Between them the demo charts use every timing feature: a tempo change, a stop (a gap before a
// later division), a speed change, a speed ramp and a block of random alternatives.
TEST(DemoCharts, TheDemoUsesEveryTimingFeature) {
    bool tempoChange = false, stop = false, speedChange = false, ramp = false, randomBlock = false;
    for (const auto& song : DemoSongs())
        for (const auto& chart : song.charts) {
            ZEBMobileStepDLL::Step player;
            if (!music_test::LoadChart(chart, player)) continue;
            std::set<float> msPerLine;
            bool first = true;
            for (const auto& block : player.step()->pBlock) {
                if ((block.DivSel & ZEBMobileStepDLL::Block_h_t::kRandomDiv) && block.pDiv.size() >= 2) randomBlock = true;
                for (const auto& div : block.pDiv) {
                    msPerLine.insert(div->msPerLine() * static_cast<float>(div->nBeatSplit));
                    if (!first && div->Gap() > 0) stop = true;
                    if (div->Speed != 1.0f) speedChange = true;
                    if (div->bmFlags & ZEBMobileStepDLL::Div_h_t::kFlagSpeedRamp) ramp = true;
                }
                first = false;
            }
            if (msPerLine.size() >= 2) tempoChange = true;
        }
    EXPECT_TRUE(tempoChange);
    EXPECT_TRUE(stop);
    EXPECT_TRUE(speedChange);
    EXPECT_TRUE(ramp);
    EXPECT_TRUE(randomBlock);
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
