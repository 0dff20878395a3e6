// The illustrated jacket designs: a dawn with a lantern, kites in the sky, a harbour at dusk and a
// night train under falling stars.
#include <cmath>

#include "tools/art/jacket_design.h"

namespace rhythm_art {

using namespace ui_draw;

namespace {

// Being a double, S keeps divisions such as S / 18 fractional.
constexpr double S = kJacketSize;

// The gradient spans exactly the filled height, so the horizon colour lands on `bottom`; whatever
// lies below that is left for the caller to paint.
void Sky(cairo_t* cr, double bottom, const Rgba& top, const Rgba& horizon) {
    cairo_rectangle(cr, 0, 0, S, bottom);
    FillLinear(cr, 0, 0, 0, bottom, {{0, top}, {1, horizon}});
}

// A band of rolling hills whose top follows a sum of two waves.
void Hills(cairo_t* cr, double baseY, double amplitude, double phase, const Rgba& color) {
    // The outline starts and ends on the bottom edge, so each band fills everything below its top
    // and hides the lower part of whatever was drawn before it.
    cairo_move_to(cr, 0, S);
    for (int x = 0; x <= S; x += 4) {
        // The weights 0.6 and 0.4 add up to 1, so the top stays within `amplitude` of `baseY`:
        // with 330 and 22 it runs between 308 and 352. Subtracting makes a positive wave a rise,
        // since y grows downwards.
        const double y = baseY - amplitude * (0.6 * std::sin(x / 90.0 + phase) + 0.4 * std::sin(x / 37.0 + phase * 2));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, S, S);
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_fill(cr);
}

// All the puffs and the flat base go into one path and are filled once, so a translucent colour
// does not darken where they overlap.
void Cloud(cairo_t* cr, double x, double y, double size, const Rgba& color) {
    Circle(cr, x, y, size * 0.55);
    Circle(cr, x + size * 0.55, y + size * 0.12, size * 0.42);
    Circle(cr, x - size * 0.55, y + size * 0.15, size * 0.38);
    Circle(cr, x + size * 0.2, y - size * 0.3, size * 0.45);
    RoundedRect(cr, x - size * 0.9, y, size * 1.85, size * 0.5, size * 0.25);
    // An even-odd rule would punch holes where the puffs overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColor(cr, color);
    cairo_fill(cr);
}

}  // namespace

// Colours: sky top, horizon, lantern light, hills.
void DrawDawnJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text) {
    // The colours are indexed without a check, so the recipe must hold the four this design takes;
    // ParseJacketRecipe refuses any other count.
    const Rgba& top = recipe.colors[0];
    const Rgba& horizon = recipe.colors[1];
    const Rgba& light = recipe.colors[2];
    const Rgba& hills = recipe.colors[3];
    // The same seed repeats the same placements only while the draws keep their order; an extra
    // draw shifts everything placed after it.
    Random random(recipe.seed);

    Sky(cr, S, top, horizon);
    // The rising sun behind the hills, with long faint rays.
    cairo_save(cr);
    // Twelve wedges, 15 degrees apart and about 5 wide, fan over the upper half circle. Angles
    // from pi to 2 pi point up because y grows downwards: the first is centred on 187.5 degrees,
    // the last on 352.5.
    for (int i = 0; i < 12; ++i) {
        const double a = M_PI + (i + 0.5) * M_PI / 12;
        cairo_move_to(cr, S / 2, 330);
        cairo_arc(cr, S / 2, 330, 520, a - 0.045, a + 0.045);
        cairo_close_path(cr);
    }
    // The fade reaches zero at 520, the radius where the wedges end, so their outer edge does not
    // show.
    FillRadial(cr, S / 2, 330, 60, 520, {{0, WithAlpha(light, 0.25)}, {1, WithAlpha(light, 0)}});
    cairo_restore(cr);
    Glow(cr, S / 2, 330, 200, WithAlpha(light, 0.6));
    Circle(cr, S / 2, 330, 78);
    FillRadial(cr, S / 2, 330, 0, 78, {{0, Hex(0xffffff)}, {0.6, Mix(light, Hex(0xffffff), 0.5)}, {1, light}});

    // Drawn from far to near: the share of horizon colour falls from 0.55 to 0.3 to none, which
    // reads as haze, and each nearer band covers the foot of the one behind.
    Hills(cr, 330, 22, 0.7, Mix(hills, horizon, 0.55));
    Hills(cr, 360, 26, 2.1, Mix(hills, horizon, 0.3));
    Hills(cr, 395, 18, 4.0, hills);

    // Floating motes of light.
    for (int i = 0; i < 26; ++i) {
        // Each declarator is completed before the next, so x, y and r are drawn in that order,
        // followed by the opacity.
        const double x = random.Uniform(20, S - 20), y = random.Uniform(40, 320), r = random.Uniform(1.5, 4);
        Glow(cr, x, y, r * 3, WithAlpha(Mix(light, Hex(0xffffff), 0.5), random.Uniform(0.4, 0.9)));
    }

    // The paper lantern hanging from the top edge.
    const double lx = 388, ly = 190;
    // The cord ends at ly - 60, inside the top cap that is drawn later from ly - 62 to ly - 50, so
    // its end is hidden.
    SetColor(cr, Mix(hills, Hex(0x000000), 0.3));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, lx, 0);
    cairo_line_to(cr, lx, ly - 60);
    cairo_stroke(cr);
    Glow(cr, lx, ly, 150, WithAlpha(light, 0.75));
    // The scale turns the unit circle into an ellipse 46 by 56. Restoring keeps the finished path
    // but drops the scale, so the gradient below works in picture units.
    cairo_save(cr);
    cairo_translate(cr, lx, ly);
    cairo_scale(cr, 46, 56);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    FillRadial(cr, lx - 8, ly - 10, 4, 62, {{0, Hex(0xffffff)}, {0.35, Mix(light, Hex(0xffffff), 0.4)}, {1, Mix(light, Hex(0xc0392b), 0.45)}});
    SetColor(cr, WithAlpha(Mix(light, Hex(0x7a2e12), 0.6), 0.55));
    cairo_set_line_width(cr, 1.6);
    // The ribs: meridians of the round paper body.
    for (double k : {0.0, 0.4, 0.75}) {
        cairo_save(cr);
        cairo_translate(cr, lx, ly);
        // The added 0.5 keeps the middle rib's scale above zero. At k = 0 a plain 46 * k would
        // make the matrix singular, and cairo would put the context into an error state and draw
        // nothing more.
        cairo_scale(cr, 46 * k + 0.5, 56);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        // Stroked after the restore, so the 1.6 pen keeps an even width instead of being squeezed
        // with the ellipse.
        cairo_stroke(cr);
    }
    const Rgba cap = Mix(hills, Hex(0x000000), 0.35);
    RoundedRect(cr, lx - 22, ly - 62, 44, 12, 4);
    RoundedRect(cr, lx - 22, ly + 50, 44, 12, 4);
    SetColor(cr, cap);
    cairo_fill(cr);
    // The tassel uses the cap colour, which is still the current source after the fill.
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, lx, ly + 62);
    cairo_line_to(cr, lx, ly + 84);
    cairo_stroke(cr);

    // A keyboard along the bottom edge.
    const double keyTop = 472, keyW = S / 18;
    cairo_rectangle(cr, 0, keyTop, S, S - keyTop);
    SetColor(cr, Hex(0xfbf6ee));
    cairo_fill(cr);
    SetColor(cr, Hex(0x2a2230, 0.5));
    cairo_set_line_width(cr, 1.5);
    // Only the 17 inner boundaries get a line; the picture's edges close the outer keys.
    for (int i = 1; i < 18; ++i) {
        cairo_move_to(cr, i * keyW, keyTop);
        cairo_line_to(cr, i * keyW, S);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 18; ++i) {
        const int inOctave = i % 7;
        // Counting white keys from C, the third and seventh (E and B) have no black key to their
        // right. The others get one centred on their right boundary; for i = 17 that is x = S, so
        // half of it is cut off by the edge.
        if (inOctave == 2 || inOctave == 6) continue;
        RoundedRect(cr, (i + 1) * keyW - keyW * 0.3, keyTop - 2, keyW * 0.6, 24, 2);
    }
    SetColor(cr, Hex(0x1f1a26));
    cairo_fill(cr);

    // The title comes last so that it lies over the scene. Fields not set here keep the defaults
    // of JacketTitleLook.
    JacketTitleLook look;
    look.cy = 408;
    look.shade = Hex(0x000000, 0.25);
    look.outline = WithAlpha(Mix(top, Hex(0x000000), 0.5), 0.8);
    DrawJacketTitle(cr, text, look);
}

namespace {

void Kite(cairo_t* cr, double x, double y, double size, double turn, const Rgba& color, double anchorX, double anchorY) {
    // The string to the hand below the picture, drawn first so the kite covers its end.
    SetColor(cr, Hex(0xffffff, 0.7));
    // The string is laid in picture coordinates, before the kite's own frame is set up, so turning
    // the kite does not move the anchor.
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, x, y + size * 0.9);
    cairo_curve_to(cr, x - 30, y + 200, anchorX + 60, anchorY - 120, anchorX, anchorY);
    cairo_stroke(cr);

    // From here to the restore, coordinates are relative to (x, y) and turned with the kite.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    // Tail with bows.
    SetColor(cr, Mix(color, Hex(0x000000), 0.3));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 0, size * 1.1);
    double tx = 0, ty = size * 1.1;
    // Each pass adds one bend, swinging right and left in turn and returning to the centre line.
    // For size 62 the tail starts at 68.2 and drops 34.1 per bend, ending at 204.6.
    for (int i = 0; i < 4; ++i) {
        const double nx = (i % 2 == 0 ? 1 : -1) * size * 0.35, ny = ty + size * 0.55;
        cairo_curve_to(cr, tx + nx, ty + size * 0.2, nx, ny - size * 0.2, 0, ny);
        tx = 0;
        ty = ny;
    }
    cairo_stroke(cr);
    for (int i = 1; i <= 4; ++i) {
        // This is the same spacing as the tail loop, so each bow sits where a bend ends; change
        // both together.
        const double by = size * 1.1 + i * size * 0.55;
        const Rgba bow = i % 2 ? Hex(0xffffff) : Mix(color, Hex(0xffffff), 0.3);
        Polygon(cr, {0.0, by, -size * 0.18, by - size * 0.1, -size * 0.18, by + size * 0.1});
        Polygon(cr, {0.0, by, size * 0.18, by - size * 0.1, size * 0.18, by + size * 0.1});
        SetColor(cr, bow);
        cairo_fill(cr);
    }
    // Four panels, light from the upper left.
    const double w = size * 0.75, top = -size * 0.95, bottom = size * 1.15, mid = -size * 0.25;
    // In the order the panels are filled: upper left, upper right, lower left, lower right.
    const Rgba shades[4] = {Mix(color, Hex(0xffffff), 0.35), color, Mix(color, Hex(0x000000), 0.15),
                            Mix(color, Hex(0x000000), 0.32)};
    Polygon(cr, {0.0, top, -w, mid, 0.0, mid});
    SetColor(cr, shades[0]);
    cairo_fill(cr);
    Polygon(cr, {0.0, top, w, mid, 0.0, mid});
    SetColor(cr, shades[1]);
    cairo_fill(cr);
    Polygon(cr, {-w, mid, 0.0, bottom, 0.0, mid});
    SetColor(cr, shades[2]);
    cairo_fill(cr);
    Polygon(cr, {w, mid, 0.0, bottom, 0.0, mid});
    SetColor(cr, shades[3]);
    cairo_fill(cr);
    // A painted circle and the sticks.
    Circle(cr, 0, mid, size * 0.22);
    SetColor(cr, Hex(0xffffff, 0.55));
    cairo_fill(cr);
    SetColor(cr, Hex(0x5b3a1e, 0.9));
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, 0, top);
    cairo_line_to(cr, 0, bottom);
    cairo_move_to(cr, -w, mid);
    cairo_line_to(cr, w, mid);
    cairo_stroke(cr);
    // The outline follows the outer corners of the four panels and is stroked after them, so it
    // covers their rough edges.
    Polygon(cr, {0.0, top, w, mid, 0.0, bottom, -w, mid});
    SetColor(cr, Mix(color, Hex(0x000000), 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

// Colours: sky, then the three kites.
void DrawKitesJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text) {
    const Rgba& sky = recipe.colors[0];
    Random random(recipe.seed);
    Sky(cr, S, Mix(sky, Hex(0x000000), 0.15), Mix(sky, Hex(0xffffff), 0.55));
    // The sun goes before the clouds, so a cloud can pass in front of it.
    Glow(cr, 440, 70, 190, Hex(0xffffff, 0.8));
    Circle(cr, 440, 70, 38);
    SetColor(cr, Hex(0xfffbe8));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i)
        Cloud(cr, random.Uniform(40, S - 40), random.Uniform(90, 330), random.Uniform(40, 70),
              Hex(0xffffff, random.Uniform(0.55, 0.85)));
    // Meadow.
    Hills(cr, 470, 10, 1.3, Mix(Hex(0x6fbf4a), sky, 0.2));

    struct Placement {
        double x, y, size, turn;
    };
    // A braced list is evaluated left to right, so the random shifts are drawn in a fixed order.
    // Only the positions vary: the first kite lands at x 130 to 170 and y 105 to 135, while size
    // and turn stay fixed.
    const Placement kites[3] = {{150 + random.Uniform(-20, 20), 120 + random.Uniform(-15, 15), 62, -0.25},
                                {330 + random.Uniform(-20, 20), 190 + random.Uniform(-15, 15), 48, 0.2},
                                {250 + random.Uniform(-20, 20), 60 + random.Uniform(-10, 10), 32, 0.05}};
    // Drawn from the smallest to the largest, so the big kite ends up in front. Kite i takes
    // colour 1 + i, as colour 0 is the sky, and all strings meet at one point 20 below the
    // picture.
    for (int i = 2; i >= 0; --i)
        Kite(cr, kites[i].x, kites[i].y, kites[i].size, kites[i].turn, recipe.colors[1 + i], 70, S + 20);

    JacketTitleLook look;
    look.cy = 420;
    look.shade = WithAlpha(Mix(sky, Hex(0x000000), 0.6), 0.35);
    look.outline = WithAlpha(Mix(sky, Hex(0x000000), 0.7), 0.9);
    DrawJacketTitle(cr, text, look);
}

// Colours: sky top, horizon, water, lights.
void DrawHarborJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text) {
    const Rgba& top = recipe.colors[0];
    const Rgba& horizon = recipe.colors[1];
    const Rgba& water = recipe.colors[2];
    const Rgba& lights = recipe.colors[3];
    Random random(recipe.seed);
    // The waterline: the sky ends, the houses stand and the water starts here. The lighthouse top,
    // its beam and the boat use fixed heights, so they do not follow if this changes.
    const double sea = 300;

    Sky(cr, sea, top, horizon);
    for (int i = 0; i < 40; ++i) {
        Circle(cr, random.Uniform(0, S), random.Uniform(0, 170), random.Uniform(0.6, 1.6));
        SetColor(cr, Hex(0xffffff, random.Uniform(0.3, 0.8)));
        cairo_fill(cr);
    }
    // Centred on the waterline; the water painted later hides the lower half.
    Glow(cr, 150, sea, 220, WithAlpha(horizon, 0.6));

    // The town on the far shore: houses with lit windows.
    const Rgba land = Mix(top, Hex(0x000000), 0.55);
    // Windows are only collected while the houses are still one open path, because they must be
    // painted after the walls. The list is used again for the reflections.
    std::vector<std::pair<double, double>> windows;
    double x = 0;
    while (x < 360) {
        const double w = random.Uniform(22, 42), h = random.Uniform(22, 60);
        cairo_rectangle(cr, x, sea - h, w, h);
        // About half of the houses get a gable that overhangs the wall by 2 on both sides and
        // rises 0.45 of its width: 18 for a house 40 wide.
        if (random.Uniform() < 0.5) Polygon(cr, {x - 2, sea - h, x + w / 2, sea - h - w * 0.45, x + w + 2, sea - h});
        // Up to two windows per house. The ranges keep the 5 by 6 pane inside the wall: in the
        // narrowest house, 22 wide, its left edge is at 5 to 14 and its right edge at 19 at most.
        for (int k = 0; k < 2; ++k)
            if (random.Uniform() < 0.7) windows.emplace_back(x + random.Uniform(5, w - 8), sea - random.Uniform(8, h - 6));
        // Stepping 2 less than the width makes neighbours overlap, so no sky shows between them.
        x += w - 2;
    }
    SetColor(cr, land);
    cairo_fill(cr);
    for (const auto& [wx, wy] : windows) {
        Glow(cr, wx + 2, wy, 9, WithAlpha(lights, 0.6));
        cairo_rectangle(cr, wx, wy - 3, 5, 6);
        SetColor(cr, Mix(lights, Hex(0xffffff), 0.3));
        cairo_fill(cr);
    }

    // The lighthouse on its rock, with its beam.
    const double hx = 420;
    Polygon(cr, {360.0, sea, 380.0, sea - 22, 470.0, sea - 26, S, sea - 10, S, sea});
    SetColor(cr, land);
    cairo_fill(cr);
    // The beam widens from the lamp to the left edge, fading to nothing there. It precedes the
    // tower, which covers its narrow end.
    cairo_move_to(cr, hx, 150);
    cairo_line_to(cr, 0, 60);
    cairo_line_to(cr, 0, 170);
    cairo_close_path(cr);
    FillLinear(cr, hx, 150, 0, 120, {{0, WithAlpha(lights, 0.55)}, {1, WithAlpha(lights, 0)}});
    Polygon(cr, {hx - 20, sea - 22, hx - 12, 160.0, hx + 12, 160.0, hx + 20, sea - 22});
    FillLinear(cr, hx - 20, 0, hx + 20, 0, {{0, Hex(0xe8e4dc)}, {1, Hex(0x9a948c)}});
    // The tower widens by about 2.3 every 34 units, so each stripe is 2.2 wider per side than the
    // last and reaches slightly past both walls.
    for (int i = 0; i < 3; ++i) {
        const double y0 = 175 + i * 34;
        Polygon(cr, {hx - 14 - i * 2.2, y0, hx + 14 + i * 2.2, y0, hx + 15.5 + i * 2.2, y0 + 14, hx - 15.5 - i * 2.2, y0 + 14});
    }
    SetColor(cr, Hex(0xc0392b));
    cairo_fill(cr);
    Glow(cr, hx, 146, 46, WithAlpha(Mix(lights, Hex(0xffffff), 0.4), 0.95));
    Polygon(cr, {hx - 16, 136.0, hx, 120.0, hx + 16, 136.0});
    SetColor(cr, Hex(0x2b2b33));
    cairo_fill(cr);

    // Water with the lights' reflections.
    cairo_rectangle(cr, 0, sea, S, S - sea);
    FillLinear(cr, 0, sea, 0, S, {{0, Mix(water, horizon, 0.35)}, {1, Mix(water, Hex(0x000000), 0.45)}});
    // Lays streaks every 7 units from the waterline down. With t from 0 to 1 they narrow to 60
    // percent, fade out and stray further sideways; at t = 0.5 the width factor is 0.8, the
    // opacity 0.275 and the shift up to 9. Each streak takes two draws from the shared generator
    // and is filled alone, since its opacity differs.
    auto reflect = [&](double rx, double width, const Rgba& color) {
        for (double y = sea + 4; y < S; y += 7) {
            const double t = (y - sea) / (S - sea);
            const double w = width * (1 - t * 0.4) * random.Uniform(0.5, 1.2);
            RoundedRect(cr, rx - w / 2 + random.Uniform(-6, 6) * t * 3, y, w, 2.5, 1.2);
            SetColor(cr, WithAlpha(color, 0.55 * (1 - t)));
            cairo_fill(cr);
        }
    };
    reflect(hx, 30, Mix(lights, Hex(0xffffff), 0.3));
    // Every second window is reflected, which keeps the water from filling up with streaks.
    for (std::size_t i = 0; i < windows.size(); i += 2) reflect(windows[i].first, 7, lights);

    // A small sailboat.
    const double bx = 250, by = 352;
    // The boat follows the reflections, so hull and sails cover the streaks behind them.
    Polygon(cr, {bx - 44, by, bx + 44, by, bx + 30, by + 14, bx - 30, by + 14});
    SetColor(cr, Mix(top, Hex(0x000000), 0.65));
    cairo_fill(cr);
    Polygon(cr, {bx + 2, by - 4, bx + 2, by - 82, bx + 40, by - 4});
    Polygon(cr, {bx - 4, by - 4, bx - 4, by - 64, bx - 34, by - 4});
    SetColor(cr, Mix(horizon, Hex(0xffffff), 0.6));
    cairo_fill(cr);
    Glow(cr, bx - 30, by - 4, 12, lights);

    JacketTitleLook look;
    look.cy = 430;
    look.shade = WithAlpha(Mix(water, Hex(0x000000), 0.7), 0.45);
    look.fill = Mix(lights, Hex(0xffffff), 0.75);
    DrawJacketTitle(cr, text, look);
}

namespace {

// A square "pixel" of the chiptune look, snapped to a grid.
void Pixel(cairo_t* cr, double x, double y, double cell) {
    // Floor, unlike truncation, also rounds negative positions down: with cell 4, x = 1 gives 0
    // and its left neighbour at -3 gives -4, so a cross at the edge keeps its shape. `cell` must
    // not be zero.
    cairo_rectangle(cr, std::floor(x / cell) * cell, std::floor(y / cell) * cell, cell, cell);
}

}  // namespace

// Colours: night top, night bottom, stars, train.
void DrawStarfallJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text) {
    const Rgba& top = recipe.colors[0];
    const Rgba& bottom = recipe.colors[1];
    const Rgba& star = recipe.colors[2];
    const Rgba& train = recipe.colors[3];
    Random random(recipe.seed);

    Sky(cr, S, top, bottom);
    // Pixel stars: single cells and small crosses.
    for (int i = 0; i < 90; ++i) {
        const double x = random.Uniform(0, S), y = random.Uniform(0, 380);
        SetColor(cr, WithAlpha(Mix(star, Hex(0xffffff), 0.6), random.Uniform(0.35, 1)));
        // A cross uses one draw fewer than a single cell, which also draws its size, so changing
        // this share moves everything placed later.
        if (random.Uniform() < 0.15) {
            Pixel(cr, x, y, 4);
            // The offset equals the cell size, so the arms touch the centre without overlapping
            // it.
            Pixel(cr, x - 4, y, 4);
            Pixel(cr, x + 4, y, 4);
            Pixel(cr, x, y - 4, 4);
            Pixel(cr, x, y + 4, 4);
        } else {
            Pixel(cr, x, y, random.Uniform() < 0.5 ? 2 : 4);
        }
        cairo_fill(cr);
    }
    // A pixel crescent moon.
    for (int gy = -7; gy <= 7; ++gy)
        for (int gx = -7; gx <= 7; ++gx) {
            // The moon is a disc of radius 7 cells minus a disc of radius 6 centred at (3, -2),
            // leaving a crescent at the lower left. Cell (-5, 0) stays, as 25 is within 49 and 68
            // is beyond 36; cell (3, 0) is cut, as 4 is within 36.
            const bool inMoon = gx * gx + gy * gy <= 49;
            const bool inBite = (gx - 3) * (gx - 3) + (gy + 2) * (gy + 2) <= 36;
            if (inMoon && !inBite) {
                cairo_rectangle(cr, 90 + gx * 6, 90 + gy * 6, 6, 6);
            }
        }
    SetColor(cr, Mix(star, Hex(0xffffff), 0.5));
    cairo_fill(cr);

    // Falling stars: bright heads with long trails towards the upper right.
    for (int i = 0; i < 6; ++i) {
        const double hx = random.Uniform(150, S - 20), hy = random.Uniform(60, 200), len = random.Uniform(80, 170);
        // The factors 0.8 and 0.6 make the trail exactly `len` long: 100 gives 80 right and 60 up.
        const double tx = hx + len * 0.8, ty = hy - len * 0.6;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, random.Uniform(2, 4));
        cairo_move_to(cr, tx, ty);
        cairo_line_to(cr, hx, hy);
        // The gradient runs along the same two points as the line, so the trail is clear at its
        // far end and nearly opaque at the head.
        cairo_pattern_t* trail = cairo_pattern_create_linear(tx, ty, hx, hy);
        cairo_pattern_add_color_stop_rgba(trail, 0, star.r, star.g, star.b, 0);
        cairo_pattern_add_color_stop_rgba(trail, 1, star.r, star.g, star.b, 0.95);
        cairo_set_source(cr, trail);
        cairo_stroke(cr);
        // The context holds its own reference while the pattern is its source, so this gives up
        // only ours.
        cairo_pattern_destroy(trail);
        Glow(cr, hx, hy, 14, Mix(star, Hex(0xffffff), 0.5));
        Star(cr, hx, hy, 9, 3.5, 4);
        SetColor(cr, Hex(0xffffff));
        cairo_fill(cr);
    }

    // The viaduct and the train crossing it.
    const double rail = 380;
    const Rgba stone = Mix(top, Hex(0x000000), 0.35);
    cairo_rectangle(cr, 0, rail, S, 16);
    // Each span is a closed outline 128 wide with legs of 16 and an opening of 96, twice the arc's
    // radius of 48. Legs of neighbouring spans join into piers 32 wide.
    for (int i = 0; i < 5; ++i) {
        const double ax = i * 128;
        cairo_move_to(cr, ax, S);
        cairo_line_to(cr, ax, rail + 16);
        cairo_line_to(cr, ax + 128, rail + 16);
        cairo_line_to(cr, ax + 128, S);
        cairo_line_to(cr, ax + 112, S);
        cairo_line_to(cr, ax + 112, rail + 78);
        // The negative direction takes the arc from right to left over the top; cairo_arc would
        // sag downwards with the same angles.
        cairo_arc_negative(cr, ax + 64, rail + 78, 48, 0, M_PI);
        cairo_line_to(cr, ax + 16, S);
        cairo_close_path(cr);
    }
    SetColor(cr, stone);
    cairo_fill(cr);
    // carY works out at 324, so the bodies end at 374, 6 above the rail, and the wheels bridge
    // that gap.
    const double carW = 100, carH = 50, carY = rail - carH - 6, firstCar = 16;
    const Rgba body = train, dark = Mix(train, Hex(0x000000), 0.4);
    for (int c = 0; c < 4; ++c) {
        const double cx = firstCar + c * (carW + 10);
        RoundedRect(cr, cx, carY, carW, carH, 8);
        SetColor(cr, c == 3 ? Mix(body, Hex(0xffffff), 0.1) : body);
        cairo_fill(cr);
        cairo_rectangle(cr, cx, carY + carH - 10, carW, 4);
        SetColor(cr, dark);
        cairo_fill(cr);
        // The last car, the locomotive, gets one window; the others get three, the last ending at
        // 96 of the car's 100.
        for (int w = 0; w < (c == 3 ? 1 : 3); ++w) {
            const double wx = cx + 10 + w * 32;
            cairo_rectangle(cr, wx, carY + 10, 22, 18);
            SetColor(cr, Mix(star, Hex(0xffffff), 0.3));
            cairo_fill(cr);
        }
        for (int k = 0; k < 2; ++k) {
            Circle(cr, cx + 20 + k * (carW - 40), rail - 4, 8);
            SetColor(cr, dark);
            cairo_fill(cr);
        }
        // The coupling fills the gap of 10 behind a car, so the rearmost car has none.
        if (c > 0) {
            cairo_rectangle(cr, cx - 10, carY + carH - 18, 10, 6);
            SetColor(cr, dark);
            cairo_fill(cr);
        }
    }
    // The locomotive's nose, chimney and headlight at the front (right).
    const double nose = firstCar + 3 * (carW + 10) + carW;
    Polygon(cr, {nose, carY + 6, nose + 30, carY + carH - 4, nose, carY + carH});
    SetColor(cr, Mix(body, Hex(0xffffff), 0.1));
    cairo_fill(cr);
    cairo_rectangle(cr, nose - 40, carY - 14, 12, 14);
    SetColor(cr, dark);
    cairo_fill(cr);
    // The smoke starts above the chimney's middle, nose - 34, and trails back and up. Puffs grow
    // from 7 to 13 while opacity falls from 0.35 to 0.14; beyond five puffs it would turn
    // negative.
    for (int i = 0; i < 4; ++i) {
        Circle(cr, nose - 34 - i * 26, carY - 24 - i * 5, 7 + i * 2);
        SetColor(cr, Hex(0xffffff, 0.35 - i * 0.07));
        cairo_fill(cr);
    }
    // The headlight's beam opens from a point near the nose's tip to 74 high at the right edge,
    // where it has faded out.
    cairo_move_to(cr, nose + 26, carY + carH - 12);
    cairo_line_to(cr, S, carY + carH - 50);
    cairo_line_to(cr, S, carY + carH + 24);
    cairo_close_path(cr);
    FillLinear(cr, nose + 26, 0, S, 0, {{0, WithAlpha(star, 0.7)}, {1, WithAlpha(star, 0)}});

    JacketTitleLook look;
    look.cy = 245;
    // Zero opacity leaves no shade behind the title, so the stars stay visible around it.
    look.shade = Hex(0x000000, 0);
    look.outline = WithAlpha(Mix(top, Hex(0x000000), 0.5), 0.95);
    look.fill = Mix(star, Hex(0xffffff), 0.55);
    look.skew = 0.12;
    DrawJacketTitle(cr, text, look);
}

}  // namespace rhythm_art
