// Song-list filters: channel icons, level tags and series tags.
#include <cstdio>

#include "tools/art/ui_draw.h"
#include "tools/art/ui_glyphs.h"
#include "tools/art/ui_sprites.h"

namespace rhythm_art::ui_sprites {

using namespace ui_draw;
using ui_glyphs::ShoeKind;

namespace {

// Side of the square channel badge in pixels. Badge and pictogram centres derive from it, but the
// recipes' 96 × 96 and the caption's position and width are literals, so a resize has to touch
// those too.
constexpr double kChannel = 96;

// A round badge in the channel's colour with a caption under its pictogram.
void ChannelBadge(cairo_t* cr, const Rgba& color, const char* caption) {
    // Centre 48, radius 44: the 3-pixel rim is centred on the path and reaches 45.5, which keeps
    // it inside the 96-pixel sprite.
    const double c = kChannel / 2, r = c - 4;
    Circle(cr, c, c, r);
    // The fill keeps the path so that the rim can stroke the same circle; that stroke then clears
    // it, which is why the inner ring builds its own.
    FillLinear(cr, 0, 4, 0, kChannel - 4, {{0, Mix(color, Hex(0xffffff), 0.35)}, {1, Mix(color, Hex(0x000000), 0.25)}},
               true);
    SetColor(cr, Mix(color, Hex(0x000000), 0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Circle(cr, c, c, r - 5);
    SetColor(cr, Hex(0xffffff, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle t;
    t.size = 13;
    // The caption sits 22 pixels below the centre, where the disc is about 76 wide; wider text
    // shrinks to 66 and leaves room for its outline.
    t.maxWidth = 66;
    t.outline = Mix(color, Hex(0x000000), 0.6);
    t.outlineWidth = 2;
    Text(cr, caption, c, 70, t);
}

// `upTo` is the last level of a band, inclusive. The first match wins, so bands must be listed in
// ascending order: level 5 takes the first colour, level 6 the second.
struct Band {
    int upTo;
    std::uint32_t color;
};
// Level colours rise from green through blue and purple to red.
constexpr Band kLevelBands[] = {{5, 0x34c759}, {10, 0x14b8a6}, {15, 0x3b82f6}, {20, 0x8b5cf6}, {25, 0xf97316}, {30, 0xef4444}};

void LevelTag(cairo_t* cr, const std::string& number, const Rgba& color) {
    const double w = 96, h = 44;
    RoundedRect(cr, 2.5, 2.5, w - 5, h - 5, 12);
    FillLinear(cr, 0, 2, 0, h - 2, {{0, Mix(color, Hex(0xffffff), 0.3)}, {1, Mix(color, Hex(0x000000), 0.2)}}, true);
    SetColor(cr, Mix(color, Hex(0x000000), 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    TextStyle lv;
    lv.size = 13;
    lv.align = Align::Left;
    lv.outline = Mix(color, Hex(0x000000), 0.6);
    lv.outlineWidth = 1.5;
    // Copied after the outline colour is set, so both texts share it; size, alignment and outline
    // width are then replaced.
    TextStyle num = lv;
    num.size = 26;
    num.align = Align::Right;
    num.outlineWidth = 2.5;
    // Exactly "ALL" selects a single centred word, at most 72 pixels wide, and returns before "LV"
    // is drawn.
    if (number == "ALL") {
        num.align = Align::Center;
        num.maxWidth = w - 24;
        Text(cr, number, w / 2, h / 2, num);
        return;
    }
    Text(cr, "LV", 12, h / 2, lv);
    Text(cr, number, w - 12, h / 2, num);
}

constexpr std::uint32_t kSeriesColors[9] = {0xe11d48, 0xf97316, 0xeab308, 0x22c55e, 0x06b6d4,
                                            0x3b82f6, 0x8b5cf6, 0xd946ef, 0x64748b};

// `series` must be 1 to 9, since it indexes the nine colours directly as `series - 1`.
void SeriesTag(cairo_t* cr, int series) {
    const double w = 120, h = 40;
    const Rgba color = Hex(kSeriesColors[series - 1]);
    // A parallelogram leaning right: the top edge runs from 14 to 117, the bottom from 3 to 106.
    // The text's skew leans the same way.
    Polygon(cr, {14.0, 3.0, w - 3, 3.0, w - 14, h - 3, 3.0, h - 3});
    FillLinear(cr, 0, 3, 0, h - 3, {{0, Mix(color, Hex(0xffffff), 0.3)}, {1, Mix(color, Hex(0x000000), 0.15)}}, true);
    SetColor(cr, Mix(color, Hex(0x000000), 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    TextStyle t;
    t.size = 17;
    t.maxWidth = w - 40;
    t.skew = 0.1;
    t.outline = Mix(color, Hex(0x000000), 0.6);
    t.outlineWidth = 2;
    Text(cr, "SERIES " + std::to_string(series), w / 2, h / 2, t);
}

}  // namespace

// The drawing code is stored in the recipes and can run after this function returns, so the
// lambdas capture by value.
std::vector<SpriteRecipe> ChannelSprites() {
    const double c = kChannel / 2;
    std::vector<SpriteRecipe> out = {
        Sprite("channel_icon_alltune", 96, 96,
               [c](cairo_t* cr) {
                   // The badge goes first because its disc would cover the pictogram. Raised by 8,
                   // the 44-pixel notes span y 18 to 62, above the caption centred at 70.
                   ChannelBadge(cr, Hex(0xff4f8b), "ALL TUNE");
                   ui_glyphs::Notes(cr, c, c - 8, 44, Hex(0xffffff));
               }),
        Sprite("channel_icon_freetune", 96, 96,
               [c](cairo_t* cr) {
                   ChannelBadge(cr, Hex(0x22c55e), "FREE TUNE");
                   ui_glyphs::Padlock(cr, c, c - 6, 44, Hex(0xfacc15), true);
               }),
        Sprite("channel_icon_shoe", 96, 96,
               [c](cairo_t* cr) {
                   ChannelBadge(cr, Hex(0x3b82f6), "SHOES");
                   ui_glyphs::Shoe(cr, c, c - 8, 50, ShoeKind::Blue);
               }),
        Sprite("channel_icon_goldshoeshoe", 96, 96,
               [c](cairo_t* cr) {
                   ChannelBadge(cr, Hex(0xb45309), "GOLD SHOES");
                   ui_glyphs::Shoe(cr, c, c - 8, 50, ShoeKind::Gold);
               }),
        Sprite("channel_icon_drop", 96, 96,
               [c](cairo_t* cr) {
                   ChannelBadge(cr, Hex(0x06b6d4), "DROP");
                   ui_glyphs::Droplet(cr, c, c - 8, 42, Hex(0x67e8f9));
               }),
        Sprite("channel_icon_origin", 96, 96,
               [c](cairo_t* cr) {
                   ChannelBadge(cr, Hex(0x8b5cf6), "ORIGINAL");
                   // Star only lays down a path. Its gradient runs from y 18 to 62, matching the
                   // outer radius of 22 around y 40.
                   Star(cr, c, c - 8, 22, 9, 5);
                   FillLinear(cr, 0, c - 30, 0, c + 14, {{0, Hex(0xfff7c2)}, {1, Hex(0xf5b400)}}, true);
                   SetColor(cr, Hex(0x3d1a78));
                   cairo_set_line_width(cr, 2.5);
                   cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                   cairo_stroke(cr);
               }),
    };
    for (int level = 1; level <= 30; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "channel_level_%02d", level);
        std::uint32_t color = kLevelBands[0].color;
        for (const Band& b : kLevelBands)
            if (level <= b.upTo) {
                color = b.color;
                break;
            }
        char number[12];
        std::snprintf(number, sizeof number, "%02d", level);
        // `n` owns a copy of the text, because the `number` buffer ends with this pass of the
        // loop.
        out.push_back(Sprite(name, 96, 44, [n = std::string(number), color](cairo_t* cr) { LevelTag(cr, n, Hex(color)); }));
    }
    out.push_back(Sprite("channel_level_All", 96, 44, [](cairo_t* cr) { LevelTag(cr, "ALL", Hex(0xff4f8b)); }));
    // These names carry no padding, unlike the levels' "01". The upper bound must match the size
    // of kSeriesColors.
    for (int series = 1; series <= 9; ++series)
        out.push_back(Sprite("Series" + std::to_string(series), 120, 40, [series](cairo_t* cr) { SeriesTag(cr, series); }));
    return out;
}

}  // namespace rhythm_art::ui_sprites
