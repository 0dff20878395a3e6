// The patch screen: a dark panel behind the progress label and bar, the bar's frame and its fill. The
// fill is stretched in x as the download goes on, so its colours run along it and its ends are round
// only as far as a squeezed fill still looks right.
#include "tools/art/opening_parts.h"
#include "tools/art/ui_draw.h"

namespace rhythm_art {

using namespace ui_draw;

void DrawPatchPanel(cairo_t* cr) {
    constexpr double w = kPatchPanelWidth, h = kPatchPanelHeight;
    RoundedRect(cr, 3, 5, w - 6, h - 6, 30);
    SetColor(cr, Hex(0x000000, 0.35));
    cairo_fill(cr);
    RoundedRect(cr, 3, 3, w - 6, h - 8, 30);
    FillLinear(cr, 0, 3, 0, h - 5, {{0, Hex(0x1a2146, 0.9)}, {1, Hex(0x0a0d22, 0.9)}}, true);
    SetColor(cr, Hex(0x5a6cae, 0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // A thin light line along the top edge.
    cairo_rectangle(cr, 60, 10, w - 120, 2);
    FillLinear(cr, 60, 0, w - 60, 0, {{0, Hex(0x7fd8ff, 0)}, {0.5, Hex(0x7fd8ff, 0.7)}, {1, Hex(0x7fd8ff, 0)}});
}

void DrawPatchBarFrame(cairo_t* cr) {
    constexpr double w = kPatchBarWidth, h = kPatchBarHeight;
    RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    FillLinear(cr, 0, 3, 0, h - 3, {{0, Hex(0x05071a, 0.95)}, {1, Hex(0x161c3c, 0.95)}}, true);
    SetColor(cr, Hex(0x8fdcff));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRect(cr, 6.5, 6.5, w - 13, h - 13, (h - 13) / 2);
    SetColor(cr, Hex(0x000000, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void DrawPatchBarFill(cairo_t* cr) {
    constexpr double w = kPatchFillWidth, h = kPatchFillHeight;
    RoundedRect(cr, 1, 1, w - 2, h - 2, 8);
    FillLinear(cr, 1, 0, w - 1, 0, {{0, Hex(0x3fb4ff)}, {0.55, Hex(0x8a6bff)}, {1, Hex(0xff4f9a)}}, true);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, h * 0.45);
    SetColor(cr, Hex(0xffffff, 0.35));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - 5, w, 5);
    SetColor(cr, Hex(0x000000, 0.2));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace rhythm_art
