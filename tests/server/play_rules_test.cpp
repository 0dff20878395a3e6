// The play rules that need no store: grade and accuracy, the score bound and voiding, item clamps and
// prices, the drop chance and pick.
#include <gtest/gtest.h>

#include <deque>

#include "fixtures/fixture_tables.h"
#include "server/service/play/drop_roll.h"
#include "server/service/play/play_grade.h"
#include "server/service/play/play_items.h"
#include "server/service/play/result_check.h"
#include "server/service/play/score_bound.h"

namespace {

using server::GradePlay;
using server::JudgementCounts;
using server::SongGrade;

TEST(PlayGrade, GradeAndAccuracyFromTheCounts) {
    struct Case {
        JudgementCounts counts;
        bool completed;
        SongGrade grade;
        int accuracy;  // hundredths
    };
    const Case cases[] = {
        {{100, 0, 0, 0, 0, 0}, true, SongGrade::SSS, 10000},
        {{99, 1, 0, 0, 0, 0}, true, SongGrade::SS, 9995},
        {{97, 0, 3, 0, 0, 0}, true, SongGrade::SS, 9910},
        {{88, 0, 12, 0, 0, 0}, true, SongGrade::AAA, 9640},
        {{90, 0, 10, 0, 0, 0}, true, SongGrade::S, 9700},
        {{0, 0, 0, 0, 0, 0}, true, SongGrade::F, 0},
        {{100, 0, 0, 0, 0, 0}, false, SongGrade::Break_F, 10000},
        {{70, 0, 0, 0, 0, 30}, true, SongGrade::D, 7000},
        {{69, 0, 0, 0, 0, 31}, true, SongGrade::F, 6900},
        // Accuracy rounded to two decimals, half up: 53.333 %, 66.666 %, 86.875 %.
        {{1, 0, 0, 2, 0, 0}, true, SongGrade::F, 5333},
        {{2, 0, 0, 0, 0, 1}, true, SongGrade::F, 6667},
        {{6, 1, 0, 0, 0, 1}, true, SongGrade::A, 8688},
    };
    for (const Case& c : cases) {
        const auto g = GradePlay(c.counts, c.completed);
        EXPECT_EQ(g.grade, c.grade) << testing::PrintToString(c.counts);
        EXPECT_EQ(g.accuracyHundredths, c.accuracy) << testing::PrintToString(c.counts);
    }
}

TEST(PlayGrade, ARatioExactlyOnAThresholdTakesTheHigherGrade) {
    // R = T x N exactly, and a little below it.
    struct Case {
        JudgementCounts onThreshold;
        JudgementCounts justBelow;
        SongGrade grade;
    };
    const Case cases[] = {
        {{19, 0, 0, 0, 0, 0}, {19, 1, 0, 0, 0, 0}, SongGrade::SSS},     // 100 / 99.75
        {{80, 20, 0, 0, 0, 0}, {79, 21, 0, 0, 0, 0}, SongGrade::SS},    // 99 / 98.95
        {{27, 0, 3, 0, 0, 0}, {26, 1, 3, 0, 0, 0}, SongGrade::S},       // 97 / 96.83
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(GradePlay(cases[i].onThreshold, true).grade, cases[i].grade) << i;
        EXPECT_LT(GradePlay(cases[i].justBelow, true).grade, cases[i].grade) << i;
    }
    // The lower thresholds through perfect1 and miss alone: k of 100 perfect gives exactly k %.
    const std::pair<long long, SongGrade> exact[] = {{95, SongGrade::AAA}, {90, SongGrade::AA}, {85, SongGrade::A},
                                                     {80, SongGrade::B},   {75, SongGrade::C},  {70, SongGrade::D}};
    for (const auto& [k, grade] : exact) {
        EXPECT_EQ(GradePlay({k, 0, 0, 0, 0, 100 - k}, true).grade, grade) << k;
        EXPECT_EQ(GradePlay({k * 10 - 1, 0, 0, 0, 0, 1000 - k * 10 + 1}, true).grade, static_cast<SongGrade>(static_cast<int>(grade) - 1)) << k;
    }
}

TEST(PlayGrade, HugeCountsDoNotOverflow) {
    const long long big = 2147483647;
    const auto g = GradePlay({big, big, big, big, big, big}, true);
    EXPECT_EQ(g.accuracyHundredths, 5083);  // 305 / 6 = 50.833 %
    EXPECT_EQ(g.grade, SongGrade::F);
}

Data::SendResult Result(JudgementCounts c, int score, int combo, int result = 1) {
    Data::SendResult r;
    r.nPerfect1 = static_cast<int>(c[0]);
    r.nPerfect2 = static_cast<int>(c[1]);
    r.nGreat = static_cast<int>(c[2]);
    r.nGood = static_cast<int>(c[3]);
    r.nBad = static_cast<int>(c[4]);
    r.nMiss = static_cast<int>(c[5]);
    r.nScore = score;
    r.nMaxCombo = combo;
    r.Result = result;
    return r;
}

TEST(ScoreBound, AMaximalHonestScorePassesAndOnePercentMoreIsVoided) {
    // 500 lines, each of four or more perfect1 notes past combo 50: 4000 each, x 1.5 for level 15,
    // plus the SSS bonus.
    const int honest = 500 * 4000 * 15 / 10 + 300000;
    EXPECT_EQ(server::VoidReason(Result({500, 0, 0, 0, 0, 0}, honest, 500), false, 15), "");
    EXPECT_EQ(server::VoidReason(Result({500, 0, 0, 0, 0, 0}, honest + honest / 100, 500), false, 15), "score");
    // The slack is exactly 0.1 % + 10.
    const long long ceiling = server::ScoreCeiling({500, 0, 0, 0, 0, 0}, false, 15, 0);
    EXPECT_EQ(ceiling, honest + honest / 1000 + 10);
    EXPECT_EQ(server::VoidReason(Result({500, 0, 0, 0, 0, 0}, static_cast<int>(ceiling), 500), false, 15), "");
    EXPECT_EQ(server::VoidReason(Result({500, 0, 0, 0, 0, 0}, static_cast<int>(ceiling) + 1, 500), false, 15), "score");
}

TEST(ScoreBound, DoubleChartsLowLevelsAndLowerGrades) {
    // A double chart multiplies by 1.2; levels below 10 count as 10.
    EXPECT_EQ(server::ScoreCeiling({100, 0, 0, 0, 0, 0}, true, 10, 0), (480000 + 300000) * 1001 / 1000 + 10);
    EXPECT_EQ(server::ScoreCeiling({100, 0, 0, 0, 0, 0}, true, 3, 0), server::ScoreCeiling({100, 0, 0, 0, 0, 0}, true, 10, 0));
    // Great 3000, good 100, bad and miss nothing; grade index 1 and 2 bonuses, none below.
    EXPECT_EQ(server::ScoreCeiling({0, 0, 10, 0, 0, 0}, false, 10, 9), 30000 * 1001 / 1000 + 10);
    EXPECT_EQ(server::ScoreCeiling({0, 0, 0, 10, 5, 5}, false, 20, 9), 2000 * 1001 / 1000 + 10);
    EXPECT_EQ(server::ScoreCeiling({0, 0, 0, 0, 0, 0}, false, 10, 1), 150000 * 1001 / 1000 + 10);
    EXPECT_EQ(server::ScoreCeiling({0, 0, 0, 0, 0, 0}, false, 10, 2), 100000 * 1001 / 1000 + 10);
    // A double chart's honest maximum passes there and not on a single chart of the same level.
    const int doubleMax = 200 * 4000 * 12 / 10 * 14 / 10 + 300000;
    EXPECT_EQ(server::VoidReason(Result({200, 0, 0, 0, 0, 0}, doubleMax, 200), true, 14), "");
    EXPECT_EQ(server::VoidReason(Result({200, 0, 0, 0, 0, 0}, doubleMax, 200), false, 14), "score");
    // Forged counts of int32 size cannot overflow the bound.
    EXPECT_GE(server::ScoreCeiling({2147483647, 2147483647, 2147483647, 0, 0, 0}, true, 30, 0), 2147483647LL);
}

TEST(ResultCheck, ImplausibleResultsAreVoided) {
    struct Case {
        Data::SendResult result;
        std::string_view reason;
    };
    const Case cases[] = {
        {Result({50, 30, 20, 0, 0, 0}, 0, 100), ""},
        {Result({50, 30, 20, 0, 0, 0}, 0, 101), "combo"},  // c0 + c1 + c2 + 1
        {Result({50, 30, 20, 9, 9, 9}, 0, 101), "combo"},  // goods, bads and misses extend no combo
        {Result({50, -1, 20, 0, 0, 0}, 0, 10), "negative count"},
        {Result({50, 0, 0, 0, 0, 0}, 0, -1), "negative combo"},
        {Result({50, 0, 0, 0, 0, 0}, -1, 10), "negative score"},
        {Result({50, 0, 0, 0, 0, 0}, 0, 10, 2), "result"},
        {Result({50, 0, 0, 0, 0, 0}, 0, 10, 0), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(server::VoidReason(c.result, false, 5), c.reason) << c.result.nMaxCombo;
}

TEST(PlayItems, CountsAreClampedToTheRowsAndPricedByTheirRow) {
    const server::GameTables tables = test::FixtureTables();  // rows: 3 miss defence, 2 luck rise, 2 SSS reward
    struct Case {
        int m, l, s;
        bool sssHeld;
        int wantM, wantL, wantS;
        long long price;
    };
    const Case cases[] = {
        {0, 0, 0, false, 0, 0, 0, 0},
        {1, 1, 1, false, 1, 1, 1, 10 + 10 + 20},
        {3, 2, 2, false, 3, 2, 2, 25 + 18 + 35},   // n items cost row n's price, not n prices
        {10, 10, 3, false, 3, 2, 2, 25 + 18 + 35},  // the game's initial limits are above the rows
        {-4, -1, -9, false, 0, 0, 0, 0},
        {2, 0, 2, true, 2, 0, 0, 18},               // no SSS item on a chart whose reward is held
    };
    for (const Case& c : cases) {
        Data::SendPlayStart start;
        start.MissDefence = c.m;
        start.LuckRise = c.l;
        start.SSSReward = c.s;
        const auto items = server::GrantPlayItems(tables, start, c.sssHeld);
        EXPECT_EQ(items.m, c.wantM);
        EXPECT_EQ(items.l, c.wantL);
        EXPECT_EQ(items.s, c.wantS);
        EXPECT_EQ(items.price, c.price) << c.m << " " << c.l << " " << c.s;
    }
    server::GameTables none;
    Data::SendPlayStart start;
    start.MissDefence = start.LuckRise = start.SSSReward = 2;
    const auto items = server::GrantPlayItems(none, start, false);
    EXPECT_EQ(items.m + items.l + items.s, 0);
    EXPECT_EQ(items.price, 0);
}

class ScriptedDice final : public server::PlayDice {
public:
    std::deque<double> units;
    std::deque<std::uint32_t> picks;
    double Unit() override {
        const double u = units.front();
        units.pop_front();
        return u;
    }
    std::uint32_t Below(std::uint32_t n) override {
        const std::uint32_t v = picks.front();
        picks.pop_front();
        return v % n;
    }
};

TEST(DropRoll, ChanceIsTheLevelRateRaisedByLuckAndCappedAtOne) {
    server::GameTables t;
    t.exp = {{1, 100, 0.0}, {2, 300, 0.2}, {3, 600, 0.8}};
    t.cheers[1] = {{50, 10}, {100, 20}};  // luck rise +50 %, +100 %
    EXPECT_DOUBLE_EQ(server::DropChance(t, 1, 2), 0.0);
    EXPECT_DOUBLE_EQ(server::DropChance(t, 2, 0), 0.2);
    EXPECT_DOUBLE_EQ(server::DropChance(t, 2, 1), 0.3);
    EXPECT_DOUBLE_EQ(server::DropChance(t, 3, 2), 1.0);
    EXPECT_DOUBLE_EQ(server::DropChance(t, 9, 0), 0.0);  // no row for the level

    ScriptedDice dice;
    dice.units = {0.29, 0.31};
    EXPECT_TRUE(server::RollDrop(dice, 0.3));
    EXPECT_FALSE(server::RollDrop(dice, 0.3));
    EXPECT_TRUE(server::RollDrop(dice, 1.0));  // certain chances use no dice
    EXPECT_FALSE(server::RollDrop(dice, 0.0));
    EXPECT_TRUE(dice.units.empty());
}

TEST(DropRoll, PicksAnUnownedDropSongOrNothing) {
    const server::GameTables tables = test::FixtureTables();  // drop songs: drop01, drop02
    ScriptedDice dice;
    dice.picks = {0, 1, 0};
    EXPECT_EQ(server::PickDropSong(tables, {}, dice), "drop01");
    EXPECT_EQ(server::PickDropSong(tables, {}, dice), "drop02");
    EXPECT_EQ(server::PickDropSong(tables, {"drop01", "free01"}, dice), "drop02");
    EXPECT_EQ(server::PickDropSong(tables, {"drop01", "drop02"}, dice), "");
}

}  // namespace
