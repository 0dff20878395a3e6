// Buttons, tabs, check boxes, panels and popup frames. Each is meant to be stretched as a nine-slice
// (corners kept, edges and centre stretched): borders are plain and any gradient runs top to bottom.
#include <cmath>

#include "tools/art/ui_draw.h"
#include "tools/art/ui_glyphs.h"
#include "tools/art/ui_sprites.h"

namespace rhythm_art::ui_sprites {

using namespace ui_draw;

namespace {

// Builds the recipes for stretchable interface parts, each a name, a size and a lambda that paints
// on a cairo context. Shapes that recur go through the button, panel and tab helpers, which take
// colours or a state, while one-off shapes are drawn inside their own lambda. Layers are painted
// back to front: shadow or slab, body, outline, then highlights. Buttons and panels are told their
// size a second time in the lambda, and the two sizes must agree or the shape will not fit its
// canvas.
void Button(cairo_t* cr, double w, double h, const Rgba& color) {
    const double r = 16;
    // The dark slab ends at h - 2 and the face at h - 6, so the slab shows below the face as a
    // thick lower edge.
    RoundedRect(cr, 2, 4, w - 4, h - 6, r);
    SetColor(cr, Mix(color, Hex(0x000000), 0.55));
    cairo_fill(cr);
    RoundedRect(cr, 2, 2, w - 4, h - 8, r);
    FillLinear(cr, 0, 2, 0, h - 6, {{0, Mix(color, Hex(0xffffff), 0.3)}, {0.5, color}, {1, Mix(color, Hex(0x000000), 0.1)}},
               true);
    SetColor(cr, Mix(color, Hex(0x000000), 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The sheen covers the upper part of the face: for h = 56 it starts at 5 and is 48 * 0.42,
    // about 20 units, high. Its radius is smaller than the face's because it lies further in.
    RoundedRect(cr, 6, 5, w - 12, (h - 8) * 0.42, r - 5);
    SetColor(cr, Hex(0xffffff, 0.18));
    cairo_fill(cr);
}

void Panel(cairo_t* cr, double w, double h, const Rgba& fill, const Rgba& border, double borderWidth, double r) {
    // A stroke is centred on its path, so half of the border falls outside it. This inset leaves a
    // clear margin of 1 unit whatever the width: a border of 3 gives 2.5, and the border's outer
    // edge lies at 2.5 - 1.5 = 1.
    const double inset = 1 + borderWidth / 2;
    RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r);
    SetColor(cr, fill);
    // The path is kept so that fill and border share one outline. The border comes second and
    // covers the edge of the fill; where it is translucent, as in the tooltip, the fill shows
    // through its inner half.
    cairo_fill_preserve(cr);
    SetColor(cr, border);
    cairo_set_line_width(cr, borderWidth);
    cairo_stroke(cr);
}

// The size is fixed here at 120 by 48, so the two tab recipes must declare the same canvas.
void Tab(cairo_t* cr, bool on) {
    const double w = 120, h = 48;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 2, h - 2);
    // Cairo joins the current point to the start of an arc with a straight line, which draws the
    // left side here and the top edge before the second arc. Just the top corners are rounded; the
    // bottom ones stay square.
    cairo_arc(cr, 16, 16, 14, M_PI, 1.5 * M_PI);
    cairo_arc(cr, w - 16, 16, 14, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, w - 2, h - 2);
    cairo_close_path(cr);
    if (on)
        FillLinear(cr, 0, 2, 0, h, {{0, Hex(0x6fe0ff)}, {1, Hex(0x1b8fd6)}}, true);
    else
        FillLinear(cr, 0, 2, 0, h, {{0, Hex(0x3a4566)}, {1, Hex(0x232b45)}}, true);
    SetColor(cr, on ? Hex(0x0b3a66) : Hex(0x111629));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

std::vector<SpriteRecipe> WidgetSprites() {
    std::vector<SpriteRecipe> out = {
        Sprite("button_blue", 120, 56, [](cairo_t* cr) { Button(cr, 120, 56, Hex(0x2f8cf0)); }),
        Sprite("button_pink", 120, 56, [](cairo_t* cr) { Button(cr, 120, 56, Hex(0xf0468c)); }),
        Sprite("button_green", 120, 56, [](cairo_t* cr) { Button(cr, 120, 56, Hex(0x22b45a)); }),
        Sprite("button_gold", 120, 56, [](cairo_t* cr) { Button(cr, 120, 56, Hex(0xf2a900)); }),
        Sprite("button_gray", 120, 56, [](cairo_t* cr) { Button(cr, 120, 56, Hex(0x6b7488)); }),
        Sprite("button_disabled", 120, 56, [](cairo_t* cr) { Button(cr, 120, 56, Hex(0x4a4e58)); }),
        Sprite("button_close", 64, 64,
               [](cairo_t* cr) {
                   // The shadow is the same circle as the face, 2 units lower, and must be painted
                   // first so that only its lower rim shows.
                   Circle(cr, 32, 33, 27);
                   SetColor(cr, Hex(0x000000, 0.35));
                   cairo_fill(cr);
                   Circle(cr, 32, 31, 27);
                   FillLinear(cr, 0, 4, 0, 58, {{0, Hex(0xff7a85)}, {1, Hex(0xd61f38)}}, true);
                   SetColor(cr, Hex(0xffffff));
                   cairo_set_line_width(cr, 3);
                   cairo_stroke(cr);
                   // Both strokes of the cross go into one path and are drawn together. They meet
                   // at (32, 31), the centre of the face, not of the canvas.
                   cairo_move_to(cr, 22, 21);
                   cairo_line_to(cr, 42, 41);
                   cairo_move_to(cr, 42, 21);
                   cairo_line_to(cr, 22, 41);
                   cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                   cairo_set_line_width(cr, 6);
                   cairo_stroke(cr);
               }),
        Sprite("button_back", 72, 72,
               [](cairo_t* cr) {
                   Circle(cr, 36, 36, 31);
                   FillLinear(cr, 0, 5, 0, 67, {{0, Hex(0x4a5680)}, {1, Hex(0x252c48)}}, true);
                   SetColor(cr, Hex(0xffffff, 0.85));
                   cairo_set_line_width(cr, 3);
                   cairo_stroke(cr);
                   // The numbers are x, y pairs: the tip at (18, 36), then clockwise round the
                   // head and shaft. The arrow is symmetric about y = 36, the centre of the disc.
                   Polygon(cr, {18.0, 36.0, 36.0, 20.0, 36.0, 30.0, 54.0, 30.0, 54.0, 42.0, 36.0, 42.0, 36.0, 52.0});
                   SetColor(cr, Hex(0xffffff));
                   cairo_fill(cr);
               }),
        Sprite("tab_on", 120, 48, [](cairo_t* cr) { Tab(cr, true); }),
        Sprite("tab_off", 120, 48, [](cairo_t* cr) { Tab(cr, false); }),
        Sprite("check_box", 48, 48,
               [](cairo_t* cr) { Panel(cr, 48, 48, Hex(0xf4f6fb), Hex(0x2a3352), 3, 9); }),
        Sprite("check_mark", 48, 48,
               [](cairo_t* cr) { ui_glyphs::CheckMark(cr, 24, 24, 38, Hex(0x22c55e), 6); }),
        Sprite("reddot", 28, 28,
               [](cairo_t* cr) {
                   Circle(cr, 14, 14, 11);
                   FillLinear(cr, 0, 3, 0, 25, {{0, Hex(0xff6b6b)}, {1, Hex(0xe0112b)}}, true);
                   SetColor(cr, Hex(0xffffff));
                   cairo_set_line_width(cr, 2.5);
                   cairo_stroke(cr);
               }),
        Sprite("panel_dark", 96, 96,
               [](cairo_t* cr) { Panel(cr, 96, 96, Hex(0x141a30, 0.92), Hex(0x3b4a7a), 2, 18); }),
        Sprite("panel_light", 96, 96,
               [](cairo_t* cr) { Panel(cr, 96, 96, Hex(0xf3f5fa), Hex(0xc3c9d9), 2, 18); }),
        Sprite("panel_slot", 112, 112,
               [](cairo_t* cr) {
                   Panel(cr, 112, 112, Hex(0x1e2645), Hex(0x6b7cb3), 2.5, 16);
                   // A faint light band from y = 8 to 48 brightens the upper part of the slot.
                   RoundedRect(cr, 8, 8, 96, 40, 10);
                   SetColor(cr, Hex(0xffffff, 0.06));
                   cairo_fill(cr);
               }),
        Sprite("popup_frame", 160, 160,
               [](cairo_t* cr) {
                   // The shadow ends at y = 157 and the frame at 153, so it shows along the
                   // bottom. The frame's corners reach 3 + 24 = 27 units in from the left edge; a
                   // narrower slice margin would stretch their curve.
                   RoundedRect(cr, 3, 5, 154, 152, 24);
                   SetColor(cr, Hex(0x000000, 0.35));
                   cairo_fill(cr);
                   RoundedRect(cr, 3, 3, 154, 150, 24);
                   FillLinear(cr, 0, 3, 0, 153, {{0, Hex(0x2a3560)}, {1, Hex(0x171d38)}}, true);
                   SetColor(cr, Hex(0x7fd8ff));
                   cairo_set_line_width(cr, 3);
                   cairo_stroke(cr);
                   // This thin inner line runs 7 units inside the frame's path on all four sides.
                   RoundedRect(cr, 10, 10, 140, 136, 18);
                   SetColor(cr, Hex(0xffffff, 0.18));
                   cairo_set_line_width(cr, 1.5);
                   cairo_stroke(cr);
               }),
        Sprite("popup_title", 160, 56,
               [](cairo_t* cr) {
                   RoundedRect(cr, 2, 2, 156, 52, 18);
                   FillLinear(cr, 0, 2, 0, 54, {{0, Hex(0x5ad2ff)}, {1, Hex(0x2a6fe0)}}, true);
                   SetColor(cr, Hex(0x0b2e66));
                   cairo_set_line_width(cr, 2);
                   cairo_stroke(cr);
               }),
        Sprite("tooltip", 96, 48,
               [](cairo_t* cr) { Panel(cr, 96, 48, Hex(0x0b1020, 0.88), Hex(0xffffff, 0.6), 1.5, 12); }),
        Sprite("bar_track", 48, 20,
               [](cairo_t* cr) { Panel(cr, 48, 20, Hex(0x0b1020), Hex(0x4a5680), 1.5, 8); }),
        Sprite("bar_fill", 48, 20,
               [](cairo_t* cr) {
                   // A radius of 8 is half the height of 16, so the ends are full half circles.
                   // The shape lies just within the outline path of bar_track, which is 44.5 by
                   // 16.5.
                   RoundedRect(cr, 2, 2, 44, 16, 8);
                   FillLinear(cr, 0, 2, 0, 18, {{0, Hex(0x9ef0ff)}, {1, Hex(0x1fa2e6)}});
               }),
        Sprite("divider", 64, 8,
               [](cairo_t* cr) {
                   cairo_rectangle(cr, 2, 3, 60, 2);
                   SetColor(cr, Hex(0xc9d6f5, 0.85));
                   cairo_fill(cr);
               }),
    };
    return out;
}

}  // namespace rhythm_art::ui_sprites
