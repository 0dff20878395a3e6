#include "engine/text/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

TEST(FormatNumber, IntegersInThePatternsTheScreensUse) {
    const struct {
        int64_t value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {0, "###,##0", "0"},
        {7, "###,##0", "7"},
        {999, "###,##0", "999"},
        {1000, "###,##0", "1,000"},
        {1234567, "###,##0", "1,234,567"},
        {-45000, "###,##0", "-45,000"},
        {-999, "###,##0", "-999"},
        {123456789012, "###,##0", "123,456,789,012"},
        {std::numeric_limits<int64_t>::min(), "###,##0", "-9,223,372,036,854,775,808"},
        {1500, "###,##0.00", "1,500.00"},
        {1500, "###,##0.##", "1,500"},
        {5, "0", "5"},
        {5, "00", "05"},
        {123, "00", "123"},
        {-5, "00", "-05"},
        {0, "00.00", "00.00"},
        {12, "##0.00", "12.00"},
        {0, "#", ""},
        {12, "X{0}", "X{12}"},  // the braces are literal text in a numeric pattern
        {42, "+0%", "+4200%"},
        {1234567, "#,##0,K", "1,235K"},  // a comma before the end divides by 1000
        {1234567, "0,,", "1"},
        {-3, "0;(0)", "(3)"},
        {0, "0;(0);'none'", "none"},
        {5, "0;(0);'none'", "5"},
        {7, "'#'0", "#7"},
        {7, "\\#0", "#7"},
        {12345, "00-000", "12-345"},
        {5, "", "5"},
        {-5, "G", "-5"},
        {1234567, "N0", "1,234,567"},
        {1234567, "n", "1,234,567.00"},
        {42, "D5", "00042"},
        {-42, "D5", "-00042"},
        {42, "F1", "42.0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {42, "Q3", "42"},  // an unknown standard letter gives the default text
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(FormatNumber, FractionsRoundHalfAwayFromZeroOnTheirSignificantDigits) {
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {98.765, "00.00", "98.77"},
        {5.5, "00.00", "05.50"},
        {100, "00.00", "100.00"},
        {99.996, "00.00", "100.00"},  // the carry runs into a new digit
        {1234.5678, "###,##0.00", "1,234.57"},
        {0.004, "###,##0.00", "0.00"},
        {-0.004, "###,##0.00", "0.00"},  // rounds to zero: no minus sign
        {-1234.5, "###,##0.00", "-1,234.50"},
        {2.675, "0.00", "2.68"},  // 2.67499999… in binary, 2.67500000000000 in 15 digits
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.05, "0.0", "0.1"},
        {0.95, "0.0", "1.0"},
        {1.25, "###,##0.##", "1.25"},
        {1.2, "###,##0.##", "1.2"},
        {1.0, "###,##0.##", "1"},
        {1536.0 / 1024, "0.00", "1.50"},
        {1023.999, "##0.00", "1024.00"},
        {0.75, "0%", "75%"},
        {0.5, ".00", ".50"},
        {12.5, ".00", "12.50"},
        {1e20, "###,##0", "100,000,000,000,000,000,000"},
        {1e-20, "0.00", "0.00"},
        {1234.5, "N1", "1,234.5"},
        {1234.5, "F", "1234.50"},
        {2.5, "", "2.5"},
        {2.5, "D2", "2.5"},  // integer-only standard pattern on a fraction: the default text
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(FormatNumber, FloatsRoundOnSevenDigitsAndOddValuesHaveNames) {
    EXPECT_EQ(FormatNumber(99.125f, "00.00"), "99.13");
    EXPECT_EQ(FormatNumber(0.1f, "0.000000000"), "0.100000000");  // 7 digits, not the binary tail
    EXPECT_EQ(FormatNumber(0.1, "0.000000000"), "0.100000000");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "###,##0"), "NaN");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), "0.00"), "Infinity");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity(), "0.00"), "-Infinity");
    EXPECT_EQ(FormatNumber(-0.0, ""), "0");
}

TEST(FormatNumber, BrokenPatternsGiveTextNotFaults) {
    // Unterminated quotes run to the end, a trailing backslash escapes nothing, empty sections fall
    // back to the first one.
    EXPECT_EQ(FormatNumber(5, "0'abc"), "5abc");
    EXPECT_EQ(FormatNumber(5, "0\\"), "5");
    EXPECT_EQ(FormatNumber(-5, "0;;"), "-5");
    EXPECT_EQ(FormatNumber(0, "0;;"), "0");
    EXPECT_EQ(FormatNumber(5, ";;;"), "");
    EXPECT_EQ(FormatNumber(5, "..,,%%"), "50000%%");  // only the first point counts; commas after it do nothing
    EXPECT_EQ(FormatNumber(5, "abc"), "abc");
}

}  // namespace
}  // namespace engine
