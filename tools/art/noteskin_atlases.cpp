// Note skins, one per skin button of the start popup (1 glossy, 2 striped candy, 3 glossy in
// mint and violet, 4 candy in the stage's colours, 5 neon tubes). Sprites per lane i (0 down-left, 1 up-left, 2 centre, 3 up-right, 4 down-right):
// "arrow_i" (a tap), "long_head_i" (the head of a long note, its "ArrowStart"), "long_body_i" (its
// "Bar": tiles vertically, pivot at the top so it grows downwards from the head) and "long_tail_i"
// (the bar's end, hung under the bar).
#include <cmath>
#include <string>

#include "tools/art/stage_parts.h"
#include "tools/art/stage_paint.h"

namespace rhythm_art {
namespace {

using namespace ui_draw;
using namespace stage_paint;

constexpr int kArrow = 96;
constexpr int kBodyW = 64, kBodyH = 64, kTailH = 40;

struct Skin {
    std::string bundle;
    LanePalette palette;
    // Draws a lane's note centred on (cx, cy) within `radius`.
    void (*note)(cairo_t*, int lane, double cx, double cy, double radius, const LanePalette&);
    // The bar's look across its width (x from 0 to w), for a body tile or the tail.
    void (*bar)(cairo_t*, int lane, double w, double h, const LanePalette&, bool tail);
};

// Skin 1: glossy arrows with a bevel, bars of light.
void GlossyNote(cairo_t* cr, int lane, double cx, double cy, double radius, const LanePalette& p) {
    GlossyLaneShape(cr, lane, cx, cy, radius, p);
}

void BarAcross(cairo_t* cr, double x0, double x1, double y0, double y1, const Rgba& edge, const Rgba& mid) {
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    FillLinear(cr, x0, 0, x1, 0, {{0, edge}, {0.3, mid}, {0.5, Mix(mid, Hex(0xffffff), 0.45)}, {0.7, mid}, {1, edge}});
}

void GlossyBar(cairo_t* cr, int lane, double w, double h, const LanePalette& p, bool tail) {
    const double x0 = w * 0.14, x1 = w * 0.86;
    const Rgba edge = WithAlpha(p.Dark(lane), 0.9), mid = WithAlpha(p.main[lane], 0.78);
    if (!tail) {
        BarAcross(cr, x0, x1, 0, h, edge, mid);
        // Chevrons every half tile, pointing the way the bar travels (up), inside the tile so that
        // tiles join without a seam.
        for (double y : {h * 0.25, h * 0.75}) {
            cairo_move_to(cr, x0 + 6, y + 8);
            cairo_line_to(cr, w / 2, y - 4);
            cairo_line_to(cr, x1 - 6, y + 8);
            SetColor(cr, Hex(0xffffff, 0.28));
            cairo_set_line_width(cr, 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        return;
    }
    // The tail: the bar ending in a round cap with a bright rim.
    const double r = (x1 - x0) / 2;
    cairo_move_to(cr, x0, 0);
    cairo_line_to(cr, x1, 0);
    cairo_line_to(cr, x1, h - r - 4);
    cairo_arc(cr, w / 2, h - r - 4, r, 0, M_PI);
    cairo_close_path(cr);
    FillLinear(cr, x0, 0, x1, 0, {{0, edge}, {0.3, mid}, {0.5, Mix(mid, Hex(0xffffff), 0.45)}, {0.7, mid}, {1, edge}}, true);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h - r - 4, r - 1.5, 0, M_PI);
    SetColor(cr, Hex(0xffffff, 0.85));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Skin 2: flat candy arrows, striped, with a thick dark outline and a drop shadow.
void CandyNote(cairo_t* cr, int lane, double cx, double cy, double radius, const LanePalette& p) {
    cairo_save(cr);
    LaneShapePath(cr, lane, cx + 2, cy + 3, radius * 0.96, 0.8);
    SetColor(cr, Hex(0x000000, 0.45));
    cairo_fill(cr);
    LaneShapePath(cr, lane, cx, cy, radius * 0.96, 0.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0x140c1e));
    cairo_set_line_width(cr, radius * 0.22);
    cairo_stroke_preserve(cr);
    SetColor(cr, p.main[lane]);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Stripes across the arrow, upper half lit.
    cairo_set_line_width(cr, radius * 0.14);
    for (double d = -2 * radius; d < 2 * radius; d += radius * 0.42) {
        cairo_move_to(cr, cx + d - radius, cy - radius);
        cairo_line_to(cr, cx + d + radius, cy + radius);
    }
    SetColor(cr, WithAlpha(p.Light(lane), 0.55));
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - radius, cy - radius, 2 * radius, radius);
    SetColor(cr, Hex(0xffffff, 0.18));
    cairo_fill(cr);
    cairo_restore(cr);
    LaneShapePath(cr, lane, cx, cy, radius * 0.96, 0.8);
    SetColor(cr, Hex(0xffffff, 0.9));
    cairo_set_line_width(cr, radius * 0.06);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void CandyBar(cairo_t* cr, int lane, double w, double h, const LanePalette& p, bool tail) {
    const double x0 = w * 0.2, x1 = w * 0.8, r = (x1 - x0) / 2;
    cairo_save(cr);
    if (tail) {
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x1, 0);
        cairo_line_to(cr, x1, h - r - 4);
        cairo_arc(cr, w / 2, h - r - 4, r, 0, M_PI);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, x0, 0, x1 - x0, h);
    }
    SetColor(cr, WithAlpha(p.main[lane], 0.8));
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Diagonal stripes with a period that divides the tile's height, so the tiles join.
    cairo_set_line_width(cr, 6);
    for (double y = -h; y < 2 * h; y += h / 4) {
        cairo_move_to(cr, 0, y + w);
        cairo_line_to(cr, w, y);
    }
    SetColor(cr, WithAlpha(p.Light(lane), 0.45));
    cairo_stroke(cr);
    cairo_restore(cr);
    // Dark side rails.
    for (double x : {x0 + 2, x1 - 2}) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, tail ? h - r - 4 : h);
    }
    SetColor(cr, Hex(0x140c1e, 0.9));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (tail) {
        cairo_arc(cr, w / 2, h - r - 4, r - 2, 0, M_PI);
        cairo_stroke(cr);
    }
}

// Skin 5: neon tubes: a hollow arrow of light over a dark glass body, bars as two glowing rails.
void NeonNote(cairo_t* cr, int lane, double cx, double cy, double radius, const LanePalette& p) {
    Glow(cr, cx, cy, radius * 1.05, WithAlpha(p.main[lane], 0.45));
    LaneShapePath(cr, lane, cx, cy, radius * 0.92);
    SetColor(cr, Hex(0x07040f, 0.85));
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, WithAlpha(p.main[lane], 0.5));
    cairo_set_line_width(cr, radius * 0.26);
    cairo_stroke_preserve(cr);
    SetColor(cr, p.main[lane]);
    cairo_set_line_width(cr, radius * 0.14);
    cairo_stroke_preserve(cr);
    SetColor(cr, p.Light(lane));
    cairo_set_line_width(cr, radius * 0.05);
    cairo_stroke(cr);
}

void NeonBar(cairo_t* cr, int lane, double w, double h, const LanePalette& p, bool tail) {
    const double x0 = w * 0.22, x1 = w * 0.78, r = (x1 - x0) / 2;
    cairo_rectangle(cr, x0, 0, x1 - x0, tail ? h - r - 4 : h);
    SetColor(cr, Hex(0x07040f, 0.6));
    cairo_fill(cr);
    if (tail) {
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0, h - r - 4);
        cairo_arc_negative(cr, w / 2, h - r - 4, r, M_PI, 0);
        cairo_line_to(cr, x1, 0);
    } else {
        for (double x : {x0, x1}) {
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x, h);
        }
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (auto [width, color] : {std::pair{10.0, WithAlpha(p.main[lane], 0.35)}, std::pair{5.0, p.main[lane]},
                                std::pair{2.0, p.Light(lane)}}) {
        SetColor(cr, color);
        cairo_set_line_width(cr, width);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

const std::vector<Skin>& Skins() {
    static const std::vector<Skin> skins = {
        {"noteskin_1", StagePalette(), GlossyNote, GlossyBar},
        {"noteskin_2", LanePalette{{Hex(0xff8a2a), Hex(0x6ee04c), Hex(0xb070ff), Hex(0x6ee04c), Hex(0xff8a2a)}}, CandyNote,
         CandyBar},
        {"noteskin_3", LanePalette{{Hex(0x2fd9b0), Hex(0xa66bff), Hex(0xff6b9a), Hex(0xa66bff), Hex(0x2fd9b0)}}, GlossyNote,
         GlossyBar},
        {"noteskin_4", StagePalette(), CandyNote, CandyBar},
        {"noteskin_5", LanePalette{{Hex(0xff4fd8), Hex(0x3ff0ff), Hex(0xfff04f), Hex(0x3ff0ff), Hex(0xff4fd8)}}, NeonNote, NeonBar},
    };
    return skins;
}

}  // namespace

std::vector<AtlasRecipe> NoteSkinAtlases() {
    std::vector<AtlasRecipe> atlases;
    for (const Skin& skin : Skins()) {
        AtlasRecipe atlas{skin.bundle, "noteskin", {}};
        for (int lane = 0; lane < kLanes; ++lane) {
            const std::string n = std::to_string(lane);
            atlas.sprites.push_back({"arrow_" + n, kArrow, kArrow, 0.5f, 0.5f, [skin, lane](cairo_t* cr) {
                                         skin.note(cr, lane, kArrow / 2.0, kArrow / 2.0, kArrow * 0.42, skin.palette);
                                     }});
            atlas.sprites.push_back({"long_head_" + n, kArrow, kArrow, 0.5f, 0.5f, [skin, lane](cairo_t* cr) {
                                         // A halo marks a note that is to be held.
                                         Glow(cr, kArrow / 2.0, kArrow / 2.0, kArrow / 2.0 - 2, WithAlpha(skin.palette.Light(lane), 0.8));
                                         skin.note(cr, lane, kArrow / 2.0, kArrow / 2.0, kArrow * 0.4, skin.palette);
                                     }});
            atlas.sprites.push_back({"long_body_" + n, kBodyW, kBodyH, 0.5f, 1.0f, [skin, lane](cairo_t* cr) {
                                         skin.bar(cr, lane, kBodyW, kBodyH, skin.palette, false);
                                     }});
            atlas.sprites.push_back({"long_tail_" + n, kBodyW, kTailH, 0.5f, 1.0f, [skin, lane](cairo_t* cr) {
                                         skin.bar(cr, lane, kBodyW, kTailH, skin.palette, true);
                                     }});
        }
        atlases.push_back(std::move(atlas));
    }
    return atlases;
}

}  // namespace rhythm_art
