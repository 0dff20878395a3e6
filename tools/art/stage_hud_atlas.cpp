// The stage atlas: everything on the stage that is not a note or a pad. Lane i runs 0 down-left,
// 1 up-left, 2 centre, 3 up-right, 4 down-right, as in the note skins.
#include <cmath>
#include <string>

#include "tools/art/stage_paint.h"
#include "tools/art/stage_parts.h"

namespace rhythm_art {
namespace {

using namespace ui_draw;
using namespace stage_paint;

constexpr int kBase = 96;           // base arrows, as the notes
constexpr int kExplosion = 176;
// Sets both the number of explosion sprites per lane and how far the animation moves in each
// frame.
constexpr int kExplosionFrames = 4;
constexpr int kLaneStep = 84;       // lane centres are 84 stage units apart
constexpr int kGaugeFill = 970;     // the gauge cursor runs ±485 around the gauge's centre
constexpr int kTimeBar = 992;

// A big caption: outline under a vertical gradient, optionally a glow behind.
void Caption(cairo_t* cr, const std::string& text, double w, double h, double size, std::initializer_list<Stop> stops,
             const Rgba& outline, double skew = 0.12) {
    // The order matters: the outline is stroked first and the gradient then covers the half of it
    // that falls inside the letters. DoubleOutline leaves the path in place, which is why the fill
    // needs no second TextPath. The gradient spans just the text's height around the middle, so
    // its end colours reach the letters.
    TextStyle style;
    style.size = size;
    style.maxWidth = w - 24;
    style.skew = skew;
    cairo_new_path(cr);
    TextPath(cr, text, w / 2, h / 2, style);
    DoubleOutline(cr, size * 0.09, Hex(0x05030c, 0.9), outline);
    FillLinear(cr, 0, h / 2 - size / 2, 0, h / 2 + size / 2, stops);
}

SpriteRecipe Grade(const std::string& name, const std::string& text, std::initializer_list<Stop> stops, const Rgba& outline) {
    // The recipe's drawing function outlives this call, while the array behind an initializer_list
    // does not, so the stops are copied into a vector that the lambda captures by value.
    std::vector<Stop> copy(stops);
    return {name, 420, 110, 0.5f, 0.5f, [text, copy, outline](cairo_t* cr) {
                TextStyle style;
                style.size = 78;
                style.maxWidth = 392;
                style.skew = 0.14;
                cairo_new_path(cr);
                TextPath(cr, text, 210, 55, style);
                DoubleOutline(cr, 7, Hex(0x05030c, 0.92), outline);
                // The gradient is built by hand because the stops are now in a vector. It runs
                // from 18 to 92, which is 37 to either side of the text's centre at 55.
                cairo_pattern_t* p = cairo_pattern_create_linear(0, 18, 0, 92);
                for (const Stop& s : copy) cairo_pattern_add_color_stop_rgba(p, s.at, s.color.r, s.color.g, s.color.b, s.color.a);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                // The context holds its own reference to the source, so this releases only the one
                // taken at creation.
                cairo_pattern_destroy(p);
            }};
}

void BaseArrow(cairo_t* cr, int lane, bool pressed) {
    const double c = kBase / 2.0, r = kBase * 0.42;
    const LanePalette& p = StagePalette();
    if (pressed) {
        // The glow ends 2 short of the sprite's edge, so it is not cut off.
        Glow(cr, c, c, kBase / 2.0 - 2, WithAlpha(p.Light(lane), 0.9));
        LaneShapePath(cr, lane, c, c, r);
        FillRadial(cr, c, c, 0, r, {{0, Hex(0xffffff)}, {0.6, p.Light(lane)}, {1, p.main[lane]}}, true);
        SetColor(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        return;
    }
    LaneShapePath(cr, lane, c, c, r);
    SetColor(cr, Hex(0x0b0816, 0.55));
    cairo_fill_preserve(cr);
    DoubleOutline(cr, 5, Hex(0x05030c, 0.8), Hex(0xd8dcef, 0.95));
    // DoubleOutline keeps its path; without this reset the stroke below would also run around the
    // outer arrow in the lane's colour.
    cairo_new_path(cr);
    LaneShapePath(cr, lane, c, c, r * 0.66);
    SetColor(cr, WithAlpha(p.main[lane], 0.9));
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Frame f of 1..kExplosionFrames: a ring that widens and fades, a flash, sparks flying out.
void Explosion(cairo_t* cr, int lane, int frame) {
    // Time is taken at the middle of a frame: frames 1 to 4 give 0.125, 0.375, 0.625 and 0.875. It
    // never reaches 1, so the last frame is still visible, with a fade of about 0.26.
    const double c = kExplosion / 2.0, t = (frame - 0.5) / kExplosionFrames;
    const LanePalette& p = StagePalette();
    const double fade = 1 - t * 0.85;
    Glow(cr, c, c, c * (0.5 + 0.45 * t), WithAlpha(p.Light(lane), 0.85 * fade));
    cairo_new_path(cr);
    // The ring grows from a radius of about 37 to 73 while its line thins from 10.75 to 3.25,
    // which keeps it inside the half size of 88.
    Circle(cr, c, c, c * (0.35 + 0.55 * t));
    SetColor(cr, WithAlpha(Mix(p.main[lane], Hex(0xffffff), 0.3), fade));
    cairo_set_line_width(cr, 10 * (1 - t) + 2);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        // The eighth of a half turn sets the sparks between the straight and diagonal directions.
        // They move outwards and shorten with time; in the last frame they reach from about 65 to
        // 76.
        const double a = i * M_PI / 4 + M_PI / 8, r0 = c * (0.3 + 0.5 * t), r1 = r0 + c * 0.22 * (1 - t * 0.5);
        cairo_move_to(cr, c + r0 * std::cos(a), c + r0 * std::sin(a));
        cairo_line_to(cr, c + r1 * std::cos(a), c + r1 * std::sin(a));
    }
    SetColor(cr, Hex(0xffffff, fade));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The flash belongs to the first two frames only, growing from 0.3 to 0.36 of the base size as
    // its opacity halves.
    if (frame <= 2) {
        cairo_new_path(cr);
        LaneShapePath(cr, lane, c, c, kBase * (frame == 1 ? 0.3 : 0.36));
        SetColor(cr, Hex(0xffffff, frame == 1 ? 0.9 : 0.45));
        cairo_fill(cr);
    }
}

// One sprite per digit, so a combo of any length can be put together from them; the number at the
// end of the name is the digit itself.
SpriteRecipe Digit(int d) {
    return {"ingame_combo_number_" + std::to_string(d), 76, 100, 0.5f, 0.5f, [d](cairo_t* cr) {
                TextStyle style;
                style.size = 92;
                style.skew = 0.1;
                cairo_new_path(cr);
                TextPath(cr, std::to_string(d), 38, 50, style);
                DoubleOutline(cr, 6, Hex(0x05030c, 0.92), Hex(0x7b4dff));
                FillLinear(cr, 0, 12, 0, 88, {{0, Hex(0xffffff)}, {0.5, Hex(0xd6f3ff)}, {1, Hex(0x6fc4ff)}});
            }};
}

// The colours run along the full width, so a bar shown only in part reveals the colours up to that
// point instead of squeezing them. A pale layer over the upper half gives the shine, and the reset
// before it keeps the base shape out of that fill.
void Bar(cairo_t* cr, double w, double h, double radius, std::initializer_list<Stop> stops) {
    RoundedRect(cr, 0, 0, w, h, radius);
    FillLinear(cr, 0, 0, w, 0, stops, true);
    cairo_new_path(cr);
    RoundedRect(cr, 1, 1, w - 2, h / 2 - 1, radius);
    SetColor(cr, Hex(0xffffff, 0.25));
    cairo_fill(cr);
}

// The shape is inset by 5 on each side to leave room for the double outline within the sprite.
void Frame(cairo_t* cr, double w, double h, double radius) {
    RoundedRect(cr, 5, 5, w - 10, h - 10, radius);
    SetColor(cr, Hex(0x0b0816, 0.75));
    cairo_fill_preserve(cr);
    DoubleOutline(cr, 3, Hex(0x05030c, 0.9), Hex(0xb8bdd8));
    cairo_new_path(cr);
}

void Banner(cairo_t* cr, const std::string& text, double w, double h, const Rgba& band, std::initializer_list<Stop> stops,
            const Rgba& outline) {
    // Both ends fade out before the sprite's edge.
    cairo_rectangle(cr, 2, h * 0.18, w - 4, h * 0.64);
    // For the 780 by 180 banners the band covers y 32 to 148, and each end fades over 15 percent
    // of the width, about 116.
    FillLinear(cr, 2, 0, w - 2, 0,
               {{0, WithAlpha(band, 0)}, {0.15, WithAlpha(band, 0.85)}, {0.85, WithAlpha(band, 0.85)}, {1, WithAlpha(band, 0)}});
    // Each line is centred on an edge of the band, 2 above and 2 below it.
    for (double y : {h * 0.18, h * 0.82}) {
        cairo_rectangle(cr, 2, y - 2, w - 4, 4);
        FillLinear(cr, 2, 0, w - 2, 0, {{0, Hex(0xffffff, 0)}, {0.5, Hex(0xffffff, 0.9)}, {1, Hex(0xffffff, 0)}});
    }
    Caption(cr, text, w, h, h * 0.5, stops, outline, 0.14);
}

void PauseButton(cairo_t* cr, bool pressed) {
    const double s = 88;
    Circle(cr, s / 2, s / 2, s / 2 - 4);
    // Braced lists cannot stand directly in a conditional expression, so both choices name their
    // type.
    FillRadial(cr, s / 2, s / 2 - 10, 0, s / 2,
               pressed ? std::initializer_list<Stop>{{0, Hex(0x8a6bff)}, {1, Hex(0x3a1f9a)}}
                       : std::initializer_list<Stop>{{0, Hex(0x3a3560)}, {1, Hex(0x14102a)}},
               true);
    DoubleOutline(cr, 3, Hex(0x05030c, 0.9), Hex(0xd8dcef));
    cairo_new_path(cr);
    // The bars cover 28 to 39 and 49 to 60, equally far from the centre at 44.
    RoundedRect(cr, s / 2 - 16, s / 2 - 18, 11, 36, 3);
    RoundedRect(cr, s / 2 + 5, s / 2 - 18, 11, 36, 3);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
}

}  // namespace

// Drawing functions are only stored here, so loop variables such as lane, f and d are captured by
// value; a reference would be dangling by the time a sprite is drawn.
AtlasRecipe StageHudAtlas() {
    AtlasRecipe atlas{"stage", "stage", {}};
    auto& s = atlas.sprites;
    // The lane field behind the notes: five lanes, tiling vertically.
    constexpr int fieldW = kLanes * kLaneStep + 4;
    s.push_back({"lane_field", fieldW, 64, 0.5f, 0.5f, [](cairo_t* cr) {
                     cairo_rectangle(cr, 0, 0, fieldW, 64);
                     SetColor(cr, Hex(0x07050f, 0.62));
                     cairo_fill(cr);
                     // Five lanes need six lines, hence the inclusive limit. Line i is centred on
                     // 2 + 84i, which puts the middle lane's centre at 212, half of the field's
                     // width. Nothing varies with y, so copies join without a seam.
                     for (int i = 0; i <= kLanes; ++i) {
                         cairo_rectangle(cr, 1 + i * kLaneStep, 0, 2, 64);
                         SetColor(cr, Hex(0x9aa3d8, i == 0 || i == kLanes ? 0.7 : 0.25));
                         cairo_fill(cr);
                     }
                 }});
    for (int lane = 0; lane < kLanes; ++lane) {
        const std::string n = std::to_string(lane);
        s.push_back({"base_arrow_" + n, kBase, kBase, 0.5f, 0.5f, [lane](cairo_t* cr) { BaseArrow(cr, lane, false); }});
        s.push_back({"base_arrow_" + n + "_pressed", kBase, kBase, 0.5f, 0.5f, [lane](cairo_t* cr) { BaseArrow(cr, lane, true); }});
        // The beam up the lane while its pad is held; pivot at the base arrows.
        s.push_back({"lane_beam_" + n, kLaneStep - 4, 320, 0.5f, 1.0f, [lane](cairo_t* cr) {
                         cairo_rectangle(cr, 0, 0, kLaneStep - 4, 320);
                         const Rgba c = StagePalette().main[lane];
                         FillLinear(cr, 0, 0, 0, 320, {{0, WithAlpha(c, 0.55)}, {1, WithAlpha(c, 0)}});
                     }});
        // Frames count from 1 because both the sprite names and the timing in Explosion expect it;
        // lane 0 gets explosion_0_1 to explosion_0_4.
        for (int f = 1; f <= kExplosionFrames; ++f)
            s.push_back({"explosion_" + n + "_" + std::to_string(f), kExplosion, kExplosion, 0.5f, 0.5f,
                         [lane, f](cairo_t* cr) { Explosion(cr, lane, f); }});
    }
    // It shares its word with the plain perfect grade, so only the five-colour gradient and the
    // white outline tell the two apart.
    s.push_back(Grade("grade_RBperfect", "PERFECT",
                      {{0, Hex(0xff5d8f)}, {0.25, Hex(0xffd23f)}, {0.5, Hex(0x6df07a)}, {0.75, Hex(0x4cc9ff)}, {1, Hex(0xb36bff)}},
                      Hex(0xffffff)));
    s.push_back(Grade("grade_perfect", "PERFECT", {{0, Hex(0xfff6c8)}, {0.5, Hex(0xffd23f)}, {1, Hex(0xff9d1f)}}, Hex(0xfff0b0)));
    s.push_back(Grade("grade_great", "GREAT", {{0, Hex(0xeafff0)}, {0.5, Hex(0x6df07a)}, {1, Hex(0x1fae5a)}}, Hex(0xd8ffe2)));
    s.push_back(Grade("grade_good", "GOOD", {{0, Hex(0xe8f6ff)}, {0.5, Hex(0x4cc9ff)}, {1, Hex(0x1f6fe0)}}, Hex(0xd8efff)));
    s.push_back(Grade("grade_bad", "BAD", {{0, Hex(0xf3e6ff)}, {0.5, Hex(0xb36bff)}, {1, Hex(0x6a2fc0)}}, Hex(0xeadcff)));
    s.push_back(Grade("grade_miss", "MISS", {{0, Hex(0xd8dae4)}, {0.5, Hex(0x9097ad)}, {1, Hex(0x5a5f73)}}, Hex(0xff5d6e)));
    s.push_back({"combo", 230, 60, 0.5f, 0.5f, [](cairo_t* cr) {
                     Caption(cr, "COMBO", 230, 60, 44, {{0, Hex(0xffffff)}, {1, Hex(0xb9c6ff)}}, Hex(0x7b4dff));
                 }});
    for (int d = 0; d <= 9; ++d) s.push_back(Digit(d));
    s.push_back({"countdown_ring", 220, 220, 0.5f, 0.5f, [](cairo_t* cr) {
                     // The glow reaches 108 of the 110 available, while the ring stays at 84 so
                     // that the light shows around it.
                     Glow(cr, 110, 110, 108, Hex(0x7b4dff, 0.55));
                     Circle(cr, 110, 110, 84);
                     SetColor(cr, Hex(0x0b0816, 0.7));
                     cairo_fill_preserve(cr);
                     DoubleOutline(cr, 4, Hex(0x05030c, 0.9), Hex(0xd6f3ff));
                     cairo_new_path(cr);
                 }});
    // The life gauge: a frame, the fill (shown from its left edge) and the cursor at the life's end.
    s.push_back({"gauge_frame", kGaugeFill + 30, 46, 0.5f, 0.5f, [](cairo_t* cr) {
                     Frame(cr, kGaugeFill + 30, 46, 14);
                     for (int i = 1; i < 10; ++i) {
                         // Marks stand at each tenth of the fill, not of the frame: the fill
                         // begins 15 in, so the first is centred on 15 + 97 = 112 and the ninth on
                         // 888. The two ends get none, as the frame closes them.
                         cairo_rectangle(cr, 15 + i * kGaugeFill / 10.0 - 1, 8, 2, 30);
                         SetColor(cr, Hex(0xb8bdd8, 0.35));
                         cairo_fill(cr);
                     }
                 }});
    // The pivot is on the left edge, so that edge stays in place when the shown width changes.
    s.push_back({"gauge_fill", kGaugeFill, 24, 0.0f, 0.5f, [](cairo_t* cr) {
                     Bar(cr, kGaugeFill, 24, 8, {{0, Hex(0xff3f5e)}, {0.3, Hex(0xffc43a)}, {0.7, Hex(0x6df07a)}, {1, Hex(0x3fe0ff)}});
                 }});
    s.push_back({"gauge_cursor", 38, 60, 0.5f, 0.5f, [](cairo_t* cr) {
                     Glow(cr, 19, 30, 17, Hex(0xffffff, 0.7));
                     Polygon(cr, {19, 6, 32, 30, 19, 54, 6, 30});
                     FillLinear(cr, 0, 4, 0, 56, {{0, Hex(0xffffff)}, {1, Hex(0xb9c6ff)}}, true);
                     DoubleOutline(cr, 2.5, Hex(0x05030c, 0.9), Hex(0x7b4dff));
                     cairo_new_path(cr);
                 }});
    // The time bar: the fill is the song's whole length at full width.
    s.push_back({"timebar_frame", kTimeBar + 16, 22, 0.5f, 0.5f, [](cairo_t* cr) { Frame(cr, kTimeBar + 16, 22, 8); }});
    // The frame is 16 wider than this fill, leaving 8 at each end when both are centred on the
    // same point. The left pivot serves the same purpose as in the life gauge.
    s.push_back({"timebar_fill", kTimeBar, 10, 0.0f, 0.5f, [](cairo_t* cr) {
                     Bar(cr, kTimeBar, 10, 4, {{0, Hex(0x7b4dff)}, {1, Hex(0x3fe0ff)}});
                 }});
    s.push_back({"pause_button", 88, 88, 0.5f, 0.5f, [](cairo_t* cr) { PauseButton(cr, false); }});
    s.push_back({"pause_button_pressed", 88, 88, 0.5f, 0.5f, [](cairo_t* cr) { PauseButton(cr, true); }});
    s.push_back({"skip_button", 220, 76, 0.5f, 0.5f, [](cairo_t* cr) {
                     RoundedRect(cr, 4, 4, 212, 68, 30);
                     FillLinear(cr, 0, 4, 0, 72, {{0, Hex(0x8a6bff)}, {1, Hex(0x3a1f9a)}}, true);
                     DoubleOutline(cr, 3, Hex(0x05030c, 0.9), Hex(0xd8dcef));
                     // Clears the outline's path before the caption is laid over the button.
                     cairo_new_path(cr);
                     Caption(cr, "SKIP", 220, 76, 36, {{0, Hex(0xffffff)}, {1, Hex(0xd6dcff)}}, Hex(0x2a1670), 0.08);
                 }});
    s.push_back({"stage_failed", 780, 180, 0.5f, 0.5f, [](cairo_t* cr) {
                     Banner(cr, "STAGE FAILED", 780, 180, Hex(0x3a0712), {{0, Hex(0xffe0e4)}, {0.5, Hex(0xff5d6e)}, {1, Hex(0xa0142c)}},
                            Hex(0xffd0d6));
                 }});
    s.push_back({"full_combo", 780, 180, 0.5f, 0.5f, [](cairo_t* cr) {
                     // The stops at 0.45 and 0.55 are close together, so the letters change from
                     // gold to green within about 9 units around their middle.
                     Banner(cr, "FULL COMBO", 780, 180, Hex(0x1a0f4a),
                            {{0, Hex(0xfff6c8)}, {0.45, Hex(0xffd23f)}, {0.55, Hex(0x6df07a)}, {1, Hex(0x4cc9ff)}}, Hex(0xffffff));
                 }});
    return atlas;
}

}  // namespace rhythm_art
