/*
 * Checks how LifeGauge keeps a life count between zero and its limit. Judgement codes move the
 * life through Apply, set_Life places it directly, and the state queries are then read back. Every
 * test builds its own gauge, so no case inherits life from another.
 */
#include "chart/life_gauge.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZEBMobileStepDLL {
namespace {

TEST(LifeGauge, StartsHalfFullOfAThousand) {
    LifeGauge gauge;
    EXPECT_EQ(gauge.Life(), 500);
    EXPECT_EQ(gauge.Limit(), 1000);
    EXPECT_FLOAT_EQ(gauge.Value(), 0.5f);
    gauge.Apply(5);
    gauge.Reset();
    EXPECT_EQ(gauge.Life(), 500);
}

TEST(LifeGauge, EachJudgementCodeMovesTheLifeByItsAmountWithinTheLimits) {
    // Rows near an end show the clamping: 995 plus 10 stops at 1000, and 30 minus 40 stops at 0.
    const struct {
        int32_t from, code, to;
    } cases[] = {
        {500, 0, 510},  {500, 1, 510},  {500, 2, 505},  {500, 3, 490}, {500, 4, 460}, {500, 5, 420},
        {500, -1, 500}, {500, 6, 500},  // no judgement
        {995, 0, 1000}, {1000, 2, 1000}, {30, 4, 0},    {0, 5, 0},     {0, 0, 10},
    };
    for (const auto& c : cases) {
        LifeGauge gauge;
        gauge.set_Life(c.from);
        gauge.Apply(c.code);
        EXPECT_EQ(gauge.Life(), c.to) << c.from << " code " << c.code;
    }
}

TEST(LifeGauge, SevenMissesFromTheStartBreakIt) {
    LifeGauge gauge;
    std::vector<int32_t> lives;
    for (int i = 0; i < 7; ++i) {
        // Read before each miss: six misses of 80 leave 20, which is not broken yet, and the
        // seventh stops at 0.
        EXPECT_FALSE(gauge.IsBreak()) << i;
        gauge.Apply(5);
        lives.push_back(gauge.Life());
    }
    EXPECT_EQ(lives, (std::vector<int32_t>{420, 340, 260, 180, 100, 20, 0}));
    EXPECT_TRUE(gauge.IsBreak());
}

TEST(LifeGauge, WarningBrokenAndFullAtTheirBoundaries) {
    // Warning ends between 332 and 333, and a broken gauge still warns. The inputs -5 and 1200
    // must be read back within the limits.
    const struct {
        int32_t life;
        bool warning, broken, max;
    } cases[] = {{-5, true, true, false},   {0, true, true, false},     {1, true, false, false},
                 {332, true, false, false}, {333, false, false, false}, {999, false, false, false},
                 {1000, false, false, true}, {1200, false, false, true}};
    for (const auto& c : cases) {
        LifeGauge gauge;
        gauge.set_Life(c.life);
        EXPECT_EQ(gauge.IsWarning(), c.warning) << c.life;
        EXPECT_EQ(gauge.IsBreak(), c.broken) << c.life;
        EXPECT_EQ(gauge.IsMax(), c.max) << c.life;
        EXPECT_GE(gauge.Life(), 0) << c.life;
        EXPECT_LE(gauge.Life(), gauge.Limit()) << c.life;
    }
}

}  // namespace
}  // namespace ZEBMobileStepDLL
