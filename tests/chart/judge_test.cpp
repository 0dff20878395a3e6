/*
 * Plays small charts through the step judgement and checks what it reports, and at which
 * millisecond. Load gives a Recorder a chart, At and Run move its time forward and pass in the
 * pads, and the judgement answers through virtual methods that Recorder overrides to collect
 * Reports. The tests then compare those lists, whole or by kind, with the expected ones. Reports
 * pile up and time runs on within a Recorder, so each separate play takes a fresh one, loaded
 * before its first step.
 */
#include <gtest/gtest.h>

#include <bit>

#include "chart/step.h"
#include "tests/support/chart_load.h"
#include "tests/support/chart_tree.h"
#include "tests/support/temp_file.h"

namespace {
using namespace ZEBMobileStepDLL;
using test::MakeBlock;
using test::MakeChart;
using test::MakeDivOfCells;

// Attribute words as the chart's cells hold them. Where a test needs a parameter, for an item, a
// special or a bank, it is or-ed in from bit 16 upwards.
constexpr uint32_t kTap = 0x43, kHead = 0x57, kBody = 0x5B, kTail = 0x5F;
constexpr uint32_t kRushHead = 0x47, kRushBody = 0x4B, kRushTail = 0x4F;

struct Report {
    char kind;  // N note, P leftover press, L line, I item, S special
    // For items and specials, bank carries the item's parameter instead. The lane is -1 for line
    // reports, and grade -1 means a miss or a press that hit nothing.
    int bank, lane, grade, line;
    // Compared exactly. That works because it is the very time passed to At, not a computed one.
    float at;
    bool operator==(const Report&) const = default;
};

// Lets gtest print a readable list when two report vectors differ.
std::ostream& operator<<(std::ostream& os, const Report& r) {
    return os << r.kind << "(bank " << r.bank << ", lane " << r.lane << ", grade " << r.grade << ", line " << r.line
              << " at " << r.at << ")";
}

// Records every report of the judgement, with the windows the game uses.
class Recorder : public Step {
public:
    // These numbers give the limits used throughout: grades end at 16.67, 58.33, 100 and 141.67
    // ms, a line can be hit from 183.33 ms ahead, and it expires 225 ms after its time. A tap at
    // 1000 ms is therefore open from 816.67 and missed at 1225.
    Recorder() { SetJudgeTiming(16.666666f, 41.666664f, 5, 41.666664f); }

    std::vector<Report> reports;
    bool lineResult = false;

    // One fixed step at `ms`: pads pressed now and pads down.
    void At(float ms, uint16_t pressed = 0, uint16_t held = 0) {
        // The time is set first, because Judge works at the current time and the reports copy it.
        SetCurrentTime(ms);
        // A pad that goes down in this step is also down, so pressed is merged into held and the
        // two cannot contradict each other.
        Judge(pressed, static_cast<uint16_t>(pressed | held));
    }
    // Steps every millisecond from `from` to `to`, with `held` down throughout.
    void Run(int from, int to, uint16_t held = 0) {
        // Both ends are included, so a neighbouring Run or At must start one millisecond further
        // on. Run passes held pads only; a new press needs At.
        for (int t = from; t <= to; ++t) At(static_cast<float>(t), 0, held);
    }
    std::vector<Report> Of(char kind) const {
        std::vector<Report> out;
        for (const auto& r : reports) if (r.kind == kind) out.push_back(r);
        return out;
    }

protected:
    bool JudgeNote(int bank, int index, Note* cell, int grade) override {
        // A null cell means that a press found no note to hit, recorded as 'P' in place of 'N'.
        reports.push_back({cell ? 'N' : 'P', bank, index, grade, ProcessingPos().line, msCurTime()});
        return false;
    }
    bool JudgeItem(int index, int param, int grade) override {
        reports.push_back({'I', param, index, grade, ProcessingPos().line, msCurTime()});
        // The base method still runs, so its changes to the cell, such as hiding it, can be
        // checked after the report.
        return Step::JudgeItem(index, param, grade);
    }
    bool JudgeSpecial(int index, int param, int grade) override {
        reports.push_back({'S', param, index, grade, ProcessingPos().line, msCurTime()});
        return Step::JudgeSpecial(index, param, grade);
    }
    bool JudgeLine(int bank, Line&, int grade, const Position& pos) override {
        // Takes the line from pos, the position handed in with the report. The answer is the
        // test's choice through lineResult; true is what sets off the changes to long notes
        // checked further down.
        reports.push_back({'L', bank, -1, grade, pos.line, msCurTime()});
        return lineResult;
    }
};

// One division from 0 ms, 250 ms per line.
::testing::AssertionResult Load(Step& player, const std::vector<std::vector<uint32_t>>& rows, int lanes = 5) {
    // Row i lies at 250 * i ms, so a tap in the fifth row, index 4, is due at 1000 ms. An empty
    // row is a line without notes.
    return test::LoadTree(player, *MakeChart({MakeBlock({MakeDivOfCells(0, 250, rows, lanes)})}, lanes));
}

// The errors sit on both sides of each limit: 58.3 is still grade 1 and 58.4 already grade 2. Past
// 141.67 the grade stays at 4 however large the error.
TEST(Judge, GradeBoundariesOfTheDefaultWindows) {
    const struct {
        float errorMs;
        int grade;
    } cases[] = {{0, 0}, {16.6f, 0}, {17, 1}, {58.3f, 1}, {58.4f, 2}, {99.9f, 2}, {100.1f, 3}, {141.6f, 3},
                 {141.7f, 4}, {400, 4}};
    Recorder step;
    for (auto c : cases) EXPECT_EQ(step.GetGrade(c.errorMs), c.grade) << c.errorMs;
    // 16.67 + 4 * 41.67 gives the 183.33 ahead, and one more 41.67 gives the 225 behind.
    EXPECT_NEAR(step.Timing().Start, -225.0f, 1e-4f);
    EXPECT_NEAR(step.Timing().End, 183.33333f, 1e-4f);

    // Windows a caller may set badly still give a grade, never a failure or undefined arithmetic.
    Step odd;
    // With a zero second value there is no width to divide the remaining 40 ms by, and the last of
    // the five grades is given. With a zero third value there are no grades to choose from, and
    // the result is 0.
    odd.SetJudgeTiming(10, 0, 5, 0);
    EXPECT_EQ(odd.GetGrade(50), 4);
    odd.SetJudgeTiming(10, 20, 0, 0);
    EXPECT_EQ(odd.GetGrade(50), 0);
}

// Compares with std::countr_zero for all nonzero ten-bit masks, then covers an empty mask, which
// gives -1, and bits above those ten.
TEST(Judge, GetIndexIsTheLowestLane) {
    for (uint32_t mask = 1; mask < 1024; ++mask) EXPECT_EQ(Step::GetIndex(mask), std::countr_zero(mask)) << mask;
    EXPECT_EQ(Step::GetIndex(0), -1);
    EXPECT_EQ(Step::GetIndex(1u << 12), 12);
    EXPECT_EQ(Step::GetIndex(0x8000u | (1u << 11)), 11);
}

TEST(Judge, TapTimingGivesTheGrade) {
    const struct {
        // Early and late are not graded alike: 70 ms early is grade 2, yet 40 ms late is still
        // grade 0. The late rows fit an allowance of 41.67 ms: 60 becomes 18.33, grade 1, and 100
        // becomes 58.33, just over the limit into grade 2.
        int offsetMs, grade;
    } cases[] = {{-10, 0}, {40, 0}, {-70, 2}, {60, 1}, {-150, 4}, {-183, 4}, {100, 2}};
    for (const auto& c : cases) {
        Recorder player;
        ASSERT_TRUE(Load(player, {{}, {}, {}, {}, {0, 0, kTap}}));  // a tap in lane 2 at 1000 ms
        player.Run(0, 999 + c.offsetMs);
        player.At(1000.0f + c.offsetMs, 1u << 2);
        player.Run(1001 + c.offsetMs, 1600);
        // The line has a single tap, so the hit completes it and both reports come in the same
        // step with the same grade.
        const std::vector<Report> expected = {{'N', 0, 2, c.grade, 4, 1000.0f + c.offsetMs},
                                              {'L', 0, -1, c.grade, 4, 1000.0f + c.offsetMs}};
        EXPECT_EQ(player.reports, expected) << c.offsetMs;
    }
}

TEST(Judge, APressBeforeTheWindowFindsNoLine) {
    Recorder player;
    ASSERT_TRUE(Load(player, {{}, {}, {}, {}, {0, 0, kTap}}));
    player.Run(0, 799);
    player.At(800, 1u << 2);  // 200 ms early: the window reaches only 183.33 ms ahead
    player.Run(801, 1600);
    // The early press is used up as a leftover and is not kept for the tap, which goes on to
    // expire at 1000 + 225.
    const std::vector<Report> expected = {{'P', 0, 2, -1, 0, 800}, {'N', 0, 2, -1, 4, 1225}, {'L', 0, -1, -1, 4, 1225}};
    EXPECT_EQ(player.reports, expected);
}

TEST(Judge, ALineIsRegisteredAndExpiresExactlyOnce) {
    Recorder player;
    ASSERT_TRUE(Load(player, {{kTap}, {}, {}, {}, {kTap}, {}}));
    player.Run(0, 816);
    EXPECT_EQ(player.JudgeEndPos(), Position(0, 4));
    player.At(817);  // 817 + 183.33 reaches the line at 1000
    EXPECT_EQ(player.JudgeEndPos(), Position(0, 5));
    EXPECT_EQ(player.JudgeInfoAt(4).bmJudgeLeft[0], 1u);
    EXPECT_EQ(player.JudgeInfoAt(4).nNormalNote[0], 1);
    player.Run(818, 3000);
    // Both lines expire 225 ms after their time and are reported once, although the run goes on to
    // 3000.
    const std::vector<Report> expected = {{'N', 0, 0, -1, 0, 225}, {'L', 0, -1, -1, 0, 225},
                                          {'N', 0, 0, -1, 4, 1225}, {'L', 0, -1, -1, 4, 1225}};
    EXPECT_EQ(player.reports, expected);
}

TEST(Judge, ALineIsGradedByTheMeanErrorOfItsTaps) {
    Recorder player;
    ASSERT_TRUE(Load(player, {{}, {}, {}, {}, {kTap, kTap}}));
    player.Run(0, 929);
    player.At(930, 0b10);        // 70 ms early
    player.Run(931, 989, 0b10);  // still held: a hold never hits a tap
    player.At(990, 0b01, 0b10);  // 10 ms early
    player.Run(991, 1600);
    // The mean of 70 and 10 is 40, hence grade 1, where the two taps alone would be 2 and 0. The
    // line is reported with its last tap, at 990.
    EXPECT_EQ(player.Of('L'), (std::vector<Report>{{'L', 0, -1, 1, 4, 990}}));  // GetGrade(40) = 1
    EXPECT_EQ(player.Of('N').size(), 2u);

    Recorder half;
    ASSERT_TRUE(Load(half, {{}, {}, {}, {}, {kTap, kTap}}));
    half.Run(0, 999);
    half.At(1000, 0b01);
    half.Run(1001, 1600);
    // One missed tap fails the whole line, whatever the other one scored, and the line report
    // waits until that tap expires.
    const std::vector<Report> expected = {{'N', 0, 0, 0, 4, 1000}, {'N', 0, 1, -1, 4, 1225}, {'L', 0, -1, -1, 4, 1225}};
    EXPECT_EQ(half.reports, expected);
}

TEST(Judge, APressIsConsumedByOneArrowOnly) {
    Recorder player;
    ASSERT_TRUE(Load(player, {{}, {}, {}, {}, {kTap}, {kTap}}));  // lane 0 at 1000 and 1250
    player.Run(0, 1099);
    // 100 ms late for the line at 1000 and 150 ms early for the one at 1250, so both are open. The
    // second gets nothing from this press and expires at 1475.
    player.At(1100, 1);  // inside both windows: the earlier line takes it
    player.Run(1101, 1600);
    const std::vector<Report> expected = {{'N', 0, 0, 2, 4, 1100}, {'L', 0, -1, 2, 4, 1100},
                                          {'N', 0, 0, -1, 5, 1475}, {'L', 0, -1, -1, 5, 1475}};
    EXPECT_EQ(player.reports, expected);
}

TEST(Judge, AHeldPadNeverHitsATap) {
    Recorder player;
    ASSERT_TRUE(Load(player, {{}, {}, {}, {}, {kTap}}));
    // The pad is down from the first step, but never as a new press, so the tap runs out at 1225.
    player.Run(0, 1600, 1);
    EXPECT_EQ(player.Of('L'), (std::vector<Report>{{'L', 0, -1, -1, 4, 1225}}));
}

TEST(Judge, AHoldIsJudgedLineByLineWhileHeld) {
    // Head at 250 ms, body at 500, tail at 750, all in lane 1.
    const std::vector<std::vector<uint32_t>> rows = {{}, {0, kHead}, {0, kBody}, {0, kTail}, {}};
    Recorder player;
    ASSERT_TRUE(Load(player, rows));
    player.Run(0, 99);
    player.At(100, 0b10);       // pressed early: the head waits for its time
    player.Run(101, 800, 0b10);
    player.Run(801, 1200);
    // The head is judged at its own time, 250. Body and tail need only the held pad and count from
    // the first step within 16.67 ms of their time: 500 - 16 = 484 and 750 - 16 = 734.
    const std::vector<Report> expected = {{'N', 0, 1, 0, 1, 250}, {'L', 0, -1, 0, 1, 250}, {'N', 0, 1, 0, 2, 484},
                                          {'L', 0, -1, 0, 2, 484}, {'N', 0, 1, 0, 3, 734}, {'L', 0, -1, 0, 3, 734}};
    EXPECT_EQ(player.reports, expected);

    Recorder released;
    ASSERT_TRUE(Load(released, rows));
    released.At(0);
    released.At(1, 0b10);
    released.Run(2, 600, 0b10);  // let go before the tail
    released.Run(601, 1200);
    // The pad is up from 601, before the tail can count at 734, so the tail expires at 750 + 225 =
    // 975.
    EXPECT_EQ(released.Of('L').back(), (Report{'L', 0, -1, -1, 3, 975}));

    // A hold pressed 90 ms late still catches the head; 110 ms late it does not.
    for (int late : {90, 110}) {
        Recorder player2;
        ASSERT_TRUE(Load(player2, rows));
        player2.Run(0, 249 + late);
        player2.At(250.0f + late, 0b10);
        player2.Run(251 + late, 800, 0b10);
        player2.Run(801, 1200);
        // The first line report is the head's in both cases. Missed, the head expires at 475,
        // before the body can be judged at 484.
        EXPECT_EQ(player2.Of('L').front().grade, late == 90 ? 0 : -1) << late;
    }
}

TEST(Judge, AJudgedLongLineStartsTheBodyThatFollows) {
    Recorder player;
    // Makes JudgeLine answer true, on which the changes checked below depend.
    player.lineResult = true;
    ASSERT_TRUE(Load(player, {{0, kHead}, {0, kBody}, {0, kBody}, {0, kTail}}));
    player.At(0, 0b10);
    const Div& div = *player.GetDiv(0);
    // Judged at 0 ms, the head is hidden and marked, and the next body cell becomes the new start
    // of what is left. Only the cell directly after it changes; the second body still is a plain
    // middle.
    EXPECT_EQ(div.pLine[0]->slot(1)->YTable(), Effects::Hidden);
    EXPECT_EQ(div.pLine[0]->slot(1)->Attr(), kHead | Attributes::bChecked);
    EXPECT_EQ(div.pLine[1]->slot(1)->Long(), Attributes::LongMiddleFirst);
    EXPECT_EQ(div.pLine[2]->slot(1)->Long(), Attributes::LongMiddle);
    player.Run(1, 800, 0b10);
    // The change has moved on to the last body cell. The tail keeps its kind, since it is no
    // middle to be turned into a first one.
    EXPECT_EQ(div.pLine[2]->slot(1)->Long(), Attributes::LongMiddleFirst);
    EXPECT_EQ(div.pLine[3]->slot(1)->Long(), Attributes::LongEnd);
    EXPECT_EQ(player.Of('L').size(), 4u);
}

TEST(Judge, ARushThatWasPlayedIsNoMissAtItsTail) {
    // Rush head at 250, body at 500, tail at 750 in lane 0.
    const std::vector<std::vector<uint32_t>> rows = {{}, {kRushHead}, {kRushBody}, {kRushTail}, {}};
    const struct {
        const char* what;
        // The head is due at 250, so a press at 100 is 150 ms early and still within the 183.33 ms
        // reach.
        int pressAt;  // -1: never
        uint32_t tail;
        bool missed;
    } cases[] = {
        {"never pressed", -1, kRushTail, true},
        {"hit once inside the rush", 400, kRushTail, false},
        {"hit just before its head", 100, kRushTail, false},
        {"never pressed, tail without miss", -1, kRushTail | Attributes::bNoMiss, false},
    };
    for (const auto& c : cases) {
        auto chartRows = rows;
        chartRows[3] = {c.tail};
        Recorder player;
        ASSERT_TRUE(Load(player, chartRows));
        // Steps by hand instead of using Run, so that the pad goes down in exactly one step.
        for (int t = 0; t <= 1200; ++t) player.At(static_cast<float>(t), t == c.pressAt ? 1 : 0);
        const auto notes = player.Of('N');
        if (c.missed) {
            // One miss for the whole rush, at the tail's expiry, 750 + 225. Head and body report
            // nothing of their own.
            EXPECT_EQ(notes, (std::vector<Report>{{'N', 0, 0, -1, 3, 975}})) << c.what;
        } else {
            EXPECT_TRUE(notes.empty()) << c.what;
        }
        EXPECT_TRUE(player.Of('L').empty()) << "rush lines are never reported as lines: " << c.what;
    }
}

TEST(Judge, ItemsAndSpecialsAreReportedWhenTheyExpire) {
    Recorder player;
    ASSERT_TRUE(Load(player, {{}, {0x41 | (7u << 16), 0x42 | (9u << 16)}}));
    player.Run(0, 249);
    player.At(250, 0b11);  // pads do not hit items
    player.Run(251, 600);
    // The two presses end as leftovers although both cells are open at 250. Item and special are
    // reported with their parameters, 7 and 9, only when they expire at 250 + 225.
    const std::vector<Report> expected = {
        {'P', 0, 0, -1, 0, 250}, {'P', 0, 1, -1, 0, 250}, {'I', 7, 0, -1, 1, 475}, {'S', 9, 1, -1, 1, 475}};
    EXPECT_EQ(player.reports, expected);
    const Line& line = *player.GetDiv(0)->pLine[1];
    EXPECT_EQ(line.slot(0)->Bank(), 3);
    EXPECT_EQ(line.slot(0)->YTable(), Effects::Hidden);
    EXPECT_EQ(line.slot(1)->YTable(), Effects::Hidden);
}

TEST(Judge, BanksComeFromTheParameterUnlessForcedToOne) {
    for (bool forced : {false, true}) {
        Recorder player;
        player.set_ForceSingleBank(forced);
        // Two taps on one line whose parameters put them in different banks: 4 is reported as bank
        // 1 and 2 as bank 2.
        ASSERT_TRUE(Load(player, {{}, {kTap | (4u << 16), kTap | (2u << 16)}}));
        player.Run(0, 249);
        player.At(250, 0b11);
        player.Run(251, 600);
        const auto lines = player.Of('L');
        if (forced) {
            // Forced into bank 0, the two taps make up one line with one report; otherwise each
            // bank completes a line of its own in the same step.
            EXPECT_EQ(lines, (std::vector<Report>{{'L', 0, -1, 0, 1, 250}}));
        } else {
            EXPECT_EQ(lines, (std::vector<Report>{{'L', 1, -1, 0, 1, 250}, {'L', 2, -1, 0, 1, 250}}));
        }
    }
}

TEST(Judge, EmptyLinesAdvanceTheRing) {
    Recorder player;
    ASSERT_TRUE(Load(player, {{kTap}, {}, {0, 0, 0x00}, {0, kTap}}));
    player.Run(0, 600);
    EXPECT_EQ(player.JudgeInfoAt(3).bmJudgeLeft[0], 0b10u);
    EXPECT_EQ(player.JudgeInfoAt(1).bmJudgeLeft[0], 0u);
    player.At(750, 0b10);
    EXPECT_EQ(player.Of('L').back(), (Report{'L', 0, -1, 0, 3, 750}));
}

// A step that comes more than the whole window after the previous one still fails every line it
// passed, each once, and the lines after it are judged as usual.
TEST(Judge, ATimeJumpFailsTheLinesItSkipped) {
    Recorder player;
    ASSERT_TRUE(Load(player, {{}, {kTap}, {0, kTap}, {0, 0, kTap}, {}, {}, {}, {}, {}, {}, {0, 0, 0, kTap}}));
    player.At(0);
    // The lines at 250, 500 and 750 expired at 475, 725 and 975, all inside this one step. They
    // are reported in chart order and with the current time, 2000, not the time they ran out.
    player.At(2000);
    EXPECT_EQ(player.Of('L'), (std::vector<Report>{{'L', 0, -1, -1, 1, 2000}, {'L', 0, -1, -1, 2, 2000},
                                                   {'L', 0, -1, -1, 3, 2000}}));
    player.Run(2001, 2499);
    player.At(2500, 0b1000);
    EXPECT_EQ(player.Of('L').back(), (Report{'L', 0, -1, 0, 10, 2500}));
    EXPECT_EQ(player.Of('L').size(), 4u);
}

// Switching to a division of another length while lines are registered keeps every index inside the
// chart (the sanitizer build checks the reads).
TEST(Judge, ADivisionSwitchDuringPlayStaysInsideTheChart) {
    // At 25 ms per line the long division lasts 1000 ms and the short one 75 ms. A position well
    // inside the long one is therefore far past the end of the short one.
    std::vector<std::vector<uint32_t>> longRows(40, std::vector<uint32_t>{kTap, 0, kHead});
    std::vector<std::vector<uint32_t>> shortRows(3, std::vector<uint32_t>{0, kTap});
    Recorder player;
    ASSERT_TRUE(test::LoadTree(
        player, *MakeChart({MakeBlock({MakeDivOfCells(0, 25, longRows), MakeDivOfCells(0, 25, shortRows)}),
                            MakeBlock({MakeDivOfCells(1000, 25, shortRows), MakeDivOfCells(1000, 25, longRows)})})));
    for (int t = 0; t <= 2500; ++t) {
        // The switch at 300 comes about 12 lines into the long division and lands in one of three
        // lines. The one at 1500 does the same in the second block, about 20 lines in.
        if (t == 300) player.SetDivision(0, 1);
        if (t == 900) player.SetDivision(1, 1);
        if (t == 1500) player.SetDivision(1, 0);
        // All five pads are pressed every 7 ms with lane 2 held throughout, so taps, long notes
        // and leftover presses are judged around the switches.
        player.At(static_cast<float>(t), t % 7 == 0 ? 0x1F : 0, 0b100);
    }
    EXPECT_FALSE(player.reports.empty());
}

// With no chart loaded, even a press of all five pads is not reported as a leftover.
TEST(Judge, WithoutAChartNothingHappens) {
    Recorder player;
    player.At(100, 0x1F);
    EXPECT_TRUE(player.reports.empty());
}

}  // namespace
