/*
 * Checks the stage's static helper functions by value, without a world or any setup: file names
 * against the levels read from them, and the fixed screen positions of the base arrows.
 */
#include "stage/global_func.h"

#include <gtest/gtest.h>

#include <string>

namespace stage {
namespace {

TEST(GlobalFunc, GetNumberReadsTheLevelBeforeTheFirstUnderscore) {
    const struct {
        std::string name;
        int32_t level;
    } cases[] = {
        {"s12.bytes", 12},
        {"d20_2.bytes", 20},
        {"d7_13_4.bytes", 7},
        {"s1x2.bytes", 12},            // every digit before the cut counts
        {"s012.bytes", 12},
        {"s.bytes", GlobalFunc::kNoNumber},
        {"_12.bytes", GlobalFunc::kNoNumber},  // nothing before the cut
        {"", GlobalFunc::kNoNumber},
        {"s99999999999.bytes", GlobalFunc::kNoNumber},  // too large for a level
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalFunc::GetNumber(c.name), c.level) << c.name;
}

// A single chart has its one pad at 640 whichever side is asked for. A double chart puts its two
// pads 210 to either side, at 430 and 850.
TEST(GlobalFunc, BaseArrowRowAndColumns) {
    EXPECT_EQ(GlobalFunc::GetBaseArrowDrawYOLD(), 604.0f);
    EXPECT_EQ(GlobalFunc::GetBaseArrowDrawX(false, 0), 640.0f);
    EXPECT_EQ(GlobalFunc::GetBaseArrowDrawX(false, 1), 640.0f);
    EXPECT_EQ(GlobalFunc::GetBaseArrowDrawX(true, 0), 430.0f);
    EXPECT_EQ(GlobalFunc::GetBaseArrowDrawX(true, 1), 850.0f);
}

}  // namespace
}  // namespace stage
