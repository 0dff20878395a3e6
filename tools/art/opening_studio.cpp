// The studio logo: a paper lantern whose light is an up arrow, over the name "LANTERN ARROW" and the
// word "STUDIO" in spaced capitals; light colours, as it is shown on black.
#include <cmath>

#include "tools/art/opening_parts.h"
#include "tools/art/ui_draw.h"

namespace rhythm_art {

using namespace ui_draw;

namespace {

// The lantern's body: a barrel narrower at the top and bottom caps, centred on (cx, cy).
void LanternBody(cairo_t* cr, double cx, double cy, double halfWidth, double halfHeight) {
    const double cap = halfWidth * 0.55;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - cap, cy - halfHeight);
    cairo_line_to(cr, cx + cap, cy - halfHeight);
    cairo_curve_to(cr, cx + halfWidth * 1.25, cy - halfHeight * 0.6, cx + halfWidth * 1.25, cy + halfHeight * 0.6, cx + cap,
                   cy + halfHeight);
    cairo_line_to(cr, cx - cap, cy + halfHeight);
    cairo_curve_to(cr, cx - halfWidth * 1.25, cy + halfHeight * 0.6, cx - halfWidth * 1.25, cy - halfHeight * 0.6, cx - cap,
                   cy - halfHeight);
    cairo_close_path(cr);
}

void Lantern(cairo_t* cr, double cx, double cy) {
    const double hw = 62, hh = 70;
    Glow(cr, cx, cy, 128, Hex(0xffb347, 0.35));
    // The handle ring and the caps.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - hh - 22, 14, 0, 2 * M_PI);
    SetColor(cr, Hex(0xe8d8b8));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (const double y : {cy - hh - 8, cy + hh - 2}) {
        RoundedRect(cr, cx - 40, y, 80, 12, 5);
        SetColor(cr, Hex(0xe8d8b8));
        cairo_fill(cr);
    }
    // The paper, lit from within.
    LanternBody(cr, cx, cy, hw, hh);
    FillRadial(cr, cx, cy + 8, 8, hw * 1.3, {{0, Hex(0xfff4c8)}, {0.45, Hex(0xffc25a)}, {1, Hex(0xe0662a)}}, true);
    SetColor(cr, Hex(0xfff0d8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The paper's ribs.
    for (const double f : {-0.5, 0.0, 0.5}) {
        cairo_move_to(cr, cx + f * 40, cy - hh + 2);
        cairo_curve_to(cr, cx + f * 95, cy - hh * 0.5, cx + f * 95, cy + hh * 0.5, cx + f * 40, cy + hh - 2);
    }
    SetColor(cr, Hex(0xb0481c, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The flame: an up arrow.
    Polygon(cr, {cx, cy - 44, cx + 34, cy - 6, cx + 13, cy - 6, cx + 13, cy + 40, cx - 13, cy + 40, cx - 13, cy - 6, cx - 34,
                 cy - 6});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0x7a2a0c));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    FillLinear(cr, 0, cy - 44, 0, cy + 40, {{0, Hex(0xffffff)}, {1, Hex(0xfff0a0)}});
}

}  // namespace

void DrawStudioLogo(cairo_t* cr) {
    constexpr double w = kStudioWidth;
    Lantern(cr, w / 2, 132);
    TextStyle name;
    name.size = 76;
    name.maxWidth = 740;
    TextPath(cr, "LANTERN ARROW", w / 2, 290, name);
    FillLinear(cr, 0, 262, 0, 318, {{0, Hex(0xffffff)}, {1, Hex(0xffd9a0)}});
    // "STUDIO" letter by letter, spaced out, between two thin rules.
    const char* letters[] = {"S", "T", "U", "D", "I", "O"};
    TextStyle small;
    small.size = 34;
    small.fill = Hex(0xffb347);
    for (int i = 0; i < 6; ++i) Text(cr, letters[i], w / 2 + (i - 2.5) * 44, 362, small);
    for (const double side : {-1.0, 1.0}) {
        const double inner = w / 2 + side * 150, outer = w / 2 + side * 330;
        cairo_rectangle(cr, std::min(inner, outer), 361, std::fabs(outer - inner), 3);
        FillLinear(cr, inner, 0, outer, 0, {{0, Hex(0xffb347, 0.9)}, {1, Hex(0xffb347, 0)}});
    }
}

}  // namespace rhythm_art
