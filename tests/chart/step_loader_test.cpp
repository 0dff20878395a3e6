/*
 * Feeds byte sequences to StepLoader and checks both the chart tree that comes out and the error
 * reported when the bytes are refused. Files are assembled field by field with ChartBytes or taken
 * from TwoLineChartFile, so the expected byte offsets follow from the order of the writes.
 * LoadBytes gathers the outputs of one load in a Loaded value. Step::Load is tested apart because
 * it behaves differently on failure: StepLoader leaves its targets alone, while Step drops the
 * chart it held.
 */
#include <gtest/gtest.h>

#include <string>

#include "chart/step.h"
#include "chart/step_loader.h"
#include "tests/support/chart_bytes.h"

namespace {
using namespace ZEBMobileStepDLL;
using test::ChartBytes;

struct Loaded {
    bool ok = false;
    std::unique_ptr<Step_t> chart;
    int32_t pitch = -1;
    std::vector<uint8_t> aux;
    ChartError error;
};

Loaded LoadBytes(const std::vector<uint8_t>& bytes, float customGap = 0) {
    Loaded result;
    StepLoader loader;
    result.ok = loader.Load(bytes, result.chart, result.pitch, result.aux, customGap);
    result.error = loader.LastError();
    return result;
}

// A one-block, one-division file with the given division timing and no lines.
std::vector<uint8_t> OneDivision(float tempo, float gapMs, float speed, uint8_t split, uint8_t flags) {
    ChartBytes b;
    // After the 16 header bytes come the chart's parameter count and block count, the block's four
    // single bytes, and the block's parameter count and division count. The 0 at the end of
    // DivHeader is the line count, and the last I32(0) is the trailer.
    b.Header(5).I32(0).I32(1).U8({0, 0, 0, 0}).I32(0).I32(1);
    b.DivHeader(500, tempo, 1.0f / split, gapMs, speed, split, 4, flags, 0);
    b.I32(0);
    return b.bytes;
}

TEST(StepLoader, ReadsTheReferenceFile) {
    const Loaded r = LoadBytes(test::TwoLineChartFile());
    ASSERT_TRUE(r.ok) << r.error.Describe();
    const Step_t& chart = *r.chart;
    EXPECT_EQ(chart.nNoteOffset, 0);
    EXPECT_EQ(chart.nNote, 5);
    EXPECT_EQ(chart.bDirect, 0);
    EXPECT_EQ(r.pitch, 8);
    EXPECT_TRUE(r.aux.empty());
    ASSERT_EQ(chart.nBlock, 1);
    ASSERT_EQ(chart.pBlock.size(), 1u);
    const Block& block = chart.pBlock[0];
    ASSERT_EQ(block.nDiv, 1);
    const Div& div = *block.pDiv[0];
    EXPECT_EQ(div.msStart, 0);
    EXPECT_EQ(div.msPerLine(), 250);
    EXPECT_EQ(div.BeatPerLine, 0.5f);
    EXPECT_EQ(div.Gap(), 0);
    EXPECT_EQ(div.Speed, 1);
    EXPECT_EQ(div.nBeatSplit, 2);
    EXPECT_EQ(div.nBeatPerMeasure, 4);
    ASSERT_EQ(div.nLine, 2);
    ASSERT_EQ(div.pLine.size(), 2u);
    // The first line is stored as empty but still has one slot per lane. A line with cells fills
    // all five, so its unused lanes hold a cell of value 0 and not a null slot.
    EXPECT_TRUE(div.pLine[0]->AllSlotsEmpty());
    EXPECT_EQ(div.pLine[0]->size(), 5);
    for (int lane = 0; lane < 5; ++lane) {
        ASSERT_NE(div.pLine[1]->slot(lane), nullptr);
        EXPECT_EQ(div.pLine[1]->slot(lane)->dw, lane < 2 ? 0x43u : 0u);
    }
}

TEST(StepLoader, CustomGapShiftsEveryDivisionStart) {
    const Loaded r = LoadBytes(test::TwoLineChartFile(), 30);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.chart->pBlock[0].pDiv[0]->msStart, 30);
}

TEST(StepLoader, ConvertsTempoAndGapInPlace) {
    // A line lasts 60000 / (tempo * split) ms, and the gap is stored in ms but loaded as a
    // multiple of split lines: 60000 / (150 * 4) = 100, then 400 / (100 * 4) = 1. In the last case
    // 60000 / 180 = 333.33 and -100 / 333.33 = -0.3. Flag bit 0x02 makes both 0, with or without
    // 0x01.
    const struct {
        float tempo, gapMs, speed;
        uint8_t split, flags;
        float msPerLine, gap, loadedSpeed;
    } cases[] = {
        {150, 400, 2, 4, 0, 100, 1, 2},
        {150, 400, -2, 4, 0, 100, 0, 2},   // a negative speed has no gap, and loses its sign
        {150, 400, 0, 4, 0, 100, 0, 0},    // nor has a division that does not scroll
        {120, 250, 1, 2, 0x02, 0, 0, 1},   // takes no time whatever its tempo
        {120, 250, 1, 2, 0x03, 0, 0, 1},
        {180, -100, 1, 1, 0x01, 333.33334f, -0.3f, 1},
    };
    for (const auto& c : cases) {
        const Loaded r = LoadBytes(OneDivision(c.tempo, c.gapMs, c.speed, c.split, c.flags));
        ASSERT_TRUE(r.ok) << r.error.Describe();
        const Div& div = *r.chart->pBlock[0].pDiv[0];
        EXPECT_FLOAT_EQ(div.msPerLine(), c.msPerLine) << c.tempo << " " << int(c.flags);
        EXPECT_FLOAT_EQ(div.Gap(), c.gap) << c.gapMs << " " << c.speed;
        EXPECT_EQ(div.Speed, c.loadedSpeed);
    }
    // A division that takes no time ends where it starts.
    Step player;
    ASSERT_TRUE(player.Load(OneDivision(120, 0, 1, 2, 0x02)));
    EXPECT_EQ(Step::DivEndTime(player.GetDiv(0)), 500);
}

TEST(StepLoader, KeepsParameterPairsInFileOrder) {
    ChartBytes b;
    b.Header(10).I32(1).I32(7).I32(8).I32(1);                 // chart: one pair
    b.U8({0x85, 1, 2, 3}).I32(2).I32(1).I32(2).I32(3).I32(4).I32(1);  // block: two pairs
    b.F32(0).F32(120).F32(0.5f).F32(0).F32(1).U8({2, 4, 0, 9});
    b.I32(1).I32(1).I32(-5).I32(6);                            // R = 1, one line, then the pair
    // One word with bit 0x80 stands for a whole empty line, so no cells follow it although the
    // chart has ten lanes.
    b.U32(0x80);
    b.I32(0);
    const Loaded r = LoadBytes(b.bytes);
    ASSERT_TRUE(r.ok) << r.error.Describe();
    EXPECT_EQ(r.pitch, 12);
    EXPECT_EQ(r.chart->pParam, (std::vector<int32_t>{7, 8}));
    const Block& block = r.chart->pBlock[0];
    EXPECT_EQ(block.pParam, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(block.DivSel, 0x85);
    EXPECT_EQ(block.dummy1, 1);
    EXPECT_EQ(block.dummy2, 2);
    EXPECT_EQ(block.dummy3, 3);
    EXPECT_EQ(block.pDiv[0]->pParam, (std::vector<int32_t>{-5, 6}));
    EXPECT_EQ(block.pDiv[0]->_reserved, 9);
    EXPECT_EQ(block.pDiv[0]->pLine[0]->size(), 10);
}

TEST(StepLoader, TrailerGivesAuxBytesOnlyInsideItsWindow) {
    // The blocks of the reference file end at byte 92.
    const std::vector<uint8_t> file = test::TwoLineChartFile();
    const std::vector<uint8_t> body(file.begin(), file.end() - 4);
    const size_t end = body.size();
    // The trailer is the last four bytes of the file and counts the aux bytes that start right
    // after the blocks. It takes effect from 5 up to the 92 bytes that precede the aux data, and
    // only if that many bytes exist: 12 with 20 present takes the first 12, while 40 with 8
    // present gives none. A value outside the window does not fail the load.
    const struct {
        int32_t trailer;
        size_t auxBytes;  // bytes placed between the blocks and the trailer
        size_t expected;
    } cases[] = {
        {0, 0, 0}, {4, 4, 0}, {5, 5, 5}, {12, 20, 12},
        {static_cast<int32_t>(end), end, end},            // as long as everything before it
        {static_cast<int32_t>(end + 1), end + 1, 0},      // longer than the read position
        {40, 8, 0},                                       // runs past the end of the file
        {-7, 0, 0},
    };
    for (const auto& c : cases) {
        ChartBytes b;
        b.bytes = body;
        for (size_t i = 0; i < c.auxBytes; ++i) b.U8({static_cast<uint8_t>(i + 1)});
        b.I32(c.trailer);
        const Loaded r = LoadBytes(b.bytes);
        ASSERT_TRUE(r.ok) << c.trailer;
        ASSERT_EQ(r.aux.size(), c.expected) << c.trailer;
        if (c.expected) {
            EXPECT_EQ(r.aux[0], 1);
        }
    }
}

TEST(StepLoader, RefusesWhatCannotBeAChart) {
    auto header = [](int32_t nNote, int32_t offset, int32_t direct) {
        return ChartBytes().Header(nNote, offset, direct).I32(0).I32(0).I32(0).bytes;
    };
    // The prefix takes 28 bytes: a 16-byte header, two counts and the block's four bytes. What
    // build adds therefore puts the division count at 32, the division's parameter count at 60 and
    // its line count at 64, the offsets expected below.
    auto withBlock = [](auto build) {
        ChartBytes b;
        b.Header(5).I32(0).I32(1).U8({0, 0, 0, 0});
        build(b);
        return b.bytes;
    };
    // A count is refused when its smallest possible content exceeds the bytes left, at 8 bytes per
    // parameter pair, 12 per block, 32 per division and 4 per line. The products need more than 32
    // bits: 0x40000000 lines * 4 = 4294967296. The reported offset is that of the count itself,
    // while a line cut short reports where the line begins, 68 + 5 * 4 = 88.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string reason;
        size_t offset;
    } cases[] = {
        {"empty", {}, "file is shorter than its magic", 0},
        {"wrong magic", ChartBytes().Text("QTR3").I32(0).I32(5).I32(0).I32(0).I32(0).bytes,
         "not a chart file (no \"QTR4\" magic)", 0},
        {"header cut", ChartBytes().Text("QTR4").I32(0).I32(5).bytes, "file is shorter than its header", 12},
        {"three lanes", header(3, 0, 0), "lane count 3 is not 5 or 10", 8},
        {"negative lanes", header(-5, 0, 0), "lane count -5 is not 5 or 10", 8},
        {"first lane", header(5, 2, 0), "first lane 2 is not 0", 4},
        {"byte map", header(5, 0, 1), "byte-map charts (bDirect 1) cannot be read", 12},
        {"negative chart parameters", ChartBytes().Header().I32(-1).I32(0).bytes,
         "negative chart parameter count -1", 16},
        {"chart parameters past the end", ChartBytes().Header().I32(0x7FFFFFFF).I32(0).bytes,
         "chart parameter count 2147483647 needs at least 17179869176 bytes but only 4 remain", 16},
        {"negative blocks", ChartBytes().Header().I32(0).I32(-3).I32(0).bytes, "negative block count -3", 20},
        {"too many blocks", ChartBytes().Header().I32(0).I32(2).U8({0, 0, 0, 0}).I32(0).I32(0).I32(0).bytes,
         "block count 2 needs at least 24 bytes but only 16 remain", 20},
        {"negative divisions", withBlock([](ChartBytes& b) { b.I32(0).I32(-1).I32(0); }),
         "negative division count -1", 32},
        {"too many divisions", withBlock([](ChartBytes& b) { b.I32(0).I32(1000000).I32(0); }),
         "division count 1000000 needs at least 32000000 bytes but only 4 remain", 32},
        {"negative lines", withBlock([](ChartBytes& b) {
             b.I32(0).I32(1).DivHeader(0, 120, 0.5f, 0, 1, 2, 4, 0, -1).I32(0);
         }),
         "negative line count -1", 64},
        {"lines past the end", withBlock([](ChartBytes& b) {
             b.I32(0).I32(1).DivHeader(0, 120, 0.5f, 0, 1, 2, 4, 0, 0x40000000).I32(0);
         }),
         "line count 1073741824 needs at least 4294967296 bytes but only 4 remain", 64},
        {"negative division parameters", withBlock([](ChartBytes& b) {
             b.I32(0).I32(1).F32(0).F32(120).F32(0.5f).F32(0).F32(1).U8({2, 4, 0, 0}).I32(-2).I32(0).I32(0);
         }),
         "negative division parameter count -2", 60},
        {"line cut short", withBlock([](ChartBytes& b) {
             b.I32(0).I32(1).DivHeader(0, 120, 0.5f, 0, 1, 2, 4, 0, 2).U32(0x43).U32(0).U32(0).U32(0).U32(0);
             b.U32(0x43).U32(0);
         }),
         "data ends inside line 1 of division 0 of block 0", 88},
    };
    for (const auto& c : cases) {
        StepLoader loader;
        // The targets hold recognisable values beforehand, so a partial write by a failed load
        // would show.
        auto chart = std::make_unique<Step_t>();
        Step_t* before = chart.get();
        int32_t pitch = 77;
        std::vector<uint8_t> aux{1, 2, 3};
        EXPECT_FALSE(loader.Load(c.bytes, chart, pitch, aux, 0)) << c.name;
        EXPECT_EQ(loader.LastError().reason, c.reason) << c.name;
        EXPECT_EQ(loader.LastError().offset, c.offset) << c.name;
        // Nothing of a failed load reaches the targets.
        EXPECT_EQ(chart.get(), before) << c.name;
        EXPECT_EQ(pitch, 77) << c.name;
        EXPECT_EQ(aux.size(), 3u) << c.name;
    }
}

TEST(StepLoader, EveryTruncationBeforeTheLastLineFails) {
    const std::vector<uint8_t> file = test::TwoLineChartFile();
    // Without its trailer the file still loads: the last four bytes are then read as the trailer.
    const size_t withoutTrailer = file.size() - 4;
    for (size_t size = 0; size < withoutTrailer; ++size) {
        const std::vector<uint8_t> prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        const Loaded r = LoadBytes(prefix);
        EXPECT_FALSE(r.ok) << size;
        EXPECT_FALSE(r.error.reason.empty()) << size;
        EXPECT_LE(r.error.offset, size) << size;
    }
    // At 92 bytes the last cell, whose word is 0, doubles as a trailer of 0 and so adds no aux
    // bytes.
    EXPECT_TRUE(LoadBytes({file.begin(), file.begin() + static_cast<std::ptrdiff_t>(withoutTrailer)}).ok);
}

TEST(StepLoad, FailsWithoutKeepingAChart) {
    Step player;
    ASSERT_TRUE(player.Load(test::TwoLineChartFile()));
    ASSERT_NE(player.step(), nullptr);
    EXPECT_EQ(player.DivTbl().size(), 1u);

    std::vector<uint8_t> broken = test::TwoLineChartFile();
    // The lane count is a little-endian integer at byte 8, so changing its low byte turns 5 into
    // 7.
    broken[8] = 7;  // lane count
    EXPECT_FALSE(player.Load(broken));
    // A failed Load does not fall back to the previous chart: the tree is gone and the division
    // table, which had one entry per block, is empty.
    EXPECT_EQ(player.step(), nullptr);
    EXPECT_TRUE(player.DivTbl().empty());
    EXPECT_EQ(player.LoadError().Describe(), "lane count 7 is not 5 or 10 at byte 8");

    // A string argument names a file to open, while a byte vector is the content itself, so the
    // failure here comes from opening.
    EXPECT_FALSE(player.Load(std::string("/nonexistent/chart.bin")));
    EXPECT_EQ(player.LoadError().reason, "cannot open /nonexistent/chart.bin");
    EXPECT_FALSE(player.InitData());
}

}  // namespace
