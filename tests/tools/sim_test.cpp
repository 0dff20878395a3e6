/*
 * Plays whole charts through the simulator command and checks the JSON summary it prints. Charts
 * are either user step text or binary files built in memory, and both reach the command as
 * temporary files. The player is either automatic, with an optional constant offset in
 * milliseconds, or a recorded list of pad presses. Expected counts are derived from the chart text
 * or worked out by hand, so a change to a chart here also changes the numbers expected of it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "chart/step_writer.h"
#include "tests/support/chart_tree.h"
#include "tests/support/temp_file.h"
#include "tools/rhythm_chart/commands.h"

namespace {
using namespace ZEBMobileStepDLL;

struct SimRun {
    int code;
    std::string out, err;
};

SimRun Sim(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = rhythm::tools::RunSim(args, out, err);
    return {code, out.str(), err.str()};
}

// A field of the printed object (numbers, booleans, null, or the counts array).
std::string Field(const std::string& json, const std::string& name) {
    // The quotes and the colon are part of the key, so "combo" does not match inside "maxCombo",
    // nor "score" inside "scoreWithBonus".
    const std::string key = "\"" + name + "\":";
    const size_t at = json.find(key);
    // A missing field gives a text that no expectation equals, so the test fails with the name in
    // its message.
    if (at == std::string::npos) return "<missing " + name + ">";
    const size_t start = at + key.size();
    // An array is read up to its closing bracket because its own commas would cut it short. Other
    // values end at the next comma or brace, so this does not suit nested objects or strings
    // holding commas.
    const size_t end = json[start] == '[' ? json.find(']', start) + 1 : json.find_first_of(",}", start);
    return json.substr(start, end - start);
}

// A single chart of two sections with taps, chords and holds; the first line lies 500 ms in.
std::string SingleUserStep() {
    // The 13 rows hold 7 with a tap, 4 with long-note cells only and 2 empty ones. Six repeats and
    // the 12 closing rows (4 with taps, 8 without) make 46 tap lines and 32 long-only lines, 78
    // judged lines in all.
    std::string text = ":Format=1\n:Mode=S\n:BPM=150\n:Split=4\n:Delay=500\n";
    const char* rows[] = {"X....", ".M...", ".H.X.", ".H...", ".W..X", "X.X..", ".....", "..M..",
                          "X.H..", "..H.X", "..W..", "XX...", "....."};
    for (int repeat = 0; repeat < 6; ++repeat) {
        for (const char* row : rows) text += std::string(row) + "\n";
    }
    text += ":BPM=90\n:Delay=250\n";
    for (int i = 0; i < 12; ++i) text += i % 3 == 0 ? "..X.X\n" : (i % 3 == 1 ? "M....\n" : "W....\n");
    return text;
}

// Lines with a tap, and lines with long-note cells only, among the rows of a user step.
void CountLines(const std::string& text, int& tapLines, int& longOnlyLines) {
    // A row with both a tap and a long-note cell, such as ".H.X.", counts once, as a tap line,
    // because a line is judged as one unit. Rows of dots count nowhere, and rows starting with a
    // colon are settings.
    tapLines = longOnlyLines = 0;
    std::istringstream in(text);
    std::string row;
    while (std::getline(in, row)) {
        if (row.empty() || row[0] == ':') continue;
        if (row.find('X') != std::string::npos) {
            ++tapLines;
        } else if (row.find_first_of("MHW") != std::string::npos) {
            ++longOnlyLines;
        }
    }
}

// A binary double chart with taps, a hold, a rush, an item and a line of empty records, from 300 ms.
std::vector<uint8_t> DoubleChartWithRushes() {
    // The pattern of special cells repeats every 16 rows while the 0x43 cell moves through the ten
    // lanes. Where both want the same lane the later assignment wins: row 19 has 0x43 in lane 9
    // first and ends with 0x5B.
    std::vector<std::vector<uint32_t>> rows;
    for (int i = 0; i < 64; ++i) {
        std::vector<uint32_t> row(10, 0);
        row[static_cast<size_t>(i % 10)] = 0x43;
        if (i % 16 == 2) row[9] = 0x57;
        if (i % 16 > 2 && i % 16 < 6) row[9] = 0x5B;
        if (i % 16 == 6) row[9] = 0x5F;
        if (i % 16 == 8) row[8] = 0x47;
        if (i % 16 == 9) row[8] = 0x4B;
        if (i % 16 == 10) row[8] = 0x4F;
        if (i % 16 == 12) row[7] = 0x41;
        // Drops the whole row, the moving cell included, so this has to come after the other
        // assignments.
        if (i % 16 == 13) row = {};
        rows.push_back(row);
    }
    auto chart = test::MakeChart({test::MakeBlock({test::MakeDivOfCells(300, 125, rows, 10)})}, 10);
    return *StepWriter::Write(*chart);
}

// The first count is the best judgement, so a perfect run puts each judged unit there and its
// combo never breaks. The runs vary the frame rate, the gap, the lanes and the chart format, none
// of which may cost the player anything.
TEST(Sim, APerfectPlayerGetsOnlyPerfectsAFullComboAndTheTopGrade) {
    const std::string text = SingleUserStep();
    test::TempFile user(text);
    const auto bytes = DoubleChartWithRushes();
    test::TempFile binary(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), ".bin");
    const std::vector<std::vector<std::string>> runs = {
        {user.path(), "--user", "--auto"},
        {user.path(), "--user", "--auto", "--fixed-hz", "240", "--gap", "-30"},
        {user.path(), "--user", "--auto", "--random", "--seed", "9"},
        {binary.path(), "--auto", "--level", "14"},
    };
    for (const auto& args : runs) {
        const SimRun run = Sim(args);
        ASSERT_EQ(run.code, 0) << run.err;
        const std::string units = Field(run.out, "judgedUnits");
        EXPECT_EQ(Field(run.out, "counts"), "[" + units + ",0,0,0,0,0]") << run.out;
        EXPECT_EQ(Field(run.out, "maxCombo"), units);
        EXPECT_EQ(Field(run.out, "combo"), units);
        EXPECT_EQ(Field(run.out, "gradeIndex"), "0");
        EXPECT_EQ(Field(run.out, "scoreJudge"), "1.0");
        // Guards against an empty pass: with no units judged, the counts and combos above would
        // agree as zeros.
        EXPECT_GE(std::stoi(units), 50);
        EXPECT_EQ(Field(run.out, "life"), "1000");
        EXPECT_EQ(Field(run.out, "broken"), "false");
        EXPECT_EQ(Field(run.out, "brokenAtMs"), "null");
    }
    EXPECT_EQ(Sim(runs[2]).out, Sim(runs[2]).out) << "a seed repeats the random lanes";
}

// Blocks that draw one of three divisions at the stage start: the perfect player plays the ones drawn.
TEST(Sim, APerfectPlayerPlaysTheDivisionsDrawnAtTheStageStart) {
    std::vector<Block> blocks;
    // The three divisions differ in lanes, line times and number of lines with cells (three, one
    // and two), so playing any but the drawn one would show as misses. The number of units depends
    // on the draw, which is why it is read from the output.
    for (int k = 0; k < 8; ++k) {
        const float start = 1000.0f * k + 200;
        blocks.push_back(test::MakeBlock({test::MakeDivOfCells(start, 100, {{0x43}, {0, 0x43}, {0, 0, 0x43}}),
                                          test::MakeDivOfCells(start, 100, {{}, {}, {}, {0, 0, 0, 0x43, 0x43}}),
                                          test::MakeDivOfCells(start, 200, {{0, 0, 0, 0, 0x43}, {0x43}})},
                                         Block_h_t::kRandomDiv));
    }
    const auto bytes = *StepWriter::Write(*test::MakeChart(blocks));
    test::TempFile file(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), ".bin");
    // No seed is given, so repeated runs can meet different draws.
    for (int run = 0; run < 5; ++run) {
        const SimRun sim = Sim({file.path(), "--auto"});
        ASSERT_EQ(sim.code, 0) << sim.err;
        const std::string units = Field(sim.out, "judgedUnits");
        EXPECT_EQ(Field(sim.out, "counts"), "[" + units + ",0,0,0,0,0]") << sim.out;
    }
}

// The offset moves only lines with a tap: long-only lines stay perfect. The windows are not
// symmetric, as 70 ms early lands in the third count and 70 ms late in the second.
TEST(Sim, EarlyAndLatePlayersGetGreatsAndPerfect2s) {
    const std::string text = SingleUserStep();
    int tapLines = 0, longOnly = 0;
    CountLines(text, tapLines, longOnly);
    test::TempFile user(text);

    const SimRun early = Sim({user.path(), "--user", "--auto=-70"});
    ASSERT_EQ(early.code, 0) << early.err;
    EXPECT_EQ(Field(early.out, "counts"), "[" + std::to_string(longOnly) + ",0," + std::to_string(tapLines) + ",0,0,0]");
    // Long-only lines must stay out of the timing figures. If the 32 of them added zeros to the 46
    // taps, the mean would be about -41 instead of -70.
    EXPECT_EQ(Field(early.out, "meanMs"), "-70.0");
    EXPECT_EQ(Field(early.out, "p99AbsMs"), "70.0");

    const SimRun late = Sim({user.path(), "--user", "--auto=70"});
    ASSERT_EQ(late.code, 0) << late.err;
    EXPECT_EQ(Field(late.out, "counts"), "[" + std::to_string(longOnly) + "," + std::to_string(tapLines) + ",0,0,0,0]");
    EXPECT_EQ(Field(late.out, "meanAbsMs"), "70.0");
    EXPECT_EQ(Field(late.out, "maxCombo"), std::to_string(tapLines + longOnly));
}

// The presses are listed out of time order, with a comment and a blank line between them, and must
// still be matched by their times.
TEST(Sim, RecordedInputsInAnyOrder) {
    test::TempFile user(":Format=1\n:Mode=S\n:BPM=120\n:Delay=1000\nX....\n..X..\n.....\n....X\n");
    // Taps at 1000, 1250 and 1750 ms: the first on the right panel's pad 5, the second 100 ms late,
    // the third never.
    test::TempFile inputs("# time kind pad\n1350 down 2\n1000 down 5\n1010 up 5\n\n1400 up 2\n");
    const SimRun run = Sim({user.path(), "--user", "--inputs", inputs.path()});
    ASSERT_EQ(run.code, 0) << run.err;
    // The two matched taps are 0 and 100 ms off, hence n 2, a mean of 50 and a p99 of 100. The
    // miss adds no timing, but it resets the combo from 2 to 0.
    EXPECT_EQ(run.out,
              "{\"counts\":[1,0,1,0,0,1],\"maxCombo\":2,\"combo\":0,\"score\":1200,\"scoreWithBonus\":1200,"
              "\"gradeIndex\":9,\"scoreJudge\":0.56666666,\"life\":435,\"broken\":false,\"brokenAtMs\":null,"
              "\"judgedUnits\":3,\"missDefenceLeft\":0,"
              "\"timing\":{\"n\":2,\"meanMs\":50.0,\"meanAbsMs\":50.0,\"p99AbsMs\":100.0}}\n");

    // Played as a double chart, pad 5 is lane 5, which a single chart does not have.
    const SimRun asDouble = Sim({user.path(), "--user", "--double", "--inputs", inputs.path()});
    // The press at 1000 ms now hits nothing, so the first line becomes a second miss. The late
    // press on pad 2 counts as before.
    EXPECT_EQ(Field(asDouble.out, "counts"), "[0,0,1,0,0,2]");
}

TEST(Sim, LifeRunsOutAndMissDefenceSpendsCharges) {
    std::string text = ":Format=1\n:Mode=S\n:BPM=120\n";
    for (int i = 0; i < 20; ++i) text += "X....\n";
    test::TempFile user(text);
    // An empty input file is a valid recording in which nobody presses anything, unlike leaving
    // the option out.
    test::TempFile nothing("");
    const SimRun run = Sim({user.path(), "--user", "--inputs", nothing.path()});
    ASSERT_EQ(run.code, 0) << run.err;
    // Lines every 250 ms. Seven misses take the life from 500 to 0; the seventh line (at 1500 ms)
    // fails 225 ms after it.
    EXPECT_EQ(Field(run.out, "broken"), "true");
    EXPECT_EQ(Field(run.out, "brokenAtMs"), "1725.0");
    // Only seven of the twenty lines are counted, because judging stops once the life is gone.
    EXPECT_EQ(Field(run.out, "counts"), "[0,0,0,0,0,7]");
    EXPECT_EQ(Field(run.out, "life"), "0");

    const SimRun defended = Sim({user.path(), "--user", "--inputs", nothing.path(), "--miss-defence", "12"});
    EXPECT_EQ(Field(defended.out, "missDefenceLeft"), "0");
    // Ten charges (no more) turn the first ten failures into perfects, +10 life each; eight misses
    // then empty the gauge, the last at line 17 (4250 ms).
    EXPECT_EQ(Field(defended.out, "counts"), "[10,0,0,0,0,8]");
    EXPECT_EQ(Field(defended.out, "brokenAtMs"), "4475.0");
}

// Wrong arguments or an unreadable input list end with 2, a chart that cannot be read with 1, and
// neither prints a summary. Messages are matched by a part of their text only.
TEST(Sim, ReportsBadArgumentsAndCharts) {
    test::TempFile user(":Format=1\n:Mode=S\nX....\n");
    test::TempFile badInputs("100 down 2\n200 sideways 2\n");
    test::TempFile badChart(":Format=1\n:Mode=S\nX.Q..\n");
    const struct {
        std::vector<std::string> args;
        int code;
        const char* err;
    } cases[] = {
        {{user.path(), "--user"}, 2, "give exactly one of --auto[=OFFSET_MS] and --inputs FILE"},
        {{user.path(), "--user", "--auto", "--inputs", badInputs.path()}, 2, "give exactly one"},
        {{user.path(), "--user", "--inputs", badInputs.path()}, 2, "line 2: expected"},
        {{user.path(), "--user", "--inputs", "/nonexistent/inputs"}, 2, "cannot open"},
        {{user.path(), "--user", "--auto=soon"}, 2, "--auto=OFFSET_MS needs milliseconds"},
        {{user.path(), "--user", "--auto", "--fixed-hz", "0"}, 2, "--fixed-hz"},
        {{user.path(), "--user", "--auto", "--level", "x"}, 2, "--level"},
        {{user.path(), "--user", "--auto", "--miss-defence", "-1"}, 2, "--miss-defence"},
        {{badChart.path(), "--user", "--auto"}, 1, "error: row character 'Q' is not one of . X M H W at line 3"},
        {{user.path(), "--auto"}, 1, "not a chart file"},
    };
    for (const auto& c : cases) {
        const SimRun run = Sim(c.args);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
