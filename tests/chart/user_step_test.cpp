/*
 * Writes small text charts to temporary files, loads them and checks the timing, cells and errors
 * that come out. Most tests go through a helper that runs a fresh loader and hands back the
 * outcome, the chart and the error together; the failure test calls the loader directly, because
 * it has to supply a target that already holds a chart. The last test loads through the player
 * class instead, which brings its own timing offset and needs a separate initialisation step after
 * loading. Expected times are in milliseconds and follow from 60000 / BPM / Split per row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chart/step.h"
#include "chart/step_loader.h"
#include "tests/support/temp_file.h"

namespace {
using namespace ZEBMobileStepDLL;

// The outcome of one load. After a failure the chart stays null, so a test has to assert ok before
// it dereferences the chart.
struct Loaded {
    bool ok;
    std::unique_ptr<Step_t> chart;
    ChartError error;
};

// The temporary file and the loader both end with this call, so the error is copied out and the
// chart is handed over by ownership; nothing in the result refers back to either.
Loaded Read(std::string_view text, float customGap = 0) {
    test::TempFile file(text);
    StepLoader loader;
    Loaded result;
    result.ok = loader.LoadUserStep(file.path(), result.chart, customGap);
    result.error = loader.LastError();
    return result;
}

TEST(UserStep, ReadsSectionsIntoBlocksOfOneDivision) {
    const Loaded r = Read(":Format=1\n:Mode=S\n:BPM=150\n:Split=4\nX....\n.M...\n.H...\n.W...\n");
    ASSERT_TRUE(r.ok) << r.error.Describe();
    const Step_t& chart = *r.chart;
    // The lane count, not the number of marks: this text has four marks, and a Mode=D chart gives
    // 10.
    EXPECT_EQ(chart.nNote, 5);
    EXPECT_EQ(chart.nNoteOffset, 0);
    EXPECT_EQ(chart.bDirect, 0);
    ASSERT_EQ(chart.nBlock, 1);
    ASSERT_EQ(chart.pBlock[0].nDiv, 1);
    EXPECT_EQ(chart.pBlock[0].DivSel, 0);
    const Div& div = *chart.pBlock[0].pDiv[0];
    EXPECT_EQ(div.msStart, 0);
    // 60000 / 150 is 400 ms per beat, and Split=4 makes that 100 ms per row.
    EXPECT_EQ(div.msPerLine(), 100);
    EXPECT_EQ(div.BeatPerLine, 0.25f);
    EXPECT_EQ(div.Gap(), 0);
    EXPECT_EQ(div.Speed, 1);
    EXPECT_EQ(div.nBeatSplit, 4);
    EXPECT_EQ(div.nBeatPerMeasure, 4);
    ASSERT_EQ(div.nLine, 4);
    // Lane 1 read downwards through the rows: nothing, then M, H and W. The X of the first row
    // sits in lane 0 and is expected as 0x43 below.
    const uint8_t lane1[] = {0x00, 0x57, 0x5B, 0x5F};
    for (int l = 0; l < 4; ++l) {
        for (int lane = 0; lane < 5; ++lane) {
            const Note* cell = div.pLine[l]->slot(lane);
            ASSERT_NE(cell, nullptr) << "every slot holds a cell";
            EXPECT_EQ(cell->VisualEffect(), Effects::Visible);
            EXPECT_EQ(cell->Bank_Param(), 0);
            const uint8_t expected = lane == 1 ? lane1[l] : (l == 0 && lane == 0 ? 0x43 : 0x00);
            EXPECT_EQ(cell->Attr(), expected) << "line " << l << " lane " << lane;
        }
    }
}

TEST(UserStep, SectionsFollowTheEndOfThePreviousSection) {
    std::string text = ":Format=1\r\n:Mode=D\r\n:BPM=150\r\n:Split=4\r\n";
    // Eight rows of 100 ms, so the next section starts at 800 ms.
    for (int i = 0; i < 8; ++i) text += "X........X\r\n";
    // A header line after a row opens a new section, which makes three blocks here. The third
    // names no BPM and falls back to 120 and 2 rows per beat, hence 250 ms per row.
    text += ":BPM=200\r\n:Speed=2\r\n:BeatSplit=3\r\n..........\r\n:Delay=50\r\n:Beat=3\r\n.X........\r\n";
    const Loaded r = Read(text);
    ASSERT_TRUE(r.ok) << r.error.Describe();
    ASSERT_EQ(r.chart->nNote, 10);
    ASSERT_EQ(r.chart->nBlock, 3);
    const Div& second = *r.chart->pBlock[1].pDiv[0];
    EXPECT_EQ(second.msStart, 800);
    EXPECT_EQ(second.msPerLine(), 150);  // defaults do not carry over: 2 lines per beat
    EXPECT_EQ(second.nBeatPerMeasure, 3);  // ":BeatSplit" is a Beat line, ":Speed" is ignored
    EXPECT_EQ(second.nBeatSplit, 2);
    EXPECT_EQ(second.Speed, 1);
    const Div& third = *r.chart->pBlock[2].pDiv[0];
    EXPECT_EQ(third.msStart, 800 + 150 + 50);
    EXPECT_EQ(third.msPerLine(), 250);
    // The gap is the delay in beats: 50 ms over a beat of 500 ms.
    EXPECT_EQ(third.Gap(), 50.0f / 500.0f);
    EXPECT_EQ(third.nBeatPerMeasure, 3);
}

TEST(UserStep, AnEmptyLineEndsTheFile) {
    // Both lines after the blank one would fail the load if they were read, so success shows that
    // reading stopped there.
    const Loaded r = Read(":Format=1\n:Mode=S\nX....\n\n:BPM=0\nnot a row\n");
    ASSERT_TRUE(r.ok) << r.error.Describe();
    EXPECT_EQ(r.chart->nBlock, 1);
    EXPECT_EQ(r.chart->pBlock[0].pDiv[0]->nLine, 1);
}

// The custom gap is the player's timing offset: it shifts the whole chart once, however many sections
// carry a Delay line, and it counts as part of the first section's gap.
TEST(UserStep, TheCustomGapShiftsTheWholeChartOnce) {
    const std::string text = ":Format=1\n:Mode=S\n:Delay=500\nX....\nX....\n:Delay=100\nX....\n:BPM=60\nX....\n";
    const Loaded plain = Read(text);
    const Loaded shifted = Read(text, 20);
    ASSERT_TRUE(plain.ok && shifted.ok);
    // Rows last 250 ms by default. The first section starts at 500 and its two rows end at 1000,
    // the delay of 100 gives 1100, and one more row gives 1350.
    const float starts[] = {500, 1100, 1350};
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(plain.chart->pBlock[b].pDiv[0]->msStart, starts[b]) << b;
        EXPECT_EQ(shifted.chart->pBlock[b].pDiv[0]->msStart, starts[b] + 20) << b;
    }
    const Div& first = *shifted.chart->pBlock[0].pDiv[0];
    EXPECT_EQ(first.msStart, 520);
    EXPECT_FLOAT_EQ(first.Gap(), 520.0f / (250 * 2));
    EXPECT_FLOAT_EQ(shifted.chart->pBlock[1].pDiv[0]->Gap(), 100.0f / (250 * 2));
}

// A long chart of sections whose line length has no exact binary form: every start stays within a
// microsecond of the exact value, beyond the one rounding to single precision.
TEST(UserStep, ManySectionsDoNotDrift) {
    std::string text = ":Format=1\n:Mode=S\n";
    const int sections = 3000;
    // The headers are repeated in each section because values do not carry over. Four rows of
    // 60000 / (133 * 3), about 150.376 ms, make a section of about 601.504 ms.
    for (int s = 0; s < sections; ++s) text += ":BPM=133\n:Split=3\nX....\n.....\n..X..\n.....\n";
    const Loaded r = Read(text);
    ASSERT_TRUE(r.ok) << r.error.Describe();
    for (int s = 0; s < sections; s += 97) {
        const long double exact = static_cast<long double>(s) * 4 * 60000.0L / (133 * 3);
        const float start = r.chart->pBlock[s].pDiv[0]->msStart;
        // Half the distance to the next float is the most that one rounding can cost. Near the end
        // of this chart, about 1.8 million ms, floats lie 0.125 ms apart, so the allowance there
        // is about 0.0625 ms plus the microsecond.
        const long double halfUlp = (std::nextafter(start, INFINITY) - start) / 2.0L;
        EXPECT_LE(std::fabs(static_cast<long double>(start) - exact), halfUlp + 1e-3L) << "section " << s;
    }
}

TEST(UserStep, FailuresNameTheLineAndKeepTheTarget) {
    const struct {
        const char* text;
        // Counted from 1. A text that ends too early reports the line after its last one: a lone
        // Format line gives 2. A closing section without rows gives 5, whether the file ends there
        // or a blank line does.
        size_t line;
    } cases[] = {
        {"", 1},
        {":Format=2\n:Mode=S\nX....\n", 1},
        {"\n:Mode=S\nX....\n", 1},
        {":Format=1\n", 2},
        {":Format=1\n:Style=S\nX....\n", 2},
        {":Format=1\n:Mode=S\n:BPM=0\nX....\n", 3},
        {":Format=1\n:Mode=S\n:BPM=999.5\nX....\n", 3},
        {":Format=1\n:Mode=S\n:Split=200\nX....\n", 3},
        {":Format=1\n:Mode=S\n:Split=0.5\nX....\n", 3},
        {":Format=1\n:Mode=S\n:Beat=65\nX....\n", 3},
        {":Format=1\n:Mode=S\n:Delay=1000000\nX....\n", 3},
        {":Format=1\n:Mode=S\n:Delay=soon\nX....\n", 3},
        {":Format=1\n:Mode=S\n:BPM=\nX....\n", 3},
        {":Format=1\n:Mode=S\n:BPM=nan\nX....\n", 3},
        {":Format=1\n:Mode=S\nX..o.\n", 3},
        {":Format=1\n:Mode=S\nX...\n", 3},
        {":Format=1\n:Mode=D\nX....\n", 3},
        {":Format=1\n:Mode=S\nX....\n:BPM=120\n", 5},
        {":Format=1\n:Mode=S\nX....\n:BPM=120\n\nX....\n", 5},
    };
    for (const auto& c : cases) {
        test::TempFile file(c.text);
        StepLoader loader;
        auto target = std::make_unique<Step_t>();
        // Kept as a plain address for comparison; target still owns the chart, and a failed load
        // must not replace it.
        Step_t* before = target.get();
        EXPECT_FALSE(loader.LoadUserStep(file.path(), target, 0)) << c.text;
        EXPECT_EQ(target.get(), before) << c.text;
        EXPECT_TRUE(loader.LastError().isLine);
        EXPECT_EQ(loader.LastError().offset, c.line) << c.text << ": " << loader.LastError().Describe();
    }
    StepLoader loader;
    std::unique_ptr<Step_t> target;
    EXPECT_FALSE(loader.LoadUserStep("/nonexistent/step.txt", target, 0));
    EXPECT_EQ(target, nullptr);
}

TEST(UserStep, HeaderNumbers) {
    const struct {
        const char* header;
        bool ok;
    } cases[] = {{":BPM=0.1", true}, {":BPM=999", true}, {":BPM= 120 ", true}, {":BPM=+120", true},
                 {":BPM=1.2e2", true}, {":BPM=0.09", false}, {":BPM=12x", false}, {":BPM=inf", false},
                 {":Delay=-999999", true}, {":Split=128", true}, {":Split=128.5", false}, {":Title=My song", true},
                 {":Title=Delay", false}};
    for (const auto& c : cases) {
        const Loaded r = Read(std::string(":Format=1\n:Mode=S\n") + c.header + "\nX....\n");
        EXPECT_EQ(r.ok, c.ok) << c.header << " " << r.error.Describe();
    }
}

TEST(UserStep, SplitTakesKeyAndValue) {
    // The cut is at the first equals sign, so a later one stays in the value. Without the leading
    // colon or without an equals sign, key and value both come back empty.
    const struct {
        const char *line, *key, *value;
    } cases[] = {{":BPM=150", "BPM", "150"}, {":a=b=c", "a", "b=c"}, {":=5", "", "5"},
                 {"BPM=150", "", ""},        {":BPM", "", ""},         {"", "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(StepLoader::Split(c.line, false), c.key) << c.line;
        EXPECT_EQ(StepLoader::Split(c.line, true), c.value) << c.line;
    }
}

TEST(UserStep, ThePlayerLoadsWithItsCustomGapAndLeavesInitDataToTheCaller) {
    test::TempFile file(":Format=1\n:Mode=D\n:Delay=100\nX.........\n");
    Step player;
    player.set_msCustomGap(-30);
    ASSERT_TRUE(player.LoadUserStep(file.path()));
    // The delay of 100 plus the custom gap of -30.
    EXPECT_EQ(player.GetDiv(0)->msStart, 70);
    // Loading alone leaves the division table empty; InitData fills it, so a caller needs both
    // calls in this order.
    EXPECT_TRUE(player.DivTbl().empty());
    EXPECT_EQ(player.Pitch(), 12);
    ASSERT_TRUE(player.InitData());
    EXPECT_EQ(player.DivTbl().size(), 1u);

    test::TempFile broken(":Format=1\n:Mode=D\nX....\n");
    EXPECT_FALSE(player.LoadUserStep(broken.path()));
    // Unlike the loader, which keeps its target, the player has no chart left after a failed load.
    EXPECT_EQ(player.step(), nullptr);
    EXPECT_EQ(player.LoadError().Describe(), "row \"X....\" has fewer than 10 lanes at line 3");
}

}  // namespace
