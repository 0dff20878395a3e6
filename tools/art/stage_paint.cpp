/*
 * Builds the outline of a lane's shape as a cairo path and paints it in layers. LaneAngle supplies
 * the direction both for turning the arrow in LaneShapePath and for running the gradient in
 * GlossyLaneShape, so the shading follows the arrow. The path functions only add to the context's
 * current path, and the painters then stroke or fill it. Lane numbers index the palette arrays
 * directly, so they must lie in 0 to 4.
 */
#include "tools/art/stage_paint.h"

#include <cmath>

namespace rhythm_art::stage_paint {

using namespace ui_draw;

double LaneAngle(int lane) {
    switch (lane) {
        case 0: return -3 * M_PI / 4;  // down-left
        case 1: return -M_PI / 4;      // up-left
        case 3: return M_PI / 4;       // up-right
        case 4: return 3 * M_PI / 4;   // down-right
        default: return 0;
    }
}

bool IsCentre(int lane) { return lane == 2; }

Rgba LanePalette::Light(int lane) const { return Mix(main[lane], Hex(0xffffff), 0.6); }
Rgba LanePalette::Dark(int lane) const { return Mix(main[lane], Hex(0x05030c), 0.65); }

const LanePalette& StagePalette() {
    static const LanePalette palette{{Hex(0xff3f74), Hex(0x3fb4ff), Hex(0xffc43a), Hex(0x3fb4ff), Hex(0xff3f74)}};
    return palette;
}

void LaneShapePath(cairo_t* cr, int lane, double cx, double cy, double radius, double thickness) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (IsCentre(lane)) {
        const double h = radius * 0.68;
        // The square is given in the caller's coordinates, so the translation has to be undone
        // first or cx and cy would be added twice.
        cairo_restore(cr);
        RoundedRect(cr, cx - h, cy - h, 2 * h, 2 * h, radius * 0.18);
        return;
    }
    // Cairo applies the last transformation to the points first: scale, then rotate, then move.
    // For lane 3 the tip (0, -0.94) turns 45 degrees clockwise to about (0.66, -0.66), up and to
    // the right.
    cairo_rotate(cr, LaneAngle(lane));
    cairo_scale(cr, radius, radius);
    // An arrow pointing up in a unit circle: a wide head over a short thick shaft. Every corner lies
    // within the circle, so any rotation fits the sprite.
    const double shaft = 0.36 * thickness, head = 0.86, neck = -0.02;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -0.94);
    cairo_line_to(cr, head, neck);
    cairo_line_to(cr, shaft, neck);
    cairo_line_to(cr, shaft, 0.88);
    cairo_line_to(cr, -shaft, 0.88);
    cairo_line_to(cr, -shaft, neck);
    cairo_line_to(cr, -head, neck);
    cairo_close_path(cr);
    // The path is not part of the saved state, so it survives this restore. Only the matrix goes
    // back, which keeps later line widths in the caller's units instead of scaled by the radius.
    cairo_restore(cr);
}

void DoubleOutline(cairo_t* cr, double width, const Rgba& under, const Rgba& over) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, under);
    cairo_set_line_width(cr, width * 2);
    // Both strokes are centred on the path: with a width of 4, the lower one is 8 wide and shows 2
    // on each side. The path is still there for the caller afterwards.
    cairo_stroke_preserve(cr);
    SetColor(cr, over);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
}

void GlossyLaneShape(cairo_t* cr, int lane, double cx, double cy, double radius, const LanePalette& palette) {
    const double a = LaneAngle(lane);
    // The gradient runs from the tip (light) to the tail (dark), along the arrow.
    const double dx = std::sin(a) * radius, dy = -std::cos(a) * radius;
    // The centre lane has angle 0, which would shade it straight down, so it gets its own slanted
    // axis from upper left to lower right.
    const double tx = IsCentre(lane) ? cx - radius * 0.5 : cx + dx, ty = IsCentre(lane) ? cy - radius * 0.7 : cy + dy;
    const double bx = IsCentre(lane) ? cx + radius * 0.5 : cx - dx, by = IsCentre(lane) ? cy + radius * 0.7 : cy - dy;
    cairo_save(cr);
    cairo_new_path(cr);
    LaneShapePath(cr, lane, cx, cy, radius);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0x07040f, 0.9));
    cairo_set_line_width(cr, radius * 0.2);
    // The rim goes under the fill, which hides its inner half. It reaches 0.1 of the radius beyond
    // the edge, so the arrow's tip ends at about 1.04 times the radius and the sprite needs that
    // margin.
    cairo_stroke_preserve(cr);
    FillLinear(cr, tx, ty, bx, by,
               {{0, palette.Light(lane)}, {0.45, palette.main[lane]}, {1, palette.Dark(lane)}}, true);
    SetColor(cr, Hex(0xffffff, 0.95));
    cairo_set_line_width(cr, radius * 0.07);
    cairo_stroke(cr);
    // A light inner line, like a bevel.
    LaneShapePath(cr, lane, cx, cy, radius * 0.62);
    SetColor(cr, Hex(0xffffff, 0.35));
    cairo_set_line_width(cr, radius * 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace rhythm_art::stage_paint
