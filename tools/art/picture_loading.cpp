// The loading pictures: a neon city under five pad arrows, a sunrise meadow with a flowing staff,
// and a concert stage under spotlights. Each darkens its bottom band for the game's tip text.
#include <cmath>

#include "tools/art/picture_scenes.h"
#include "tools/art/ui_draw.h"

namespace rhythm_art {

using namespace ui_draw;

namespace {

// Held as doubles so that W / 2 and the gradient positions come out as fractions instead of
// integer results; the canvas is 1280 by 720.
constexpr double W = kLoadingWidth, H = kLoadingHeight;

void TipBand(cairo_t* cr) {
    const double top = H - kLoadingTipBand - 60;
    cairo_rectangle(cr, 0, top, W, H - top);
    FillLinear(cr, 0, top, 0, H, {{0, Hex(0x000000, 0)}, {0.35, Hex(0x000000, 0.55)}, {1, Hex(0x000000, 0.75)}});
}

// One pad arrow pointing up, turned by `turn`, of half-height `r`.
void PadArrow(cairo_t* cr, double cx, double cy, double r, double turn, const Rgba& color) {
    // Cairo turns points into device space as they are added and does not save the path with the
    // state. The arrow can therefore be laid out in unit size here, and after the restore it keeps
    // its place while the gradient and line width are no longer turned or scaled.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_scale(cr, r, r);
    Polygon(cr, {0.0, -1.0, 0.85, -0.1, 0.36, -0.1, 0.36, 0.9, -0.36, 0.9, -0.36, -0.1, -0.85, -0.1});
    cairo_restore(cr);
    // Glow has to be painted under the arrow, so the outline is copied first and appended again
    // afterwards; this way the arrow does not depend on what Glow does with the current path. The
    // copy belongs to this function and is destroyed at its end.
    cairo_path_t* path = cairo_copy_path(cr);
    Glow(cr, cx, cy, r * 2.1, WithAlpha(color, 0.55));
    cairo_append_path(cr, path);
    // The gradient runs down the page, not along the arrow, so the light comes from above at any
    // turn. The last argument keeps the path for the white stroke.
    FillLinear(cr, cx, cy - r, cx, cy + r, {{0, Mix(color, Hex(0xffffff), 0.6)}, {1, color}}, true);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

}  // namespace

// Stars, towers, windows and trails draw from one seeded sequence in turn, so adding or removing a
// single draw changes everything random that comes after it.
void DrawLoadingCity(cairo_t* cr) {
    Random random(101);
    cairo_rectangle(cr, 0, 0, W, H);
    FillLinear(cr, 0, 0, 0, H, {{0, Hex(0x070a24)}, {0.55, Hex(0x2a0f4a)}, {0.8, Hex(0x6a1f6e)}, {1, Hex(0x1a0a2a)}});
    for (int i = 0; i < 160; ++i) {
        Circle(cr, random.Uniform(0, W), random.Uniform(0, 360), random.Uniform(0.6, 1.8));
        SetColor(cr, Hex(0xffffff, random.Uniform(0.25, 0.9)));
        cairo_fill(cr);
    }
    // Two layers of towers with lit windows.
    for (int layer = 0; layer < 2; ++layer) {
        // The far layer is lighter and taller, with tops from 310 to 470; the near one is darker
        // and lower, from 410 to 530, and is painted second so it overlaps the first.
        const Rgba tower = layer == 0 ? Hex(0x22123f) : Hex(0x120a24);
        // Starting left of the canvas and going on until x passes W lets towers be cut by both
        // edges, leaving no bare strip there.
        double x = -20;
        while (x < W) {
            const double w = random.Uniform(50, 110), h = layer == 0 ? random.Uniform(140, 300) : random.Uniform(80, 200);
            const double top = H - 110 - h;
            cairo_rectangle(cr, x, top, w, H - top);
            SetColor(cr, tower);
            cairo_fill(cr);
            // Windows stop at 590, where the tip band takes over. The x limit keeps a 6 wide
            // window at least 4 inside the right wall: a tower 50 wide has columns at 8, 22 and
            // 36.
            for (double wy = top + 12; wy < H - 130; wy += 18)
                for (double wx = x + 8; wx < x + w - 10; wx += 14)
                    if (random.Uniform() < (layer == 0 ? 0.25 : 0.4)) {
                        cairo_rectangle(cr, wx, wy, 6, 8);
                        SetColor(cr, random.Uniform() < 0.5 ? Hex(0xffd27a, 0.8) : Hex(0x7fe3ff, 0.7));
                        cairo_fill(cr);
                    }
            x += w + random.Uniform(4, 20);
        }
    }
    // The five pad arrows of the stage, floating over the city.
    const double cy = 250, gap = 190;
    const Rgba colors[5] = {Hex(0xff3e8a), Hex(0x3ec2ff), Hex(0xffd23f), Hex(0x3ec2ff), Hex(0xff3e8a)};
    // Positive angles turn clockwise because y grows downwards, so the arrows point down-left,
    // up-left, up-right and down-right from left to right. The middle entry only keeps the indices
    // aligned, as the centre pad is drawn as a square.
    const double turns[5] = {-3 * M_PI / 4, -M_PI / 4, 0, M_PI / 4, 3 * M_PI / 4};
    for (int i = 0; i < 5; ++i) {
        // The row is symmetric about the middle: x is 260, 450, 640, 830, 1020 and y is 290, 220,
        // 250, 220, 290.
        const double x = W / 2 + (i - 2) * gap, y = cy + (i == 2 ? 0 : (i % 2 == 0 ? 40 : -30));
        if (i == 2) {
            Glow(cr, x, y, 150, WithAlpha(colors[i], 0.55));
            RoundedRect(cr, x - 56, y - 56, 112, 112, 22);
            FillLinear(cr, x, y - 56, x, y + 56, {{0, Hex(0xfff3b0)}, {1, colors[i]}}, true);
            SetColor(cr, Hex(0xffffff));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        } else {
            PadArrow(cr, x, y, 70, turns[i], colors[i]);
        }
    }
    // Light trails running under the arrows.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 24; ++i) {
        const double y = random.Uniform(380, 520), x = random.Uniform(0, W), len = random.Uniform(60, 220);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + len, y);
        cairo_set_line_width(cr, random.Uniform(2, 4));
        SetColor(cr, i % 2 ? Hex(0xff3e8a, 0.6) : Hex(0x3ec2ff, 0.6));
        cairo_stroke(cr);
    }
    TipBand(cr);
}

void DrawLoadingMeadow(cairo_t* cr) {
    Random random(202);
    cairo_rectangle(cr, 0, 0, W, H);
    // The warm stop at 0.62 lies at y 446, level with the sun's centre at 440, so the sky is
    // brightest around it.
    FillLinear(cr, 0, 0, 0, H, {{0, Hex(0x3a6ee0)}, {0.45, Hex(0x9ec8ff)}, {0.62, Hex(0xffd9a8)}, {1, Hex(0xffb27a)}});
    Glow(cr, 940, 440, 420, Hex(0xfff1c4, 0.9));
    Circle(cr, 940, 440, 90);
    SetColor(cr, Hex(0xfffbe8));
    cairo_fill(cr);
    // Rolling hills, far to near.
    const Rgba hills[3] = {Hex(0x88b8a0), Hex(0x5f9e6e), Hex(0x3f7a4c)};
    // Nearer hills sit lower and are flatter: bases 470, 520, 570 with amplitudes 36, 28, 20. The
    // sine weights add up to 1, so a crest stays within its amplitude; the far hill keeps between
    // 434 and 506 and hides the foot of the sun.
    for (int layer = 0; layer < 3; ++layer) {
        const double base = 470 + layer * 50, amp = 36 - layer * 8, phase = layer * 1.7;
        cairo_move_to(cr, 0, H);
        // The step has to divide W, or the outline would stop short of the right edge before
        // dropping to the corner.
        for (int x = 0; x <= W; x += 8)
            cairo_line_to(cr, x, base - amp * (0.6 * std::sin(x / 170.0 + phase) + 0.4 * std::sin(x / 63.0 + phase * 2)));
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        SetColor(cr, hills[layer]);
        cairo_fill(cr);
    }
    // A five-line staff flowing across the sky, with notes riding on it.
    auto staffY = [](double x, int line) { return 250 + 70 * std::sin(x / 210.0) - 30 * std::cos(x / 95.0) * 0.3 + line * 14; };
    // All five lines go into one path and are stroked together; each is the same curve moved down
    // by 14.
    for (int line = 0; line < 5; ++line) {
        cairo_move_to(cr, 0, staffY(0, line));
        for (int x = 8; x <= W; x += 8) cairo_line_to(cr, x, staffY(x, line));
    }
    SetColor(cr, Hex(0xffffff, 0.75));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 11; ++i) {
        const double x = 80 + i * 110 + random.Uniform(-20, 20);
        // Half a line gap is 7, so even steps put a note on a line and odd steps in a space; step
        // 8 gives 56, the fifth line.
        const int step = random.Int(0, 8);
        const double y = staffY(x, 0) + step * 7;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 11, 8);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        // The stem joins the tilted head in the same path, so one fill paints both.
        cairo_rectangle(cr, x + 8.5, y - 46, 3, 46);
        SetColor(cr, Hex(0x27336b));
        cairo_fill(cr);
        // The flag starts at the stem's top right corner and uses the colour set for the note.
        if (i % 3 == 0) {
            cairo_move_to(cr, x + 11.5, y - 46);
            cairo_curve_to(cr, x + 26, y - 36, x + 28, y - 26, x + 22, y - 16);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    // Birds.
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The loop only collects wings, with s as half the span; one stroke after it draws all six
    // birds.
    for (int i = 0; i < 6; ++i) {
        const double x = random.Uniform(150, 700), y = random.Uniform(60, 180), s = random.Uniform(10, 18);
        cairo_move_to(cr, x - s, y);
        cairo_curve_to(cr, x - s / 2, y - s / 2, x - 2, y - s / 3, x, y + 2);
        cairo_curve_to(cr, x + 2, y - s / 3, x + s / 2, y - s / 2, x + s, y);
    }
    SetColor(cr, Hex(0x27336b, 0.8));
    cairo_stroke(cr);
    // Flowers in the nearest hill.
    for (int i = 0; i < 40; ++i) {
        Circle(cr, random.Uniform(0, W), random.Uniform(560, 700), random.Uniform(2, 4));
        SetColor(cr, i % 3 == 0 ? Hex(0xffffff, 0.9) : (i % 3 == 1 ? Hex(0xffd54a, 0.9) : Hex(0xff8fb8, 0.9)));
        cairo_fill(cr);
    }
    TipBand(cr);
}

void DrawLoadingStage(cairo_t* cr) {
    Random random(303);
    cairo_rectangle(cr, 0, 0, W, H);
    FillLinear(cr, 0, 0, 0, H, {{0, Hex(0x05040f)}, {0.6, Hex(0x1a0f3a)}, {1, Hex(0x07050f)}});
    // The truss along the top.
    cairo_rectangle(cr, 0, 30, W, 14);
    SetColor(cr, Hex(0x3a3f55));
    cairo_fill(cr);
    for (int x = 0; x < W; x += 40) {
        cairo_move_to(cr, x, 30);
        cairo_line_to(cr, x + 20, 44);
        cairo_line_to(cr, x + 40, 30);
    }
    SetColor(cr, Hex(0x5a6080));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Spotlight beams from the truss to the stage.
    const Rgba beams[6] = {Hex(0xff3e8a), Hex(0x3ec2ff), Hex(0xffd23f), Hex(0x8b5cf6), Hex(0x3ec2ff), Hex(0xff3e8a)};
    // Lamps stand 200 apart but aim at points only 110 apart, so the beams lean towards the
    // middle. Each widens from 20 at the truss to 180 at the stage.
    for (int i = 0; i < 6; ++i) {
        const double x = 140 + i * 200, tx = W / 2 + (i - 2.5) * 110 + random.Uniform(-40, 40);
        cairo_move_to(cr, x - 10, 44);
        cairo_line_to(cr, x + 10, 44);
        cairo_line_to(cr, tx + 90, 470);
        cairo_line_to(cr, tx - 90, 470);
        cairo_close_path(cr);
        FillLinear(cr, 0, 44, 0, 470, {{0, WithAlpha(beams[i], 0.55)}, {1, WithAlpha(beams[i], 0.05)}});
        Glow(cr, x, 50, 30, WithAlpha(Mix(beams[i], Hex(0xffffff), 0.5), 0.95));
        cairo_save(cr);
        cairo_translate(cr, tx, 470);
        cairo_scale(cr, 100, 16);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        SetColor(cr, WithAlpha(beams[i], 0.35));
        cairo_fill(cr);
    }
    // The stage with its lit edge and speaker stacks.
    Polygon(cr, {120.0, 470.0, W - 120, 470.0, W - 40, 540.0, 40.0, 540.0});
    FillLinear(cr, 0, 470, 0, 540, {{0, Hex(0x2a2548)}, {1, Hex(0x141126)}});
    cairo_rectangle(cr, 40, 536, W - 80, 6);
    SetColor(cr, Hex(0x7fe3ff));
    cairo_fill(cr);
    for (int side = 0; side < 2; ++side) {
        // The right stack mirrors the left: x is 1040, so its far side at 1130 is also 150 from
        // the edge.
        const double x = side == 0 ? 150 : W - 150 - 90;
        for (int k = 0; k < 3; ++k) {
            RoundedRect(cr, x, 470 - (k + 1) * 70, 90, 66, 6);
            SetColor(cr, Hex(0x15131f));
            cairo_fill(cr);
            Circle(cr, x + 45, 470 - (k + 1) * 70 + 33, 24);
            SetColor(cr, Hex(0x2e2a40));
            cairo_fill_preserve(cr);
            SetColor(cr, Hex(0x4a4566));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    // Confetti in the beams.
    for (int i = 0; i < 120; ++i) {
        cairo_save(cr);
        cairo_translate(cr, random.Uniform(100, W - 100), random.Uniform(60, 460));
        cairo_rotate(cr, random.Uniform(0, M_PI));
        cairo_rectangle(cr, -4, -2, 8, 4);
        cairo_restore(cr);
        // The index range must match the six entries of beams.
        SetColor(cr, WithAlpha(beams[random.Int(0, 5)], 0.9));
        cairo_fill(cr);
    }
    // The crowd, heads and raised hands, in silhouette.
    for (int row = 0; row < 2; ++row) {
        // The back row is lighter and is painted first; the front row stands 50 lower and starts
        // 30 further right, covering the bodies behind it.
        const Rgba shade = row == 0 ? Hex(0x1c1830) : Hex(0x0c0a16);
        for (double x = -20 + row * 30; x < W + 40; x += random.Uniform(44, 60)) {
            const double y = 600 + row * 50 + random.Uniform(-8, 8);
            SetColor(cr, shade);
            if (random.Uniform() < 0.4) {
                // A raised arm, slightly tilted, with its hand.
                const double side = random.Uniform() < 0.5 ? -1 : 1, hx = x + side * random.Uniform(20, 30);
                cairo_move_to(cr, x + side * 18, y + 20);
                cairo_line_to(cr, hx, y - 50);
                cairo_set_line_width(cr, 12);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
                // Added after the arm's stroke, so the hand stays in the path and is filled
                // together with the head and body below.
                Circle(cr, hx, y - 56, 10);
            }
            Circle(cr, x, y, 20);
            RoundedRect(cr, x - 30, y + 14, 60, 120, 24);
            cairo_fill(cr);
        }
    }
    TipBand(cr);
}

}  // namespace rhythm_art
