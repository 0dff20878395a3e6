#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/tools/art/ui_test_pixels.h"
#include "tools/art/ui_draw.h"

namespace rhythm_art::ui_draw {
namespace {

// The columns holding any ink, as [first, last]; first > last when there is none.
std::pair<int, int> InkColumns(const Canvas& c) {
    int first = c.width(), last = -1;
    for (int x = 0; x < c.width(); ++x)
        for (int y = 0; y < c.height(); ++y)
            if (test::Alpha(c, x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
                break;
            }
    return {first, last};
}

// A text given a width shrinks to it, outline included, wherever it is aligned.
TEST(UiDrawText, ShrinksToItsWidth) {
    const struct {
        const char* text;
        Face face;
        Align align;
        double x;
    } cases[] = {
        {"Clockwork Garden Of The Very Long Name", Face::Latin, Align::Center, 200},
        {"WWWWWWWWWWWWWWWWWW", Face::Latin, Align::Left, 50},
        {"아주 아주 긴 한국어 제목입니다", Face::Hangul, Align::Right, 350},
    };
    for (const auto& c : cases) {
        TextStyle style;
        style.face = c.face;
        style.align = c.align;
        style.size = 60;
        style.maxWidth = 300;
        style.outline = Hex(0x000000);
        style.outlineWidth = 3;
        const auto canvas = test::Draw(400, 100, [&](cairo_t* cr) { Text(cr, c.text, c.x, 50, style); });
        const auto [first, last] = InkColumns(*canvas);
        ASSERT_LE(first, last) << c.text;
        // The outline reaches 3 px beyond the fitted glyphs on each side, plus a pixel of smoothing.
        EXPECT_LE(last - first + 1, 300 + 2 * 3 + 2) << c.text;
        const double left = c.align == Align::Left ? c.x : c.align == Align::Right ? c.x - 300 : c.x - 150;
        EXPECT_GE(first, left - 4) << c.text;
        EXPECT_LE(last, left + 300 + 4) << c.text;
    }
}

// Korean texts are drawn with the face that has Hangul: the Latin face would draw empty boxes,
// which look different. This fails when the Korean font is not installed.
TEST(UiDrawText, HangulFaceDrawsKoreanLetters) {
    auto draw = [](Face face) {
        TextStyle style;
        style.face = face;
        style.size = 40;
        return test::Bytes(*test::Draw(240, 60, [&](cairo_t* cr) { Text(cr, "아침 등불", 120, 30, style); }));
    };
    EXPECT_NE(draw(Face::Hangul), draw(Face::Latin));
}

}  // namespace
}  // namespace rhythm_art::ui_draw
