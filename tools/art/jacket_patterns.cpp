// The graphic jacket designs: a neon horizon, a clockwork garden, a thunderstorm and a circuit board.
#include <cmath>
#include <vector>

#include "tools/art/jacket_design.h"

namespace rhythm_art {

using namespace ui_draw;

namespace {

constexpr double S = kJacketSize;

}  // namespace

// Colours: background, neon pink, neon cyan, sun.
void DrawNeonJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text) {
    // The four indexes rely on ParseJacketRecipe having checked the number of colours against the
    // design table; there is no check here.
    const Rgba& bg = recipe.colors[0];
    const Rgba& pink = recipe.colors[1];
    const Rgba& cyan = recipe.colors[2];
    const Rgba& sun = recipe.colors[3];
    // The random placement below draws from this one generator in turn, so adding, removing or
    // moving a draw changes what later elements get, and with it the look of existing recipes.
    Random random(recipe.seed);
    const double horizon = 300;

    cairo_rectangle(cr, 0, 0, S, horizon);
    FillLinear(cr, 0, 0, 0, horizon, {{0, bg}, {0.7, Mix(bg, pink, 0.35)}, {1, Mix(bg, pink, 0.7)}});
    for (int i = 0; i < 50; ++i) {
        Circle(cr, random.Uniform(0, S), random.Uniform(0, 200), random.Uniform(0.5, 1.5));
        SetColor(cr, Hex(0xffffff, random.Uniform(0.3, 0.9)));
        cairo_fill(cr);
    }
    // The striped sun sinking into the horizon.
    const double sx = S / 2, sy = 215, sr = 120;
    Glow(cr, sx, sy, sr * 1.8, WithAlpha(pink, 0.55));
    // The clip holds both the gradient square and the stripes inside the disc. It has to be undone
    // before the mountains, which span the full width.
    cairo_save(cr);
    Circle(cr, sx, sy, sr);
    cairo_clip(cr);
    cairo_rectangle(cr, sx - sr, sy - sr, 2 * sr, 2 * sr);
    FillLinear(cr, 0, sy - sr, 0, sy + sr, {{0, sun}, {1, pink}});
    // Stripes get thicker and further apart downwards: the first is at y = 223 and 2 high, the
    // fifth at 292.6 and 7.2 high. The last two start below the horizon at 300, where the floor is
    // painted over them later.
    for (int i = 0; i < 7; ++i) {
        const double y = sy + 8 + i * 15 + i * i * 0.6, h = 2 + i * 1.3;
        cairo_rectangle(cr, sx - sr, y, 2 * sr, h);
    }
    SetColor(cr, Mix(bg, pink, 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    // A skyline of mountains.
    cairo_move_to(cr, 0, horizon);
    double x = 0;
    // Steps are at least 30 wide and the peak sits 20 before the step's end, so the outline keeps
    // moving right. The last step may pass the right edge; the surface cuts it off.
    while (x < S) {
        x += random.Uniform(30, 70);
        cairo_line_to(cr, x - 20, horizon - random.Uniform(20, 60));
        cairo_line_to(cr, x, horizon - random.Uniform(0, 15));
    }
    cairo_line_to(cr, S, horizon);
    cairo_close_path(cr);
    SetColor(cr, Mix(bg, Hex(0x000000), 0.3));
    // The path is kept so the same ridge can be traced in cyan.
    cairo_fill_preserve(cr);
    SetColor(cr, WithAlpha(cyan, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // The floor grid running towards the viewer.
    cairo_rectangle(cr, 0, horizon, S, S - horizon);
    FillLinear(cr, 0, horizon, 0, S, {{0, Mix(bg, Hex(0x000000), 0.2)}, {1, Mix(bg, Hex(0x000000), 0.6)}});
    cairo_save(cr);
    // Most of the fan lines leave the picture at the sides, and the clip keeps line edges from
    // spilling above the horizon.
    cairo_rectangle(cr, 0, horizon, S, S - horizon);
    cairo_clip(cr);
    cairo_set_line_width(cr, 2);
    for (int i = -12; i <= 12; ++i) {
        cairo_move_to(cr, sx + i * 10, horizon);
        cairo_line_to(cr, sx + i * 110, S);
    }
    for (int k = 1; k < 12; ++k) {
        // The power bunches the cross lines near the horizon: k = 1 lands at about 301, k = 5 at
        // 337, k = 10 at 472 and k = 11 on the bottom edge. Dividing by 11.0 avoids integer
        // division, which would give 0 for k below 11.
        const double y = horizon + (S - horizon) * std::pow(k / 11.0, 2.2);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, S, y);
    }
    // Both sets of lines are stroked together with one vertical gradient, faint at the horizon and
    // strong in front. A single stroke also keeps the crossings from becoming brighter than the
    // lines.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, horizon, 0, S);
    cairo_pattern_add_color_stop_rgba(fade, 0, cyan.r, cyan.g, cyan.b, 0.25);
    cairo_pattern_add_color_stop_rgba(fade, 1, cyan.r, cyan.g, cyan.b, 0.95);
    cairo_set_source(cr, fade);
    cairo_stroke(cr);
    // The context holds its own reference to the pattern, so this drops just the one created
    // above.
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
    // Covers the seam between mountains and floor, including the lower part of the ridge's stroke.
    cairo_rectangle(cr, 0, horizon - 1.5, S, 3);
    SetColor(cr, Mix(pink, Hex(0xffffff), 0.5));
    cairo_fill(cr);

    // Speed streaks on both sides.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 14; ++i) {
        const bool left = i % 2 == 0;
        // The length is drawn before the start because the right-hand range depends on it: a
        // streak 100 long starts between 332 and 412 and so ends by 512.
        const double y = random.Uniform(40, 280), len = random.Uniform(40, 120);
        const double x0 = left ? random.Uniform(0, 80) : random.Uniform(S - 80 - len, S - len);
        // Colour goes by threes while the side goes by twos, so both colours turn up on both
        // sides.
        const Rgba c = i % 3 == 0 ? cyan : pink;
        cairo_set_line_width(cr, random.Uniform(2, 4));
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x0 + len, y);
        SetColor(cr, WithAlpha(c, 0.8));
        cairo_stroke(cr);
    }

    JacketTitleLook look;
    look.cy = 415;
    look.shade = WithAlpha(bg, 0.5);
    look.outline = WithAlpha(pink, 0.9);
    look.skew = 0.18;
    Glow(cr, S / 2, look.cy, 230, WithAlpha(pink, 0.25));
    DrawJacketTitle(cr, text, look);
}

namespace {

// Builds one path from the toothed rim, the windows and the axle hole, then fills and outlines it.
// The radius r reaches the tooth tips, and turn is in radians.
void Gear(cairo_t* cr, double cx, double cy, double r, int teeth, double turn, const Rgba& color) {
    const double depth = r * 0.16;
    // Without a new sub-path the first arc would be joined by a line to any point left from
    // earlier drawing.
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth; ++i) {
        const double a0 = turn + i * 2 * M_PI / teeth, step = 2 * M_PI / teeth;
        // One tooth pitch is split into the root arc (0 to 0.45), a rising flank (to 0.55), the
        // tip arc (to 0.9) and a falling flank (to 1). With 18 teeth the pitch is 20 degrees: root
        // to 9, flank to 11, tip to 18, flank to 20.
        cairo_arc(cr, cx, cy, r - depth, a0, a0 + step * 0.45);
        cairo_line_to(cr, cx + r * std::cos(a0 + step * 0.55), cy + r * std::sin(a0 + step * 0.55));
        cairo_arc(cr, cx, cy, r, a0 + step * 0.55, a0 + step * 0.9);
        cairo_line_to(cr, cx + (r - depth) * std::cos(a0 + step), cy + (r - depth) * std::sin(a0 + step));
    }
    cairo_close_path(cr);
    // Windows between the spokes and the axle hole, cut out with the even-odd rule.
    const int spokes = teeth >= 14 ? 6 : 4;
    const double inner = r * 0.68, hub = r * 0.22;
    for (int i = 0; i < spokes; ++i) {
        // Cutting 0.18 radians off both ends of a window leaves a spoke 0.36 radians wide between
        // neighbours.
        const double a0 = turn + i * 2 * M_PI / spokes + 0.18, a1 = turn + (i + 1) * 2 * M_PI / spokes - 0.18;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, inner, a0, a1);
        // Runs back along the inner edge in the opposite direction, so the outline closes without
        // crossing itself. The extra 0.1 at both ends makes up for some of the narrowing of the
        // spokes towards the hub.
        cairo_arc_negative(cr, cx, cy, hub + r * 0.1, a1 - 0.1, a0 + 0.1);
        cairo_close_path(cr);
    }
    Circle(cr, cx, cy, r * 0.08);
    // The windows run the same way round as the rim, so under the winding rule they would be
    // filled in; even-odd leaves them open.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The copy lets the same outline be stroked after the fill.
    cairo_path_t* path = cairo_copy_path(cr);
    FillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 0.1, r * 1.3,
               {{0, Mix(color, Hex(0xffffff), 0.45)}, {0.6, color}, {1, Mix(color, Hex(0x000000), 0.35)}});
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    SetColor(cr, Mix(color, Hex(0x000000), 0.55));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The fill rule is context state. Left at even-odd, it would punch holes where Flower's petals
    // overlap in their shared path.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Flower(cairo_t* cr, double x, double y, double r, double turn, const Rgba& color) {
    for (int i = 0; i < 5; ++i) {
        const double a = turn + i * 2 * M_PI / 5;
        cairo_save(cr);
        cairo_translate(cr, x + r * 0.55 * std::cos(a), y + r * 0.55 * std::sin(a));
        cairo_rotate(cr, a);
        // Stretches a unit circle into a petal, longer along its direction. For r = 20 the petal's
        // centre is 11 out and its half-length 12, so the five petals overlap at the middle.
        cairo_scale(cr, r * 0.6, r * 0.38);
        Circle(cr, 0, 0, 1);
        // Restoring the matrix keeps the path but drops the scale, so the outline below gets an
        // even width of 1.
        cairo_restore(cr);
    }
    SetColor(cr, color);
    cairo_fill_preserve(cr);
    SetColor(cr, Mix(color, Hex(0x000000), 0.35));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Circle(cr, x, y, r * 0.25);
    SetColor(cr, Hex(0xffd54a));
    cairo_fill(cr);
}

// Draws a leaf from its stalk at (x, y) to a tip len away in the direction turn. It fills the
// current path, so a caller must finish its own path first.
void Leaf(cairo_t* cr, double x, double y, double len, double turn, const Rgba& color) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.75, -len * 0.3, len, 0);
    cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.35, 0, 0);
    cairo_restore(cr);
    SetColor(cr, color);
    cairo_fill(cr);
}

}  // namespace

// Colours: background, brass, copper, flowers.
void DrawClockworkJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text) {
    const Rgba& bg = recipe.colors[0];
    const Rgba& brass = recipe.colors[1];
    const Rgba& copper = recipe.colors[2];
    const Rgba& bloom = recipe.colors[3];
    Random random(recipe.seed);

    cairo_rectangle(cr, 0, 0, S, S);
    FillRadial(cr, S / 2, 200, 40, 420, {{0, Mix(bg, Hex(0xffffff), 0.18)}, {1, Mix(bg, Hex(0x000000), 0.5)}});
    // A faint pattern of small gears in the back.
    for (int i = 0; i < 9; ++i) {
        // The gear is drawn opaque on a layer of its own and then faded as a whole. Fading fill
        // and outline separately would let one show through the other.
        cairo_push_group(cr);
        Gear(cr, random.Uniform(0, S), random.Uniform(0, S), random.Uniform(20, 50), 10, random.Uniform(0, 6),
             Mix(bg, brass, 0.5));
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.25);
    }

    const double turn = random.Uniform(0, 1);
    Gear(cr, 380, 120, 78, 12, turn * 2, copper);
    Gear(cr, 118, 300, 64, 10, turn * 3, copper);
    Gear(cr, 392, 300, 50, 9, -turn, brass);
    // The large gear overlaps the three smaller ones and is drawn last to lie in front of them.
    Gear(cr, 250, 200, 140, 18, turn, brass);

    // The clock face over the big gear's hub.
    const double cx = 250, cy = 200, r = 74;
    // The face hides the axle hole (radius 11) and the inner part of the windows, which run from
    // about 45 to 95; their outer part still shows around the rim at 74.
    Circle(cr, cx, cy, r);
    FillRadial(cr, cx - 20, cy - 20, 5, r * 1.2, {{0, Hex(0xfffaf0)}, {1, Hex(0xe6d6b8)}});
    Circle(cr, cx, cy, r);
    SetColor(cr, Mix(brass, Hex(0x000000), 0.45));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        // Every third tick is the long kind, from radius 58 to 69; the others start at 64.
        const double a = i * M_PI / 6, in = i % 3 == 0 ? r - 16 : r - 10;
        cairo_move_to(cr, cx + in * std::cos(a), cy + in * std::sin(a));
        cairo_line_to(cr, cx + (r - 5) * std::cos(a), cy + (r - 5) * std::sin(a));
    }
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x3b2f25));
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The angle -pi/2 points up, and with y growing downwards a larger angle turns clockwise. So
    // 4.3 radians is about 8.2 hours and 1.1 radians about 10.5 minutes, which agree on roughly
    // ten past eight.
    const double hour = -M_PI / 2 + 4.3, minute = -M_PI / 2 + 1.1;
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 36 * std::cos(hour), cy + 36 * std::sin(hour));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 56 * std::cos(minute), cy + 56 * std::sin(minute));
    cairo_stroke(cr);
    Circle(cr, cx, cy, 6);
    SetColor(cr, copper);
    cairo_fill(cr);

    // The garden growing up from the bottom: vines with leaves and flowers.
    const Rgba leaf = Mix(bg, Hex(0x8bd17c), 0.6);
    cairo_set_line_width(cr, 4);
    for (int v = 0; v < 5; ++v) {
        const double x0 = 30 + v * 110 + random.Uniform(-20, 20);
        double px = x0, py = S;
        cairo_move_to(cr, px, py);
        for (int k = 0; k < 4; ++k) {
            const double nx = px + random.Uniform(-40, 40), ny = py - random.Uniform(45, 75);
            // The control points enter and leave a joint along the same direction, 30 right and 20
            // up, so the vine bends smoothly from one segment to the next.
            cairo_curve_to(cr, px + 30, py - 20, nx - 30, ny + 20, nx, ny);
            px = nx;
            py = ny;
        }
        // The stem is stroked before the leaves because Leaf would otherwise fill the stem's open
        // path too.
        SetColor(cr, Mix(leaf, Hex(0x000000), 0.25));
        cairo_stroke(cr);
        for (int k = 0; k < 4; ++k)
            Leaf(cr, x0 + random.Uniform(-40, 40), S - random.Uniform(20, 220), random.Uniform(18, 30),
                 random.Uniform(0, 2 * M_PI), leaf);
        // After the loop px and py hold the vine's tip, so the flower sits at its end.
        Flower(cr, px, py, random.Uniform(14, 22), random.Uniform(0, 2), bloom);
    }
    for (int i = 0; i < 4; ++i)
        Flower(cr, random.Uniform(40, S - 40), random.Uniform(330, 470), random.Uniform(8, 13), random.Uniform(0, 2),
               Mix(bloom, Hex(0xffffff), 0.35));

    JacketTitleLook look;
    look.cy = 420;
    look.shade = WithAlpha(Mix(bg, Hex(0x000000), 0.6), 0.6);
    look.fill = Mix(brass, Hex(0xffffff), 0.7);
    look.outline = WithAlpha(Mix(bg, Hex(0x000000), 0.7), 0.9);
    DrawJacketTitle(cr, text, look);
}

namespace {

// A jagged bolt from (x0, y0) down to y1, as a list of points.
std::vector<std::pair<double, double>> BoltPoints(Random& random, double x0, double y0, double y1, double swing) {
    // The start point is always present, so StrokeBolt and back() can rely on a list that is not
    // empty.
    std::vector<std::pair<double, double>> points{{x0, y0}};
    double x = x0, y = y0;
    while (y < y1) {
        y += random.Uniform(25, 50);
        x += random.Uniform(-swing, swing);
        // The last step is clamped to end exactly at y1, while x wanders freely. From 60 to 390
        // this takes 7 to 14 steps of 25 to 50.
        points.emplace_back(x, std::min(y, y1));
    }
    return points;
}

// Strokes the points as one line and needs at least one of them. Callers stack several widths of
// the same bolt, the widest first, to get a halo around a bright core.
void StrokeBolt(cairo_t* cr, const std::vector<std::pair<double, double>>& points, double width, const Rgba& color) {
    cairo_move_to(cr, points[0].first, points[0].second);
    for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    SetColor(cr, color);
    cairo_stroke(cr);
}

}  // namespace

// Colours: storm, clouds, bolt, energy.
void DrawThunderJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text) {
    const Rgba& storm = recipe.colors[0];
    const Rgba& cloud = recipe.colors[1];
    const Rgba& bolt = recipe.colors[2];
    const Rgba& energy = recipe.colors[3];
    Random random(recipe.seed);

    cairo_rectangle(cr, 0, 0, S, S);
    FillRadial(cr, S / 2, 300, 20, 400, {{0, Mix(energy, storm, 0.35)}, {0.6, storm}, {1, Mix(storm, Hex(0x000000), 0.5)}});
    // Rain.
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 140; ++i) {
        const double x = random.Uniform(-40, S), y = random.Uniform(60, S), len = random.Uniform(14, 30);
        // Drops slant to the left: one 20 long vertically ends 7 further left. They are gathered
        // in one path, so crossing drops do not add up to brighter spots.
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - len * 0.35, y + len);
    }
    SetColor(cr, WithAlpha(Mix(cloud, Hex(0xffffff), 0.4), 0.35));
    cairo_stroke(cr);

    // Side bolts, then the main one with its glow and white-hot core.
    for (int i = 0; i < 2; ++i) {
        // The points are kept in a variable because both strokes must follow the same random
        // shape.
        const auto points = BoltPoints(random, i == 0 ? 90 : 420, 70, random.Uniform(240, 320), 28);
        StrokeBolt(cr, points, 10, WithAlpha(bolt, 0.25));
        StrokeBolt(cr, points, 3, WithAlpha(Mix(bolt, Hex(0xffffff), 0.5), 0.8));
    }
    const auto main = BoltPoints(random, 270, 60, 390, 45);
    // The last point is the strike, at y = 390. The sparks further down are placed around it too.
    Glow(cr, main.back().first, main.back().second, 140, WithAlpha(energy, 0.8));
    for (const auto& [x, y] : main) Glow(cr, x, y, 46, WithAlpha(bolt, 0.22));
    StrokeBolt(cr, main, 26, WithAlpha(energy, 0.6));
    StrokeBolt(cr, main, 13, bolt);
    StrokeBolt(cr, main, 5, Hex(0xffffff));
    // Branches from the main bolt.
    for (std::size_t i = 2; i + 2 < main.size(); i += 3) {
        auto branch = BoltPoints(random, main[i].first, main[i].second, main[i].second + random.Uniform(50, 90), 30);
        StrokeBolt(cr, branch, 5, WithAlpha(bolt, 0.8));
        StrokeBolt(cr, branch, 2, Hex(0xffffff));
    }

    // Storm clouds along the top, lit from below.
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < 9; ++i) {
            const double x = i * 64 + random.Uniform(-20, 20), y = 30 + layer * 30 + random.Uniform(-10, 15);
            const double r = random.Uniform(45, 70);
            Circle(cr, x, y, r);
            FillRadial(cr, x, y + r * 0.6, r * 0.1, r * 1.2,
                       {{0, Mix(cloud, bolt, layer == 1 ? 0.25 : 0.05)}, {1, Mix(cloud, storm, layer == 0 ? 0.6 : 0.3)}});
        }
    }
    // Sparks at the strike.
    for (int i = 0; i < 16; ++i) {
        // With y growing downwards, pi to 2 pi is the upper half, so sparks fly up from the
        // strike. Halving the vertical part flattens the spray: straight up at distance 80 lands
        // 40 above.
        const double a = random.Uniform(M_PI, 2 * M_PI), d = random.Uniform(20, 90);
        Star(cr, main.back().first + d * std::cos(a), main.back().second + d * std::sin(a) * 0.5, 5, 1.5, 4);
        SetColor(cr, Mix(bolt, Hex(0xffffff), 0.5));
        cairo_fill(cr);
    }

    JacketTitleLook look;
    look.cy = 440;
    look.shade = WithAlpha(Mix(storm, Hex(0x000000), 0.5), 0.6);
    look.fill = Mix(bolt, Hex(0xffffff), 0.6);
    look.outline = WithAlpha(Mix(energy, Hex(0x000000), 0.5), 0.95);
    look.skew = 0.22;
    DrawJacketTitle(cr, text, look);
}

// Colours: velvet, velvet highlight, gold traces, glow.
void DrawCircuitJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text) {
    const Rgba& velvet = recipe.colors[0];
    const Rgba& sheen = recipe.colors[1];
    const Rgba& gold = recipe.colors[2];
    const Rgba& glow = recipe.colors[3];
    Random random(recipe.seed);

    cairo_rectangle(cr, 0, 0, S, S);
    FillRadial(cr, 180, 150, 10, 520, {{0, sheen}, {0.55, velvet}, {1, Mix(velvet, Hex(0x000000), 0.55)}});
    // The fabric's fine diagonal weave.
    cairo_set_line_width(cr, 1);
    // Starting one picture width to the left lets the diagonals also cover the lower left half;
    // the first runs from (-512, 0) to (0, 512).
    for (int i = -S; i < S; i += 6) {
        cairo_move_to(cr, i, 0);
        cairo_line_to(cr, i + S, S);
    }
    SetColor(cr, Hex(0x000000, 0.08));
    cairo_stroke(cr);

    // Traces from the chip's sides to pads, fanning out with one 45° bend each: a trace further
    // from the middle of its side bends further out, so traces never cross.
    const double cx = S / 2, cy = 200, half = 70;
    struct Trace {
        double x0, y0, dx, dy;  // start on the chip edge and the first direction
        double fan;             // signed sideways distance of the bend
    };
    std::vector<Trace> traces;
    for (int i = 0; i < 5; ++i) {
        // Gives offsets of -52, -26, 0, 26 and 52 along a side, with bends of -36, -18, 0, 18 and
        // 36. The middle trace stays straight.
        const double off = -half + 18 + i * (2 * half - 36) / 4, fan = (i - 2) * 18.0;
        traces.push_back({cx + off, cy - half, 0, -1, fan});
        traces.push_back({cx + off, cy + half, 0, 1, fan});
        traces.push_back({cx - half, cy + off, -1, 0, fan});
        traces.push_back({cx + half, cy + off, 1, 0, fan});
    }
    // Pad centres are collected for later, since drawing pads inside the loop would disturb the
    // path that gathers the traces.
    std::vector<std::pair<double, double>> pads;
    for (const Trace& t : traces) {
        // Traces going down stop short of the title.
        const double first = random.Uniform(16, 40), second = t.dy > 0 ? random.Uniform(5, 30) : random.Uniform(40, 130);
        // Example for the rightmost trace going down, with first = 20 and second = 10: it starts
        // at (308, 270), goes to (308, 290), bends by 36 to (344, 326) and ends at (344, 336).
        const double x1 = t.x0 + t.dx * first, y1 = t.y0 + t.dy * first;
        // Sideways is across the first direction; the bend also moves on by as much.
        const double x2 = x1 + t.dx * std::abs(t.fan) + (t.dx == 0 ? t.fan : 0);
        const double y2 = y1 + t.dy * std::abs(t.fan) + (t.dy == 0 ? t.fan : 0);
        const double x3 = x2 + t.dx * second, y3 = y2 + t.dy * second;
        cairo_move_to(cr, t.x0, t.y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_line_to(cr, x3, y3);
        pads.emplace_back(x3, y3);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 7);
    SetColor(cr, Hex(0x000000, 0.35));
    // The path is kept for the gold stroke on top. Being 4 wide over 7, it leaves a dark rim of
    // 1.5 on both sides.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, gold);
    cairo_stroke(cr);
    // Drawn over the trace ends, with a dark dot in the middle of the gold disc.
    for (const auto& [px, py] : pads) {
        Glow(cr, px, py, 18, WithAlpha(glow, 0.7));
        Circle(cr, px, py, 7);
        SetColor(cr, gold);
        cairo_fill(cr);
        Circle(cr, px, py, 3);
        SetColor(cr, Mix(velvet, Hex(0x000000), 0.5));
        cairo_fill(cr);
    }

    // The chip, with pins and a keyboard on its face.
    Glow(cr, cx, cy, 170, WithAlpha(glow, 0.45));
    // Pins are centred on the chip's edge, 16 long, and drawn before the body, which then covers
    // their inner half.
    for (int i = 0; i < 8; ++i) {
        const double off = -half + 12 + i * (2 * half - 24) / 7;
        cairo_rectangle(cr, cx + off - 3, cy - half - 8, 6, 16);
        cairo_rectangle(cr, cx + off - 3, cy + half - 8, 6, 16);
        cairo_rectangle(cr, cx - half - 8, cy + off - 3, 16, 6);
        cairo_rectangle(cr, cx + half - 8, cy + off - 3, 16, 6);
    }
    SetColor(cr, Mix(gold, Hex(0xffffff), 0.3));
    cairo_fill(cr);
    RoundedRect(cr, cx - half, cy - half, 2 * half, 2 * half, 12);
    FillLinear(cr, cx - half, cy - half, cx + half, cy + half, {{0, Hex(0x3a3340)}, {1, Hex(0x16121b)}});
    RoundedRect(cr, cx - half + 4, cy - half + 4, 2 * half - 8, 2 * half - 8, 9);
    SetColor(cr, WithAlpha(gold, 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Seven white keys share the 96 pixels, about 13.7 each; 7.0 keeps the fraction.
    const double kx = cx - 48, ky = cy - 28, kw = 96 / 7.0;
    cairo_rectangle(cr, kx, ky, 96, 56);
    SetColor(cr, Hex(0xf6f0e8));
    cairo_fill(cr);
    for (int i = 1; i < 7; ++i) {
        cairo_move_to(cr, kx + i * kw, ky);
        cairo_line_to(cr, kx + i * kw, ky + 56);
    }
    SetColor(cr, Hex(0x16121b));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        // Black keys sit on the lines between white keys. Leaving out the one between the third
        // and fourth gives the two-and-three grouping of a piano octave.
        if (i == 2) continue;
        cairo_rectangle(cr, kx + (i + 1) * kw - kw * 0.32, ky, kw * 0.64, 34);
    }
    // Uses the dark colour still set from the key lines.
    cairo_fill(cr);
    Circle(cr, cx - half + 14, cy - half + 14, 4);
    SetColor(cr, glow);
    cairo_fill(cr);

    JacketTitleLook look;
    look.cy = 425;
    look.shade = WithAlpha(Mix(velvet, Hex(0x000000), 0.6), 0.55);
    look.fill = Mix(gold, Hex(0xffffff), 0.55);
    look.outline = WithAlpha(Mix(velvet, Hex(0x000000), 0.6), 0.95);
    DrawJacketTitle(cr, text, look);
}

}  // namespace rhythm_art
