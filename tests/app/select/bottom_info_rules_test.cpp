// The bottom panel's rules: a row's texts, grade sprite and colour; the scale on narrow windows and
// the UI's visible size.
#include "app/select/bottom_info_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace app::select::test {
namespace {

TEST(BottomInfoRules, RowTextsGradeSpritesAndColours) {
    using S = DB::Song::STEP;
    // Items hold level, score, accuracy and grade in that order. Accuracy is rounded to two
    // decimals and padded to two whole digits, so 5.456 reads "05.46%" and a NaN falls back to
    // "00.00%". Grades 0, 11 and -1 have no sprite of their own and use score_new.
    const struct {
        S step;
        online::MusicScoreItem item;
        const char *level, *grade, *accuracy, *score;
    } cases[] = {
        {S::Single, {7, 812345, 97.5f, 9}, "7", "score_ss", "97.50%", "812,345"},
        {S::Double, {21, 1000000, 100, 10}, "21", "score_sss", "100.00%", "1,000,000"},
        {S::Single, {1, 0, 0, 0}, "1", "score_new", "00.00%", "0"},
        {S::Single, {3, 500, 5.456f, 1}, "3", "score_f", "05.46%", "500"},
        {S::Double, {9, 12, 0, 11}, "9", "score_new", "00.00%", "12"},
        {S::Single, {2, 1, std::numeric_limits<float>::quiet_NaN(), -1}, "2", "score_new", "00.00%", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        const LevelInfoTexts t = MakeLevelInfoTexts(c.step, c.item);
        EXPECT_EQ(t.level, c.level);
        EXPECT_EQ(t.gradeSprite, c.grade);
        EXPECT_EQ(t.accuracy, c.accuracy);
        EXPECT_EQ(t.score, c.score);
        // The colour depends on the step kind alone, whatever the grade or score.
        const engine::Color want = c.step == S::Single ? kSingleLevelColor : kDoubleLevelColor;
        EXPECT_EQ(t.levelColor.r, want.r);
        EXPECT_EQ(t.levelColor.g, want.g);
    }
}

TEST(BottomInfoRules, PanelScaleAndViewSize) {
    // An empty scale means the panel keeps the one it has. At 4:3 after 0 the result is 1 - 0.7 *
    // (1.7778 - 1.3333), about 0.689; the same aspect twice gives nothing, and so does a NaN.
    const struct {
        float aspect, last;
        std::optional<float> scale;
    } cases[] = {
        {16.0f / 9, 0, 1.0f},
        {4.0f / 3, 0, 1 - 0.7f * (1.7777778f - 4.0f / 3)},
        {4.0f / 3, 4.0f / 3, {}},
        {16.0f / 9, 4.0f / 3, 1.0f},  // a window widened again gets its size back
        {9.0f / 16, 4.0f / 3, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.5f, {}},
    };
    for (const auto& c : cases) {
        const auto got = PanelScale(c.aspect, c.last);
        // Presence must match before either optional is read below.
        ASSERT_EQ(got.has_value(), c.scale.has_value()) << c.aspect;
        if (got) {
            EXPECT_NEAR(*got, *c.scale, 1e-5f) << c.aspect;
        }
    }
    // The shorter side becomes 1080 in both orientations: 1280x720 is scaled by 1.5 to 1920x1080.
    EXPECT_NEAR(UiViewSize({1280, 720}).x, 1920, 0.01f);
    EXPECT_NEAR(UiViewSize({720, 1280}).y, 1920, 0.01f);
    EXPECT_NEAR(UiViewSize({720, 1280}).x, 1080, 0.01f);
}

}  // namespace
}  // namespace app::select::test
