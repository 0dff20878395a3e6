/*
 * Checks StepWriter against StepLoader by round trips: a chart is loaded from bytes, written and
 * loaded again, and the two trees are compared field by field. Trees are compared instead of the
 * random bytes because loading discards details, such as the sign of a speed or the tempo of a
 * division that takes no time. The custom gap has to be the same in the write and both loads,
 * since loading adds it to the division starts and writing has to take it out. Separate tests
 * cover byte-exact output, aux bytes, rounded timing and the charts that Write refuses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "chart/step_loader.h"
#include "chart/step_writer.h"
#include "tests/support/chart_bytes.h"

namespace {
using namespace ZEBMobileStepDLL;

// Two NaN values count as equal whatever their bits; for other values the bits decide, so 0 and -0
// differ.
bool SameBits(float a, float b) {
    if (a != a && b != b) return true;
    return std::memcmp(&a, &b, 4) == 0;
}

// Every field of two charts, cell words and the empty-line state included.
void ExpectSameChart(const Step_t& a, const Step_t& b) {
    EXPECT_EQ(a.nNoteOffset, b.nNoteOffset);
    EXPECT_EQ(a.nNote, b.nNote);
    EXPECT_EQ(a.bDirect, b.bDirect);
    EXPECT_EQ(a.nBlock, b.nBlock);
    EXPECT_EQ(a.pParam, b.pParam);
    // The fatal size checks keep the indexing below in range. They leave only this function, so a
    // caller in a loop has to ask HasFatalFailure before going on.
    ASSERT_EQ(a.pBlock.size(), b.pBlock.size());
    for (size_t i = 0; i < a.pBlock.size(); ++i) {
        const Block &x = a.pBlock[i], &y = b.pBlock[i];
        EXPECT_EQ(x.DivSel, y.DivSel);
        EXPECT_EQ(x.dummy1, y.dummy1);
        EXPECT_EQ(x.dummy2, y.dummy2);
        EXPECT_EQ(x.dummy3, y.dummy3);
        EXPECT_EQ(x.pParam, y.pParam);
        EXPECT_EQ(x.nDiv, y.nDiv);
        ASSERT_EQ(x.pDiv.size(), y.pDiv.size());
        for (size_t d = 0; d < x.pDiv.size(); ++d) {
            const Div &p = *x.pDiv[d], &q = *y.pDiv[d];
            EXPECT_TRUE(SameBits(p.msStart, q.msStart)) << p.msStart << " " << q.msStart;
            EXPECT_TRUE(SameBits(p.msPerLine(), q.msPerLine())) << p.msPerLine() << " " << q.msPerLine();
            EXPECT_TRUE(SameBits(p.BeatPerLine, q.BeatPerLine));
            EXPECT_TRUE(SameBits(p.Gap(), q.Gap())) << p.Gap() << " " << q.Gap();
            EXPECT_TRUE(SameBits(p.Speed, q.Speed));
            EXPECT_EQ(p.nBeatSplit, q.nBeatSplit);
            EXPECT_EQ(p.nBeatPerMeasure, q.nBeatPerMeasure);
            EXPECT_EQ(p.bmFlags, q.bmFlags);
            EXPECT_EQ(p._reserved, q._reserved);
            EXPECT_EQ(p.pParam, q.pParam);
            EXPECT_EQ(p.nLine, q.nLine);
            ASSERT_EQ(p.pLine.size(), q.pLine.size());
            for (size_t l = 0; l < p.pLine.size(); ++l) {
                ASSERT_EQ(p.pLine[l]->AllSlotsEmpty(), q.pLine[l]->AllSlotsEmpty()) << l;
                for (int lane = 0; lane < a.nNote; ++lane) {
                    const Note* m = p.pLine[l]->slot(lane);
                    const Note* n = q.pLine[l]->slot(lane);
                    ASSERT_EQ(m == nullptr, n == nullptr);
                    if (m) {
                        EXPECT_EQ(m->dw, n->dw);
                    }
                }
            }
        }
    }
}

// A failed load is recorded without ending the test and gives a null chart, so a caller has to
// test the result before using it. Aux bytes are dropped unless a vector is passed.
std::unique_ptr<Step_t> Load(const std::vector<uint8_t>& bytes, float customGap, std::vector<uint8_t>* aux = nullptr) {
    std::unique_ptr<Step_t> chart;
    int32_t pitch = 0;
    std::vector<uint8_t> ignored;
    StepLoader loader;
    EXPECT_TRUE(loader.Load(bytes, chart, pitch, aux ? *aux : ignored, customGap)) << loader.LastError().Describe();
    return chart;
}

// Random files with the stored values a chart author could write: the loaded tree, written and loaded
// again, is the same tree.
TEST(StepWriter, WriteThenLoadIsTheIdentity) {
    std::mt19937 random(12345);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 200; ++round) {
        const int lanes = pick(0, 1) ? 10 : 5;
        const float customGap = round % 3 == 0 ? uniform(-200, 200) : 0;
        test::ChartBytes b;
        b.Header(lanes).I32(1).I32(pick(-9, 9)).I32(pick(-9, 9));
        const int blocks = pick(1, 4);
        b.I32(blocks);
        float start = uniform(-500, 3000);
        for (int k = 0; k < blocks; ++k) {
            b.U8({static_cast<uint8_t>(pick(0, 255)), 1, 2, 3}).I32(0);
            const int divs = pick(1, 3);
            b.I32(divs);
            for (int d = 0; d < divs; ++d) {
                // A split of 0 is left out because 1.0f / split and the time per line both divide
                // by it.
                const uint8_t split = static_cast<uint8_t>(pick(1, 128));
                const float speed = pick(0, 4) == 0 ? -uniform(0.1f, 8) : uniform(0, 8);
                const int lines = pick(0, 40);
                b.F32(start).F32(uniform(0.1f, 999)).F32(1.0f / split).F32(uniform(-2000, 2000)).F32(speed);
                // The flags run from 0 to 3, so divisions with bit 0x02 occur; they take no time
                // and lose their tempo and gap when loaded.
                b.U8({split, static_cast<uint8_t>(pick(1, 64)), static_cast<uint8_t>(pick(0, 3)), 0});
                b.I32(1).I32(lines).I32(pick(-99, 99)).I32(pick(-99, 99));
                for (int l = 0; l < lines; ++l) {
                    if (pick(0, 3) == 0) {
                        b.U32(0x80 | static_cast<uint32_t>(pick(0, 0x7F)));
                        continue;
                    }
                    for (int lane = 0; lane < lanes; ++lane) {
                        const uint32_t cell = static_cast<uint32_t>(random());
                        // In the first lane bit 0x80 is removed, since it would turn the line into
                        // an empty one and the reader would take the remaining cells for further
                        // lines.
                        b.U32(lane == 0 ? cell & ~0x80u : cell);
                    }
                }
            }
            start += uniform(0, 5000);
        }
        b.I32(0);

        const auto loaded = Load(b.bytes, customGap);
        ASSERT_TRUE(loaded);
        ChartError error;
        const auto written = StepWriter::Write(*loaded, {}, customGap, &error);
        ASSERT_TRUE(written) << error.Describe();
        const auto again = Load(*written, customGap);
        ASSERT_TRUE(again);
        ExpectSameChart(*loaded, *again);
        if (HasFatalFailure()) return;
    }
}

// A gap computed in double precision by the text reader may have no exact stored form; the writer then
// takes the nearest one instead of refusing the chart.
TEST(StepWriter, TimingWithoutAnExactStoredFormIsWrittenAsTheNearest) {
    Step_t chart;
    chart.nNote = 5;
    auto div = std::make_shared<Div>();
    div->nBeatSplit = 2;
    div->BeatPerLine = 0.5f;
    div->Speed = 1;
    // At tempo 92 and split 2 a line lasts 60000 / 184 = 326.087 ms, so the gap is 2608.692 /
    // 652.174, just under 4. Both are rounded to float separately, which can leave no stored gap
    // in ms that loads back to exactly that value.
    const double msPerLine = 60000.0 / (92.0 * 2);
    div->set_msPerLine(static_cast<float>(msPerLine));
    div->set_Gap(static_cast<float>(2608.692 / (msPerLine * 2)));
    Block block;
    block.pDiv = {div};
    block.nDiv = 1;
    chart.pBlock = {block};
    chart.nBlock = 1;
    ChartError error;
    const auto bytes = StepWriter::Write(chart, {}, 0, &error);
    ASSERT_TRUE(bytes) << error.Describe();
    const auto loaded = Load(*bytes, 0);
    ASSERT_TRUE(loaded);
    const Div& back = *loaded->pBlock[0].pDiv[0];
    EXPECT_EQ(back.msPerLine(), div->msPerLine());
    // nextafter gives the distance to the next float, about 2.4e-7 just below 4, so the gap may
    // differ by roughly 1e-6, whereas the time per line must match exactly.
    EXPECT_NEAR(back.Gap(), div->Gap(), 4 * (std::nextafter(div->Gap(), INFINITY) - div->Gap()));
}

TEST(StepWriter, KeepsAuxBytesAndTheReferenceFileExactly) {
    const std::vector<uint8_t> file = test::TwoLineChartFile();
    const auto chart = Load(file, 0);
    ASSERT_TRUE(chart);
    // With no aux bytes and no custom gap the output equals the input byte for byte, trailer
    // included.
    EXPECT_EQ(StepWriter::Write(*chart), file);

    const std::vector<uint8_t> aux{9, 8, 7, 6, 5, 4};
    const auto withAux = StepWriter::Write(*chart, aux);
    ASSERT_TRUE(withAux);
    std::vector<uint8_t> readAux;
    Load(*withAux, 0, &readAux);
    EXPECT_EQ(readAux, aux);
}

TEST(StepWriter, RefusesWhatTheFormatCannotHold) {
    const auto base = Load(test::TwoLineChartFile(), 0);
    ASSERT_TRUE(base);
    const struct {
        const char* name;
        // Each change is a lambda without captures, which converts to a plain function pointer,
        // and it breaks one rule of the otherwise writable reference chart.
        void (*change)(Step_t&);
        std::vector<uint8_t> aux;
        std::string reason;
    } cases[] = {
        {"lanes", [](Step_t& c) { c.nNote = 6; }, {}, "lane count 6 is not 5 or 10"},
        {"byte map", [](Step_t& c) { c.bDirect = 1; }, {}, "byte-map charts cannot be written"},
        {"partial line", [](Step_t& c) { c.pBlock[0].pDiv[0]->pLine[1]->Clear(3); }, {},
         "line 1 of division 0 of block 0 has empty slots beside cells"},
        {"checked first cell", [](Step_t& c) { c.pBlock[0].pDiv[0]->pLine[1]->slot(0)->set_Attr(0xC3); }, {},
         "line 1 of division 0 of block 0: a checked first cell would read as an empty line"},
        {"no-time division with a tempo", [](Step_t& c) {
             // Only the flag is set, so the 250 ms per line from loading stays behind and
             // contradicts it.
             c.pBlock[0].pDiv[0]->bmFlags = Div_h_t::kFlagNoTime;
         }, {}, "a division that takes no time must have msPerLine 0 and Gap 0 in division 0 of block 0"},
        {"short aux", [](Step_t&) {}, {1, 2, 3}, "aux bytes must number from 5 to 92"},
    };
    for (const auto& c : cases) {
        // Copy the tree deeply so that one case's change does not reach the next.
        const auto bytes = StepWriter::Write(*base);
        // The divisions are held by shared pointers, so copying Step_t would let a change reach
        // base; loading the written bytes builds new ones.
        auto chart = Load(*bytes, 0);
        c.change(*chart);
        ChartError error;
        EXPECT_FALSE(StepWriter::Write(*chart, c.aux, 0, &error)) << c.name;
        EXPECT_EQ(error.reason, c.reason) << c.name;
    }
}

}  // namespace
