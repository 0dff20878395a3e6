// Labels: Latin and Korean text both draw, in their colour, with an outline around them.
#include <gtest/gtest.h>

#include "engine/render/label.h"
#include "host_fixture.h"

namespace engine::test {
namespace {

using LabelTest = HostFixture;

// Counts the pixels in a design-space box whose colour is near `c`.
int CountNear(const Image& img, const Camera& cam, float x0, float y0, float x1, float y1, Image::Pixel c) {
    // Design y points up and screen y points down, so the top left pixel comes from (x0, y1) and
    // the bottom right one from (x1, y0). Swapping the y values would leave the loop with no rows.
    const Vec3 a = cam.WorldToScreen({x0, y1, 0}), b = cam.WorldToScreen({x1, y0, 0});
    int n = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
            const auto p = img.At(x, y);
            // Each channel may be off by up to 39, which admits slightly blended edge pixels.
            // Alpha is not compared.
            if (std::abs(p.r - c.r) < 40 && std::abs(p.g - c.g) < 40 && std::abs(p.b - c.b) < 40) ++n;
        }
    return n;
}

TEST_F(LabelTest, LatinAndKoreanTextDrawInTheLabelColourWithAnOutline) {
    auto make = [&](const char* text, float y, int outline) {
        GameObject* o = world().CreateObject(text);
        o->transform().set_localPosition({0, y, 0});
        auto* l = o->AddComponent<Label>();
        l->set_text(text);
        l->set_font_size(64);
        l->color = {1, 1, 0, 1};
        l->set_outline(outline);
        l->outline_color = {1, 0, 0, 1};
        return l;
    };
    // The labels sit 300 units apart, so the box counted around one does not take in pixels of the
    // other.
    Label* latin = make("Perfect 123", 150, 0);
    Label* korean = make("안녕하세요", -150, 4);
    auto img = host->CaptureFrame();
    ASSERT_TRUE(img.ok());
    const Vec2 ls = latin->TextSize(), ks = korean->TextSize();
    EXPECT_GT(ls.x, 200);
    EXPECT_GT(ks.x, 200);
    // The expected line height is 1.2 times the font size, 76.8 units, with room for differences
    // between fonts.
    EXPECT_NEAR(ls.y, 64 * 1.2, 20);
    EXPECT_GT(CountNear(*img, *camera, -ls.x / 2, 150 - ls.y / 2, ls.x / 2, 150 + ls.y / 2, Rgb(255, 255, 0)), 200);
    EXPECT_GT(CountNear(*img, *camera, -ks.x / 2, -150 - ks.y / 2, ks.x / 2, -150 + ks.y / 2, Rgb(255, 255, 0)), 200);
    EXPECT_GT(CountNear(*img, *camera, -ks.x / 2, -150 - ks.y / 2, ks.x / 2, -150 + ks.y / 2, Rgb(255, 0, 0)), 100);
    // This label has a red outline colour too, but an outline width of 0, so no red may appear.
    EXPECT_EQ(CountNear(*img, *camera, -ls.x / 2, 150 - ls.y / 2, ls.x / 2, 150 + ls.y / 2, Rgb(255, 0, 0)), 0);
    // DejaVuSans has no Hangul, so the Korean text resolves to a fallback font, while Latin text
    // keeps the font it asked for.
    EXPECT_EQ(host->fonts().Resolve("안녕", "DejaVuSans"), "NanumGothic");
    EXPECT_EQ(host->fonts().Resolve("abc", "DejaVuSans"), "DejaVuSans");
}

TEST_F(LabelTest, AnUnknownFontDrawsNothingAndDoesNotStopTheFrame) {
    GameObject* o = world().CreateObject("bad font");
    auto* l = o->AddComponent<Label>();
    l->set_font("NoSuchFont");
    l->set_text("x");
    // With the fallbacks in place another font could stand in for the missing one. They must be
    // cleared before the capture, which is when the label is drawn.
    host->fonts().fallbacks.clear();
    auto img = host->CaptureFrame();
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(l->TextSize().x, 0);
}

}  // namespace
}  // namespace engine::test
