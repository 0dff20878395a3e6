// The taps' timing errors and the offset offer: binning at the bin edges and beyond the range, the mean
// and spread, when an offset is offered, and that applying it to the timing setting makes a play that
// was 20 ms late judge at 0 (through the real chart loader and judgement).
#include "app/result/timing_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chart/memory_preference_store.h"
#include "chart/step.h"
#include "stage/timing_errors.h"
#include "tests/support/chart_bytes.h"

namespace {

using stage::TimingErrorCounter;
using stage::TimingErrors;

TimingErrors Of(const std::vector<float>& errors) {
    TimingErrorCounter counter;
    for (float e : errors) counter.Add(e);
    return counter.Result();
}

TEST(TimingErrors, BinsAreFiveMsAroundEachStepAndTheEndsTakeTheRest) {
    const struct {
        float ms;
        int bin;
    } cases[] = {
        {0, 30},
        {2.49f, 30},
        {2.5f, 31},
        {-2.5f, 30},
        {-2.51f, 29},
        {5, 31},
        {-150, 0},
        {150, 60},
        {152.4f, 60},
        {-400, 0},
        {9000, 60},
        {-147.6f, 0},
        {-147.4f, 1},
        {std::numeric_limits<float>::infinity(), 60},
        {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TimingErrors::BinOf(c.ms), c.bin) << c.ms;
    EXPECT_EQ(TimingErrors::kBins, 61);
    EXPECT_EQ(TimingErrors::CentreOf(0), -150);
    EXPECT_EQ(TimingErrors::CentreOf(60), 150);
}

TEST(TimingErrors, CountMeanSpreadAndHistogram) {
    const TimingErrors r = Of({10, 20, 30, 40, -300, std::nanf("")});  // the NaN is not counted
    EXPECT_EQ(r.count, 5);
    EXPECT_FLOAT_EQ(r.mean, -40);
    EXPECT_NEAR(r.spread, std::sqrt((50.0 * 50 + 60 * 60 + 70 * 70 + 80 * 80 + 260 * 260) / 5), 1e-3);
    EXPECT_EQ(r.bins[32] + r.bins[34] + r.bins[36] + r.bins[38], 4);
    EXPECT_EQ(r.bins[0], 1);  // -300 ms clamps into the early end

    const TimingErrors same = Of(std::vector<float>(1000, 17.3f));
    EXPECT_NEAR(same.mean, 17.3f, 1e-4);
    EXPECT_EQ(same.spread, same.spread);  // never the NaN of a slightly negative variance
    EXPECT_NEAR(same.spread, 0, 1e-2);

    const TimingErrors none = Of({});
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.mean, 0);
    EXPECT_EQ(none.spread, 0);
}

TEST(TimingReport, AnOffsetIsOfferedAfterFiftyTapsWithTheMeanClearlyOffZero) {
    const struct {
        int taps;
        float mean;
        std::optional<int> offer;
    } cases[] = {
        {49, 20, std::nullopt}, {50, 20, 20},
        {50, -20, -20},         {50, 5, std::nullopt},
        {50, -5, std::nullopt}, {50, 5.4f, 5},
        {50, -7.6f, -8},        {400, 0, std::nullopt},
        {0, 0, std::nullopt},   {50, std::nanf(""), std::nullopt},
    };
    for (const auto& c : cases) {
        TimingErrors e;
        e.count = c.taps;
        e.mean = c.mean;
        EXPECT_EQ(app::TimingReport::OfferedOffset(e), c.offer) << c.taps << " taps, mean " << c.mean;
    }
}

TEST(TimingReport, TextsCarryTheirSign) {
    EXPECT_EQ(app::TimingReport::SignedMs(20), "+20");
    EXPECT_EQ(app::TimingReport::SignedMs(-7), "-7");
    EXPECT_EQ(app::TimingReport::SignedMs(0), "0");
    EXPECT_EQ(app::TimingReport::SignedMs(12.46f), "+12.5");
    EXPECT_EQ(app::TimingReport::SignedMs(-3.04f), "-3.0");
    EXPECT_EQ(app::TimingReport::SignedMs(0.01f), "0.0");
    EXPECT_EQ(app::TimingReport::Ms(8.25f), "8.3");
}

// A chart of `lines` taps on lane 0, one every 250 ms from 1 s.
std::vector<uint8_t> TapChart(int lines) {
    test::ChartBytes b;
    b.Header(5).I32(0).I32(1);
    b.U8({0, 0, 0, 0}).I32(0).I32(1);
    b.DivHeader(1000, 120, 0.5f, 0, 1, 2, 4, 0, lines);
    for (int i = 0; i < lines; ++i) b.U32(0x43).U32(0).U32(0).U32(0).U32(0);
    b.I32(0);
    return b.bytes;
}

// Plays the chart loaded with the timing setting as its gap, tapping `lateMs` after each line's time
// without the gap, one judgement step per millisecond; the errors the judgement saw.
TimingErrors PlayLate(const Data::PlaySetting& setting, int lines, int lateMs) {
    ZEBMobileStepDLL::Step step;
    TimingErrorCounter counter;
    step.set_onTapError([&counter](float ms) { counter.Add(ms); });
    step.set_msCustomGap(setting.Timing());
    EXPECT_TRUE(step.Load(TapChart(lines)));
    step.SetJudgeTiming(16.666666f, 41.666664f, 5, 41.666664f);
    const int end = 1000 + 250 * lines + 500;
    for (int t = 0; t <= end; ++t) {
        const int sinceFirst = t - 1000 - lateMs;
        const bool tap = sinceFirst >= 0 && sinceFirst % 250 == 0 && sinceFirst / 250 < lines;
        step.SetCurrentTime(static_cast<float>(t));
        step.Judge(tap ? 1 : 0, tap ? 1 : 0);
    }
    return counter.Result();
}

TEST(TimingReport, ApplyingTheOfferMakesAPlayTwentyMsLateJudgeAtZero) {
    Utility::MemoryPreferenceStore store;
    Data::PlaySetting setting(store);
    const TimingErrors before = PlayLate(setting, 60, 20);
    ASSERT_EQ(before.count, 60);
    EXPECT_NEAR(before.mean, 20, 0.01);
    EXPECT_EQ(before.bins[TimingErrors::BinOf(20)], 60);
    const auto offer = app::TimingReport::OfferedOffset(before);
    ASSERT_EQ(offer, 20);

    EXPECT_EQ(app::TimingReport::ApplyOffset(setting, *offer), 20);
    EXPECT_EQ(store.GetFloat("PS_Timing", 0), 20);  // stored through the setter
    const TimingErrors after = PlayLate(setting, 60, 20);
    ASSERT_EQ(after.count, 60);
    EXPECT_NEAR(after.mean, 0, 0.01);
    EXPECT_FALSE(app::TimingReport::OfferedOffset(after).has_value());

    // A second offer adds to the setting, within its limits.
    setting.set_Timing(495);
    EXPECT_EQ(app::TimingReport::ApplyOffset(setting, 20), 500);
}

}  // namespace
