/*
 * Drives the player's judging in two ways and checks the counts, combos, scores and accuracy that
 * result. Some tests load a small chart and step the clock through it, so the time of a press
 * decides the grade; others call JudgeUnit with the grade already chosen, which exercises the
 * scoring alone. Either way the results land in the State table, where a unit is entered both in
 * its bank's row and in the chart's row, kRow. The timing windows depend on the mode, which the
 * test player fills in before judging starts.
 */
#include <gtest/gtest.h>

#include <map>

#include "chart/new_kv_player.h"
#include "tests/support/chart_load.h"
#include "tests/support/chart_tree.h"

namespace {
using namespace ZEBMobileStepDLL;
using test::MakeBlock;
using test::MakeChart;
using test::MakeDivOfCells;

// The part a cell plays in a long note sits in bits 0x0C: 0x04 for a head, 0x08 for a body, 0x0C
// for a tail and none for a tap. Hold cells also carry 0x10, which the rush cells lack.
constexpr uint32_t kTap = 0x43, kHead = 0x57, kBody = 0x5B, kTail = 0x5F, kRushHead = 0x47, kRushTail = 0x4F;
// Rows 0 to 2 of the state table belong to the banks; this one follows the whole chart, with a
// combo and score of its own.
constexpr int kRow = 3;

// Opens the scoring steps and fields that the rules below pin down.
class ScoringPlayer : public NewKVPlayer {
public:
    ScoringPlayer() {
        Mode().PerfectFrame = 1;
        Mode().Interval = 2.5f;
        // Has to come after the two assignments, since the windows are worked out from the mode.
        SetJudgeTiming();
    }
    using NewKVPlayer::JudgeUnit;
    void set_ScoreJudge(float v) { mScoreJudge = v; }
    // GetGrade answers 9 while nothing is judged, so a test that sets the accuracy by hand needs a
    // count here too.
    void set_JudgedUnits(int v) { mStat[3][kJudgedUnits] = v; }
    // Writes the count directly, so the digest that goes with it stays that of the old count.
    void TamperWithCharges(int v) { addMiss = v; }

    // Steps every millisecond from `from` to `to`; `presses` maps a time to the pads pressed then, and
    // `held` is down throughout.
    void Play(int from, int to, const std::map<int, uint16_t>& presses = {}, uint16_t held = 0) {
        // Single-millisecond steps let each press land on its exact time. An unplayed line becomes
        // a miss only once its window has run out, so `to` must lie well past the last line for
        // that miss to be counted.
        for (int t = from; t <= to; ++t) {
            SetCurrentTime(static_cast<float>(t));
            const auto it = presses.find(t);
            const uint16_t pressed = it == presses.end() ? 0 : it->second;
            // A pad pressed now is also down now, so the second mask always includes the first.
            Judge(pressed, static_cast<uint16_t>(pressed | held));
        }
    }
};

::testing::AssertionResult Load(NewKVPlayer& player, const std::vector<std::vector<uint32_t>>& rows, int lanes = 5) {
    // Rows are 250 ms apart starting at 0, so row 4 is due at 1000 ms. The empty rows in front of
    // it only provide lead time.
    return test::LoadTree(player, *MakeChart({MakeBlock({MakeDivOfCells(0, 250, rows, lanes)})}, lanes));
}

// Judges one perfect tap-only line.
void Perfect(ScoringPlayer& p, int bank = 0) { p.JudgeUnit(bank, 0, true, false, 1, 0, 0); }

TEST(Scoring, APerfectTapAtComboZero) {
    ScoringPlayer player;
    ASSERT_TRUE(Load(player, {{}, {}, {}, {}, {0, kTap}}));
    player.Play(0, 1300, {{1005, 0b10}});
    EXPECT_EQ(player.State(0, 0), 1);
    EXPECT_EQ(player.State(kRow, 0), 1);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kCombo), 1);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kBestCombo), 1);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kScore), 1000);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kJudgedUnits), 1);
    EXPECT_EQ(player.ScoreJudge(), 1.0f);
    EXPECT_EQ(player.Judgment(), 0);
    EXPECT_TRUE(player.IsJudgmentUpdate());
    EXPECT_EQ(player.GetGrade(), 0);
}

TEST(Scoring, ScoreRules) {
    // Grades 0 and 1 start from 1000, grade 2 from 500 and grade 3 from 100. Above combo 50,
    // grades 0 to 2 gain 1000; after that, note number 3 multiplies by 1.5 and 4 by 2. Grade 2 at
    // combo 60 with one note is 500 + 1000 = 1500, and grade 0 with four is (1000 + 1000) * 2 =
    // 4000. Grades 3 and 4 get neither addition, and a miss costs more on a line without taps.
    const struct {
        int judgment, combo, noteNum;
        bool taps;
        int score;
    } cases[] = {
        {0, 0, 0, true, 1000},   {0, 50, 0, true, 1000},  {0, 51, 0, true, 2000},  {1, 60, 3, true, 3000},
        {0, 60, 4, true, 4000},  {2, 10, 3, false, 750},  {2, 60, 1, true, 1500},  {3, 99, 9, true, 100},
        {4, 99, 9, true, -200},  {5, 0, 0, true, -300},   {5, 0, 0, false, -500},  {6, 0, 0, true, 0},
        {-1, 0, 0, true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NewKVPlayer::GetScore(c.judgment, c.combo, c.noteNum, c.taps), c.score)
            << c.judgment << " at combo " << c.combo << " x" << c.noteNum;
    }
}

TEST(Scoring, ComboBonusAndTheTapTimesHoldProduct) {
    ScoringPlayer player;
    // The combo is raised before the line is scored, so these fifty are scored at combos 1 to 50,
    // still without the bonus.
    for (int i = 0; i < 50; ++i) Perfect(player);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kScore), 50000);
    Perfect(player);  // the 51st line in a row
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kScore), 52000);
    // Brings the combo to 59, so the next line is scored at 60: (1000 + 1000) * 1.5 = 3000.
    for (int i = 0; i < 8; ++i) Perfect(player);
    // 1 tap and 3 hold cells at combo 60: the note number is the product, 3.
    player.JudgeUnit(0, 0, true, false, 1, 3, 0);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kScore), 52000 + 8 * 2000 + 3000);
    // 4 taps and no hold: the product is 0, so no multiplier.
    player.JudgeUnit(0, 0, true, false, 4, 0, 0);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kScore), 52000 + 8 * 2000 + 3000 + 2000);
}

TEST(Scoring, MissesCostButTheScoreStaysAtLeastZero) {
    ScoringPlayer player;
    Perfect(player);
    // The arguments are bank, grade, visible, miss-exempt, taps, hold cells and alternate-skin
    // arrows. Grade -1 is a miss and is counted in column 5.
    player.JudgeUnit(0, -1, true, false, 1, 0, 0);  // a line with taps
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kScore), 700);
    player.JudgeUnit(0, -1, true, false, 0, 2, 0);  // hold cells only
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kScore), 200);
    // The chart's 200 would drop to -100 and bank 1 to -300; each row is held at 0 separately.
    player.JudgeUnit(1, -1, true, false, 1, 0, 0);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kScore), 0);
    EXPECT_EQ(player.State(1, NewKVPlayer::kScore), 0);
    EXPECT_EQ(player.State(kRow, 5), 3);
    // The run of three spans banks 0 and 1, because the chart row counts misses in a row whatever
    // their bank.
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kLongestMissRun), 3);
    EXPECT_EQ(player.Judgment(), 5);
}

TEST(Scoring, CombosAcrossGradesAndBanks) {
    ScoringPlayer player;
    Perfect(player, 0);
    Perfect(player, 1);
    player.JudgeUnit(0, 3, true, false, 1, 0, 0);  // a good keeps the combo
    EXPECT_EQ(player.State(0, NewKVPlayer::kCombo), 1);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kCombo), 2);
    Perfect(player, 1);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kCombo), 3);
    player.JudgeUnit(0, 4, true, false, 1, 0, 0);  // a bad in any bank resets the chart combo too
    EXPECT_EQ(player.State(0, NewKVPlayer::kCombo), 0);
    EXPECT_EQ(player.State(1, NewKVPlayer::kCombo), 2);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kCombo), 0);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kBestCombo), 3);
    // A bad breaks the combo but does not start a run of misses.
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kMissRun), 0);
    // Weights 1, 0.95, 0.7, 0.3, 0.1, 0 over all judged units.
    player.JudgeUnit(2, 1, true, false, 1, 0, 0);
    player.JudgeUnit(2, 2, true, false, 1, 0, 0);
    player.JudgeUnit(2, -1, true, false, 1, 0, 0);
    // That is 5.05 / 8, about 0.631. The miss adds nothing to the sum but still counts among the
    // eight units.
    EXPECT_FLOAT_EQ(player.ScoreJudge(), (3 * 1.0f + 0.95f + 0.7f + 0.3f + 0.1f) / 8);
}

TEST(Scoring, MissExemptUnits) {
    ScoringPlayer player;
    // An exempt unit that fails is not entered as a miss. A hidden one is also left out of the
    // judged units, while a visible one is counted there. A pass is graded as usual.
    EXPECT_TRUE(player.JudgeUnit(0, -1, false, true, 1, 0, 0));  // hidden, exempt, failed
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kHiddenExempt), 1);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kHiddenExemptPassed), 0);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kJudgedUnits), 0);
    EXPECT_TRUE(player.JudgeUnit(0, -1, true, true, 1, 0, 0));  // visible, exempt, failed
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kJudgedUnits), 1);
    EXPECT_EQ(player.State(kRow, 5), 0);
    EXPECT_FALSE(player.IsJudgmentUpdate());
    player.JudgeUnit(0, 0, false, true, 0, 2, 0);  // hidden, exempt, passed, no taps
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kHiddenExemptPassed), 1);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kUnitsWithoutTaps), 1);
    EXPECT_EQ(player.State(kRow, 0), 1);
}

TEST(Scoring, AlternateSkinArrowsScoreTheirShare) {
    ScoringPlayer player;
    player.Mode().AltSkinScoreFactor = 0.5f;
    // The share is weighted by the mode's factor: 1 + 0.5 * 1/2.
    player.JudgeUnit(0, 0, true, false, 2, 0, 1);  // one of two arrows: factor 1.25
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kScore), 1250);
    player.JudgeUnit(0, 0, true, false, 0, 0, 3);  // no arrows at all: factor 1, not NaN
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kScore), 2250);
}

TEST(Scoring, MissDefenceTurnsANonBestLineIntoTheBest) {
    ScoringPlayer player;
    ASSERT_TRUE(Load(player, {{}, {}, {}, {}, {kTap}, {kTap}, {kTap}}));
    std::vector<int> told;
    player.onUpdateMissDefence = [&](int left) { told.push_back(left); };
    player.set_AddMiss(2);
    player.Play(0, 2000, {{930, 1}});  // a great, then two lines never pressed
    // The great uses one charge and the first unpressed line the other, so both become grade 0.
    // The third line finds no charge left and stays a miss.
    EXPECT_EQ(told, (std::vector<int>{1, 0}));
    EXPECT_EQ(player.AddMiss(), 0);
    EXPECT_EQ(player.State(kRow, 0), 2);
    EXPECT_EQ(player.State(kRow, 5), 1);

    // A count changed behind the setter's back no longer matches its digest and is never spent.
    ScoringPlayer cheat;
    ASSERT_TRUE(Load(cheat, {{}, {}, {}, {}, {kTap}}));
    cheat.set_AddMiss(2);
    cheat.TamperWithCharges(5);
    cheat.Play(0, 1300, {{930, 1}});
    EXPECT_EQ(cheat.AddMiss(), 5);
    EXPECT_EQ(cheat.State(kRow, 2), 1);
}

TEST(Scoring, GradeIndexAndBonus) {
    const struct {
        float ratio;
        int grade;
    } grades[] = {{1.0f, 0}, {0.99f, 1}, {0.96f, 3}, {0.9f, 4}, {0.7f, 8}, {0.5f, 9}, {-1, 9}};
    for (const auto& c : grades) {
        ScoringPlayer player;
        player.set_JudgedUnits(10);
        player.set_ScoreJudge(c.ratio);
        EXPECT_EQ(player.GetGrade(), c.grade) << c.ratio;
    }
    EXPECT_EQ(ScoringPlayer().GetGrade(), 9);  // nothing judged yet

    // The grade bonus is added after the lane and level factors: ten lanes at ratio 0.97 give 1000
    // * 1.2 + 100000 = 101200. Score 0 at ratio 1 shows the bonus alone, 300000. Level 20 at ratio
    // 0.5 shows the factor alone, 12345 * 2 = 24690.
    const struct {
        int lanes, level;
        float ratio;
        int score, withBonus;
    } bonuses[] = {{5, 15, 0.99f, 100000, 300000}, {10, 8, 0.85f, 100000, 120000}, {5, 3, 1.0f, 0, 300000},
                   {10, 10, 0.97f, 1000, 101200}, {5, 20, 0.5f, 12345, 24690}};
    for (const auto& c : bonuses) {
        ScoringPlayer player;
        ASSERT_TRUE(Load(player, {{kTap}}, c.lanes));
        player.Mode().Level = c.level;
        player.set_JudgedUnits(1);
        player.set_ScoreJudge(c.ratio);
        EXPECT_EQ(player.GetScoreWithBonus(c.score), c.withBonus) << c.lanes << " lanes, level " << c.level;
    }
}

TEST(Scoring, SoundEffectsAndExplosionsOfJudgedArrows) {
    ScoringPlayer player;
    // A hold in lane 1 (250-750 ms), then a tap in lane 3 at 1000 ms.
    ASSERT_TRUE(Load(player, {{}, {0, kHead}, {0, kBody}, {0, kTail}, {0, 0, 0, kTap}, {0, 0, 0, 0, kTap}}));
    std::vector<std::pair<int, int>> effects;
    std::vector<int> explosions;
    player.onUpdateGradeEffect = [&](int grade, int kind) { effects.emplace_back(grade, kind); };
    player.onExplosionEffect = [&](int lane) { explosions.push_back(lane); };
    // 70 ms late earns grade 1 here, whereas 70 ms early earned grade 2 in the miss defence test:
    // the windows reach further on the late side.
    std::map<int, uint16_t> presses = {{250, 0b10}, {1070, 0b1000}};
    // Lane 1 must stay down past the body at 500 ms and the tail at 750 ms and then be released.
    // Play cannot do that, as its held mask stays the same throughout.
    for (int t = 0; t <= 1600; ++t) {
        player.SetCurrentTime(static_cast<float>(t));
        const uint16_t pressed = presses.count(t) ? presses[t] : 0;
        const uint16_t held = t > 250 && t < 800 ? 0b10 : 0;
        player.Judge(pressed, static_cast<uint16_t>(pressed | held));
    }
    // The hold's head reports kind 1, its body and tail kind 2. The tap makes two calls, kinds 0
    // and 3, and the missed line reports grade -1.
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 2}, {0, 2}, {1, 0}, {1, 3}, {-1, 0}};
    EXPECT_EQ(effects, expected);
    EXPECT_EQ(explosions, (std::vector<int>{1, 1, 1, 3}));  // nothing for the missed line
}

TEST(Scoring, AnUnplayedRushIsAMissAtItsTail) {
    ScoringPlayer player;
    ASSERT_TRUE(Load(player, {{}, {kRushHead}, {kRushTail}}));
    player.Play(0, 1000);
    // Head and tail together form one unit, so the rush costs a single miss.
    EXPECT_EQ(player.State(kRow, 5), 1);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kJudgedUnits), 1);
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kScore), 0);

    ScoringPlayer played;
    ASSERT_TRUE(Load(played, {{}, {kRushHead}, {kRushTail}}));
    played.Play(0, 1000, {}, 1);
    EXPECT_EQ(played.State(kRow, NewKVPlayer::kJudgedUnits), 0);
}

TEST(Scoring, JudgingByNoteScoresEveryArrow) {
    ScoringPlayer player;
    ASSERT_TRUE(Load(player, {{}, {kTap, kTap}}));
    player.Mode().bJudgeByNote = true;
    player.Play(0, 800, {{250, 0b11}});
    EXPECT_EQ(player.State(kRow, 0), 3);  // two arrows, then the line
    EXPECT_EQ(player.State(kRow, NewKVPlayer::kJudgedUnits), 3);
}

TEST(Scoring, ANewStageClearsCountsButNotChargesOrAccuracy) {
    ScoringPlayer player;
    player.set_AddMiss(3);
    player.JudgeUnit(0, 2, true, false, 1, 0, 0);
    player.Mode().Level = 12;
    player.Mode().PerfectFrame = 1;
    // The mode goes back to its defaults too, so it has to be filled in again, and SetJudgeTiming
    // called, before the next judging.
    player.ClearForNewStage();
    EXPECT_EQ(player.State(kRow, 2), 0);
    EXPECT_EQ(player.Judgment(), -1);
    EXPECT_EQ(player.Mode().Level, 0);
    EXPECT_EQ(player.Mode().PerfectFrame, 2.5f);
    EXPECT_EQ(player.AddMiss(), 3);
    // 0.7 is the weight of the single grade 2, and it outlives the count it came from.
    EXPECT_FLOAT_EQ(player.ScoreJudge(), 0.7f);
    player.Mode().PerfectFrame = 1;
    player.SetJudgeTiming();
    EXPECT_NEAR(player.Timing().Start, -225.0f, 1e-3f);
    EXPECT_NEAR(player.Timing().End, 183.33333f, 1e-3f);
}

}  // namespace
