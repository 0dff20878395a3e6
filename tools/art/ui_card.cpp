// The song card of the selection ring: the game draws the jacket into the window at the top and the
// title, artist and tempo on the plate below; these sprites are the card around them.
#include "tools/art/ui_draw.h"
#include "tools/art/ui_glyphs.h"
#include "tools/art/ui_sprites.h"

namespace rhythm_art::ui_sprites {

using namespace ui_draw;
using ui_glyphs::ShoeKind;

namespace {

// CardSprites repeats this size as literals for its canvases, so both must change together. The
// window below fills the width exactly: 14 + 272 + 14 = 300.
constexpr double kW = 300, kH = 400;
// The jacket's window inside the card.
constexpr double kWinX = 14, kWinY = 14, kWin = 272;

// Draws a padlock on an 80-pixel canvas, with an optional badge in the lower right corner. A
// negative `badge` leaves the padlock alone, 0 to 2 pick a pictogram, and larger values get the
// calendar.
void LockIcon(cairo_t* cr, const Rgba& color, int badge) {
    const double s = 80;
    ui_glyphs::Padlock(cr, s / 2 - 4, s / 2 - 2, 66, color);
    const double bx = s - 22, by = s - 22;
    if (badge < 0) return;
    // The badge's centre is at 58, so with its radius of 17 and half of the 2.5 outline it ends at
    // 76.25, inside the canvas.
    Circle(cr, bx, by, 17);
    SetColor(cr, Hex(0xffffff));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x1f2937));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    switch (badge) {
        case 0: ui_glyphs::Shoe(cr, bx, by, 28, ShoeKind::Gold); break;
        case 1: ui_glyphs::Shoe(cr, bx, by, 28, ShoeKind::Blue); break;
        case 2: ui_glyphs::Droplet(cr, bx, by, 26, Hex(0x22d3ee)); break;
        default: ui_glyphs::Calendar(cr, bx, by, 26, Hex(0xef4444)); break;
    }
}

}  // namespace

std::vector<SpriteRecipe> CardSprites() {
    return {
        Sprite("card_bg", 300, 400,
               [](cairo_t* cr) {
                   RoundedRect(cr, 2, 2, kW - 4, kH - 4, 20);
                   // The path is kept so that the same rounded rectangle can be outlined next.
                   FillLinear(cr, 0, 2, 0, kH - 2, {{0, Hex(0x27325a)}, {1, Hex(0x121832)}}, true);
                   SetColor(cr, Hex(0x0a0e1e));
                   cairo_set_line_width(cr, 2);
                   cairo_stroke(cr);
                   RoundedRect(cr, kWinX, kWinY, kWin, kWin, 12);
                   SetColor(cr, Hex(0x0a0e1e));
                   cairo_fill(cr);
                   // The plate starts at 14 + 272 + 10 = 296 and is 400 - 14 - 272 - 24 = 90 high.
                   // It ends at 386, which leaves the same 14-pixel margin below as beside it.
                   RoundedRect(cr, kWinX, kWinY + kWin + 10, kWin, kH - kWinY - kWin - 24, 10);
                   SetColor(cr, Hex(0xffffff, 0.06));
                   cairo_fill(cr);
               }),
        Sprite("card_frame", 300, 400,
               [](cairo_t* cr) {
                   RoundedRect(cr, 4.5, 4.5, kW - 9, kH - 9, 18);
                   cairo_set_line_width(cr, 5);
                   cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, kW, kH);
                   cairo_pattern_add_color_stop_rgb(p, 0, 0.33, 0.85, 1.0);
                   cairo_pattern_add_color_stop_rgb(p, 0.5, 0.85, 0.9, 1.0);
                   cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.36, 0.66);
                   cairo_set_source(cr, p);
                   cairo_stroke(cr);
                   // The context holds its own reference while the pattern is its source, so this
                   // only gives up the one from creation.
                   cairo_pattern_destroy(p);
                   RoundedRect(cr, kWinX - 1, kWinY - 1, kWin + 2, kWin + 2, 13);
                   SetColor(cr, Hex(0xffffff, 0.55));
                   cairo_set_line_width(cr, 2);
                   cairo_stroke(cr);
                   for (int i = 0; i < 2; ++i) {
                       Circle(cr, i == 0 ? 26 : kW - 26, kH - 18, 3);
                       SetColor(cr, Hex(0xffffff, 0.6));
                       cairo_fill(cr);
                   }
               }),
        Sprite("card_select", 324, 424,
               [](cairo_t* cr) {
                   // A glow around the card: wide faint strokes under a bright thin one.
                   for (int i = 5; i >= 1; --i) {
                       // The widths run 20, 16, 12, 8, 4. The widest reaches 10 pixels outward,
                       // within the 12-pixel margin that makes this canvas larger than the card.
                       // Next to the edge all five overlap, giving an opacity of about 1 - 0.88^5
                       // = 0.47. Each stroke consumes the path, so it is rebuilt every time.
                       RoundedRect(cr, 12, 12, 300, 400, 20);
                       SetColor(cr, Hex(0x7fe3ff, 0.12));
                       cairo_set_line_width(cr, i * 4.0);
                       cairo_stroke(cr);
                   }
                   RoundedRect(cr, 12, 12, 300, 400, 20);
                   SetColor(cr, Hex(0xffffff));
                   cairo_set_line_width(cr, 3);
                   cairo_stroke(cr);
               }),
        Sprite("card_lockbg", 276, 276,
               [](cairo_t* cr) {
                   // The shade has the size and corner radius of the card's jacket window, plus a
                   // 2-pixel margin around it.
                   RoundedRect(cr, 2, 2, 272, 272, 12);
                   SetColor(cr, Hex(0x05070f, 0.68));
                   cairo_fill(cr);
               }),
        Sprite("lock", 80, 80, [](cairo_t* cr) { LockIcon(cr, Hex(0x9aa3b2), -1); }),
        Sprite("lock_goldshoes", 80, 80, [](cairo_t* cr) { LockIcon(cr, Hex(0xf5b400), 0); }),
        Sprite("lock_shoes", 80, 80, [](cairo_t* cr) { LockIcon(cr, Hex(0x3b82f6), 1); }),
        Sprite("lock_drop", 80, 80, [](cairo_t* cr) { LockIcon(cr, Hex(0x14b8a6), 2); }),
        Sprite("lock_daily", 80, 80, [](cairo_t* cr) { LockIcon(cr, Hex(0xef4444), 3); }),
        Sprite("icon_download", 80, 80,
               [](cairo_t* cr) { ui_glyphs::DownArrowCloud(cr, 40, 40, 74, Hex(0x22a6f2)); }),
    };
}

}  // namespace rhythm_art::ui_sprites
