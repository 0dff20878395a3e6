// Grade letters: the result screen's large letters and the small score badges.
#include <cmath>

#include "tools/art/ui_draw.h"
#include "tools/art/ui_glyphs.h"
#include "tools/art/ui_sprites.h"

namespace rhythm_art::ui_sprites {

using namespace ui_draw;

namespace {

// When rainbow is set, the letters and the badge use fixed multicolour gradients instead of top
// and bottom; edge still applies.
struct Grade {
    const char* id;      // sprite name suffix
    const char* letters;
    Rgba top, bottom, edge;
    bool rainbow;
};

// The draw callbacks below keep references to these entries, so the table has to live as long as
// the recipes do. Its order is also the order of the sprites.
const Grade kGrades[] = {
    {"sss", "SSS", Hex(0xfff4a3), Hex(0xff5fa2), Hex(0x4a1236), true},
    {"ss", "SS", Hex(0xfff6b0), Hex(0xf0a800), Hex(0x5a3400), false},
    {"s", "S", Hex(0xffe7a0), Hex(0xf08a00), Hex(0x5a2a00), false},
    {"aaa", "AAA", Hex(0xffd0f4), Hex(0xc026d3), Hex(0x3d0a45), false},
    {"aa", "AA", Hex(0xd6e4ff), Hex(0x3b6cf0), Hex(0x0f2366), false},
    {"a", "A", Hex(0xc8f4ff), Hex(0x18a0d8), Hex(0x07395a), false},
    {"b", "B", Hex(0xd4ffd8), Hex(0x22b55a), Hex(0x0a4020), false},
    {"c", "C", Hex(0xfff0c4), Hex(0xe59a2c), Hex(0x5a360a), false},
    {"d", "D", Hex(0xe8e2da), Hex(0x8d7f70), Hex(0x3a3028), false},
    {"f", "F", Hex(0xffd6d0), Hex(0xb3362c), Hex(0x45100c), false},
};

// Fills the current path and must leave it in place, since the caller clips to it afterwards. The
// plain gradient jumps between stops 0.5 and 0.52 for a metallic break: with top = 24 and bottom =
// 136 that falls between y = 80 and 82.24.
void FillLetters(cairo_t* cr, const Grade& g, double top, double bottom, double width) {
    if (g.rainbow)
        FillLinear(cr, 0, top, width, bottom,
                   {{0, Hex(0xff6b9a)}, {0.3, Hex(0xffd24a)}, {0.55, Hex(0xfffbe0)}, {0.75, Hex(0x5ee0ff)},
                    {1, Hex(0xb07bff)}},
                   true);
    else
        FillLinear(cr, 0, top, 0, bottom, {{0, g.top}, {0.5, Mix(g.top, g.bottom, 0.45)}, {0.52, g.bottom}, {1, Mix(g.bottom, g.edge, 0.3)}},
                   true);
}

// The big letters: a dark edge, a white rim, the gradient and a gloss over the top half.
void DrawBigGrade(cairo_t* cr, const Grade& g, double w, double h) {
    TextStyle style;
    style.size = h * 0.8;
    style.maxWidth = w - 40;
    style.skew = 0.14;
    cairo_new_path(cr);
    TextPath(cr, g.letters, w / 2, h / 2, style);
    // The outline is needed again after the shadow's fill has used it up, so a copy is held until
    // the end of the drawing.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_save(cr);
    cairo_translate(cr, 3, 5);
    cairo_new_path(cr);
    // Appending under the shifted transform moves the whole outline by (3, 5); without the new
    // path above, the unshifted letters would be painted as shadow too.
    cairo_append_path(cr, path);
    SetColor(cr, Hex(0x000000, 0.35));
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    SetColor(cr, g.edge);
    cairo_set_line_width(cr, 16);
    // Strokes of 16 and 7 reach 8 and 3.5 outwards, so 4.5 of edge colour stays visible around the
    // white rim. The gradient fill then covers their inner halves, which is why it must follow
    // them.
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    FillLetters(cr, g, h * 0.15, h * 0.85, w);
    cairo_save(cr);
    // Limits the gloss to the letters and uses up the path. The gloss ends at 0.47 of the height,
    // 75.2 of 160, just above the break in the gradient.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, h * 0.47);
    SetColor(cr, Hex(0xffffff, 0.28));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(path);
    // The conversion to std::string compares the text; == on two char pointers would compare
    // addresses.
    if (g.rainbow || std::string(g.id) == "ss") {
        ui_glyphs::Sparkle(cr, w - 26, 26, 30, Hex(0xffffff));
        ui_glyphs::Sparkle(cr, 30, h - 32, 22, Hex(0xffffff, 0.9));
    }
}

void DrawScoreBadge(cairo_t* cr, const Grade& g, double w, double h) {
    // At 128 × 56 this is a pill of 122 × 50 with radius 25. The 3 wide edge reaches 1.5 beyond
    // it, so the outermost pixels stay clear.
    RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    if (g.rainbow)
        FillLinear(cr, 0, 0, w, 0, {{0, Hex(0xff6b9a)}, {0.35, Hex(0xffb84a)}, {0.65, Hex(0x5ec8ff)}, {1, Hex(0xa06bff)}}, true);
    else
        FillLinear(cr, 0, 3, 0, h - 3, {{0, Mix(g.top, g.bottom, 0.3)}, {1, g.bottom}}, true);
    SetColor(cr, g.edge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The radius factor 0.22 stays just below half of the height factor 0.45: 9.24 against a
    // height of 18.9, so the ends are almost fully round.
    RoundedRect(cr, 8, 7, w - 16, (h - 14) * 0.45, (h - 14) * 0.22);
    SetColor(cr, Hex(0xffffff, 0.25));
    cairo_fill(cr);
    TextStyle style;
    style.size = h * 0.6;
    style.maxWidth = w - 30;
    style.skew = 0.1;
    style.outline = g.edge;
    style.outlineWidth = 3;
    Text(cr, g.letters, w / 2, h / 2, style);
}

}  // namespace

std::vector<SpriteRecipe> GradeSprites() {
    std::vector<SpriteRecipe> out;
    // g refers to the table entry itself, so capturing it by reference stays valid after the loop.
    // The size given to the recipe and to the drawing must agree.
    for (const Grade& g : kGrades)
        out.push_back(Sprite(std::string("grade_") + g.id, 320, 160, [&g](cairo_t* cr) { DrawBigGrade(cr, g, 320, 160); }));
    return out;
}

std::vector<SpriteRecipe> ScoreSprites() {
    std::vector<SpriteRecipe> out;
    for (const Grade& g : kGrades)
        out.push_back(Sprite(std::string("score_") + g.id, 128, 56, [&g](cairo_t* cr) { DrawScoreBadge(cr, g, 128, 56); }));
    out.push_back(Sprite("score_new", 96, 44, [](cairo_t* cr) {
        const double w = 96, h = 44;
        // A slanted plate whose top edge runs from x = 12 to 93 and whose bottom edge runs from 3
        // to 84.
        Polygon(cr, {12.0, 3.0, w - 3, 3.0, w - 12, h - 3, 3.0, h - 3});
        FillLinear(cr, 0, 3, 0, h - 3, {{0, Hex(0xff7a6b)}, {1, Hex(0xe0182d)}}, true);
        SetColor(cr, Hex(0x5a0610));
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        TextStyle style;
        style.size = 26;
        style.maxWidth = w - 30;
        style.skew = 0.15;
        style.outline = Hex(0x5a0610);
        style.outlineWidth = 2.5;
        Text(cr, "NEW", w / 2, h / 2, style);
    }));
    return out;
}

}  // namespace rhythm_art::ui_sprites
