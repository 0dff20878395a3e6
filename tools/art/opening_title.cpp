// The title screen: a night sky over a glowing floor of five lanes running to the horizon, a light
// burst behind the spot the wordmark takes, equaliser columns along the horizon and pad arrows
// drifting at both sides; and the "RHYTHM" wordmark, slanted heavy letters with a dark extrusion, a
// sky-to-rose fill and a row of the five pad arrows under them.
#include <array>
#include <cmath>

#include "tools/art/opening_parts.h"
#include "tools/art/stage_paint.h"
#include "tools/art/ui_draw.h"

namespace rhythm_art {

using namespace ui_draw;
using stage_paint::StagePalette;

namespace {

constexpr double W = kTitleWidth, H = kTitleHeight;
constexpr double kHorizon = 650;          // where the floor meets the sky
constexpr double kVanishX = W / 2, kVanishY = 560;

void Sky(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, W, H);
    FillLinear(cr, 0, 0, 0, H,
               {{0, Hex(0x05061c)}, {0.35, Hex(0x170b3e)}, {0.58, Hex(0x4a1262)}, {0.6, Hex(0x2a0c48)}, {1, Hex(0x07051a)}});
    Random random(1920);
    for (int i = 0; i < 260; ++i) {
        const double x = random.Uniform(0, W), y = random.Uniform(0, kHorizon - 120);
        Circle(cr, x, y, random.Uniform(0.7, 2.2));
        SetColor(cr, Hex(random.Uniform() < 0.3 ? 0xbfe9ff : 0xffffff, random.Uniform(0.2, 0.85)));
        cairo_fill(cr);
    }
}

// Soft wedges of light turning around the wordmark's spot.
void Burst(cairo_t* cr) {
    const double cx = W / 2, cy = kTitleWordmarkY, reach = 1400;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, kHorizon);
    cairo_clip(cr);
    for (int i = 0; i < 24; ++i) {
        const double a0 = i * (2 * M_PI / 24), a1 = a0 + M_PI / 40;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + reach * std::cos(a0), cy + reach * std::sin(a0));
        cairo_line_to(cr, cx + reach * std::cos(a1), cy + reach * std::sin(a1));
        cairo_close_path(cr);
        FillRadial(cr, cx, cy, 60, reach,
                   {{0, Hex(i % 2 ? 0x7fd8ff : 0xff7fc0, 0.16)}, {0.5, Hex(0xb07fff, 0.05)}, {1, Hex(0xb07fff, 0)}});
    }
    cairo_restore(cr);
    Glow(cr, cx, cy, 620, Hex(0xff5fb0, 0.32));
    Glow(cr, cx, cy, 380, Hex(0x7fd8ff, 0.28));
    Glow(cr, cx, cy, 180, Hex(0xffffff, 0.18));
}

// Columns of an equaliser standing on the horizon, tallest in the middle.
void Equaliser(cairo_t* cr) {
    Random random(77);
    const double column = 22, gap = 8;
    for (double x = 4; x < W; x += column + gap) {
        const double centre = std::fabs(x + column / 2 - W / 2) / (W / 2);
        const double h = (40 + 150 * (1 - centre) * (1 - centre)) * random.Uniform(0.55, 1.0);
        for (double y = kHorizon - 6; y > kHorizon - h; y -= 10) {
            cairo_rectangle(cr, x, y - 6, column, 6);
            const double t = (kHorizon - y) / 190;
            SetColor(cr, WithAlpha(Mix(Hex(0x3fb4ff), Hex(0xff3f74), t), 0.35 + 0.25 * (1 - centre)));
            cairo_fill(cr);
        }
    }
}

// The floor: a dark plane with the five lanes' edges running to the vanishing point and lines across
// that crowd together towards the horizon.
void Floor(cairo_t* cr) {
    cairo_rectangle(cr, 0, kHorizon, W, H - kHorizon);
    FillLinear(cr, 0, kHorizon, 0, H, {{0, Hex(0x2a0c48)}, {0.3, Hex(0x12082e)}, {1, Hex(0x05040f)}});
    cairo_save(cr);
    cairo_rectangle(cr, 0, kHorizon, W, H - kHorizon);
    cairo_clip(cr);
    const double laneWidth = 300;  // at the bottom edge
    // The lanes themselves, faintly tinted in the stage's colours.
    for (int lane = 0; lane < 5; ++lane) {
        const double x0 = W / 2 + (lane - 2.5) * laneWidth, x1 = x0 + laneWidth;
        auto at = [](double x, double y) { return kVanishX + (x - kVanishX) * (y - kVanishY) / (H - kVanishY); };
        Polygon(cr, {at(x0, kHorizon), kHorizon, at(x1, kHorizon), kHorizon, x1, H, x0, H});
        FillLinear(cr, 0, kHorizon, 0, H, {{0, WithAlpha(StagePalette().main[lane], 0.0)}, {1, WithAlpha(StagePalette().main[lane], 0.16)}});
    }
    // The lane edges, from far left to far right.
    for (int edge = -5; edge <= 5; ++edge) {
        const double xb = W / 2 + (edge - 0.5) * laneWidth + (edge > 0 ? 0 : laneWidth);
        cairo_move_to(cr, kVanishX, kVanishY);
        cairo_line_to(cr, xb, H);
        const bool inner = std::abs(edge) <= 2;
        cairo_set_line_width(cr, inner ? 4 : 2);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, kHorizon, 0, H);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.5, 0.85, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(p, 0.25, 0.5, 0.85, 1, inner ? 0.55 : 0.3);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.4, 0.75, inner ? 0.8 : 0.4);
        cairo_set_source(cr, p);
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
    }
    // Lines across, evenly spaced on the floor, so ever closer on screen.
    for (int i = 1; i < 14; ++i) {
        const double depth = 1.0 / (i * 0.55);  // 1 near, small far
        const double y = kVanishY + (H - kVanishY) * std::min(1.0, depth);
        if (y <= kHorizon) continue;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
        cairo_set_line_width(cr, 1 + 2 * std::min(1.0, depth));
        SetColor(cr, Hex(0xc07fff, 0.12 + 0.3 * std::min(1.0, depth)));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // A bright seam at the horizon.
    cairo_rectangle(cr, 0, kHorizon - 2, W, 4);
    FillLinear(cr, 0, 0, W, 0, {{0, Hex(0xff3f74, 0)}, {0.5, Hex(0xffffff, 0.9)}, {1, Hex(0xff3f74, 0)}});
    Glow(cr, W / 2, kHorizon, 420, Hex(0xff7fc0, 0.22));
}

// Pad arrows drifting at both sides, larger and nearer towards the edges; mirrored left to right.
void SideArrows(cairo_t* cr) {
    struct Drift {
        double x, y, r;
        int lane;
        double alpha;
    };
    const Drift drifts[] = {{120, 180, 70, 1, 0.9}, {330, 110, 40, 2, 0.6}, {250, 380, 95, 0, 0.95}, {80, 560, 50, 2, 0.5},
                            {420, 300, 30, 1, 0.45}, {380, 520, 55, 0, 0.7}};
    for (const Drift& d : drifts)
        for (int side = 0; side < 2; ++side) {
            const double x = side == 0 ? d.x : W - d.x;
            const int lane = side == 0 ? d.lane : 4 - d.lane;
            const Rgba color = StagePalette().main[lane];
            Glow(cr, x, d.y, d.r * 2.2, WithAlpha(color, 0.35 * d.alpha));
            cairo_push_group(cr);
            stage_paint::GlossyLaneShape(cr, lane, x, d.y, d.r, StagePalette());
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, d.alpha);
        }
}

void Vignette(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H / 2, H * 0.45, W / 2, H / 2, W * 0.62);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A darker bottom band, where the touch-to-start text and the patch bar go.
    cairo_rectangle(cr, 0, H - 260, W, 260);
    FillLinear(cr, 0, H - 260, 0, H, {{0, Hex(0x000000, 0)}, {1, Hex(0x000000, 0.5)}});
}

}  // namespace

void DrawTitleBackground(cairo_t* cr) {
    Sky(cr);
    Burst(cr);
    Equaliser(cr);
    Floor(cr);
    SideArrows(cr);
    Vignette(cr);
}

void DrawWordmark(cairo_t* cr) {
    constexpr double w = kWordmarkWidth;
    const double cx = w / 2 - 6, cy = 122;
    TextStyle style;
    style.size = 200;
    style.maxWidth = 800;
    style.skew = 0.2;
    // The extrusion: the letters stacked down and to the right in deepening violet.
    for (int i = 12; i >= 1; --i) {
        cairo_new_path(cr);
        TextPath(cr, "RHYTHM", cx + i * 0.9, cy + i, style);
        SetColor(cr, Mix(Hex(0x3a1670), Hex(0x0c0420), i / 12.0));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    TextPath(cr, "RHYTHM", cx, cy, style);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0x0c0420));
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    FillLinear(cr, 0, cy - 75, 0, cy + 75,
               {{0, Hex(0xfdfcff)}, {0.3, Hex(0x8ff0ff)}, {0.55, Hex(0x3f9bff)}, {0.56, Hex(0x7a5cff)}, {1, Hex(0xff4f9a)}},
               true);
    // A gloss over the top half of the letters.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, cy - 8);
    SetColor(cr, Hex(0xffffff, 0.22));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);

    // The bar under the word: a slanted band with the five pad arrows on it.
    const double top = 222, bottom = 270, left = 150, right = 750, slant = 0.2 * (bottom - top);
    Polygon(cr, {left + slant, top, right + slant, top, right, bottom, left, bottom});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0x0c0420));
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    FillLinear(cr, left, 0, right, 0, {{0, Hex(0x2a1a6e)}, {0.5, Hex(0x4a2a9e)}, {1, Hex(0x2a1a6e)}});
    for (int lane = 0; lane < 5; ++lane) {
        const double x = w / 2 + (lane - 2) * 100 + slant / 2;
        stage_paint::GlossyLaneShape(cr, lane, x, (top + bottom) / 2, 28, StagePalette());
    }
    // Sparkles off the first and last letters.
    for (const auto& [x, y, r] : {std::array<double, 3>{96, 54, 24}, std::array<double, 3>{826, 186, 18}}) {
        Glow(cr, x, y, r * 2, Hex(0xffffff, 0.6));
        Star(cr, x, y, r, r * 0.22, 4);
        SetColor(cr, Hex(0xffffff));
        cairo_fill(cr);
    }
}

}  // namespace rhythm_art
