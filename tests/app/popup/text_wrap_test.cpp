// Line breaking for labels: at spaces, inside over-long words only, wide characters counted twice.
#include "app/popup/text_wrap.h"

#include <gtest/gtest.h>

namespace {

TEST(WrapText, BreaksAtSpacesWithinTheWidth) {
    const struct { const char* text; int columns; const char* wrapped; } cases[] = {
        {"short", 20, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"keep\nbreaks here", 40, "keep\nbreaks here"},
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"no limit at all", 0, "no limit at all"},
        {"가나다 라마", 6, "가나다\n라마"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::WrapText(c.text, c.columns), c.wrapped) << c.text;
}

}  // namespace
