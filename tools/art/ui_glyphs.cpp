/*
 * Draws each pictogram with cairo as a stack of filled and stroked shapes, painted back to front
 * so that later shapes hide the ends and seams of earlier ones. Most glyphs first open a Box,
 * which maps fixed design units onto the asked square and undoes its changes to the cairo state
 * when the function returns. Sparkle and CheckMark skip the Box and work in the caller's current
 * units, so other glyphs can call them from inside their own box. The cairo context is the only
 * shared state, and its current path is not covered by save and restore, so each shape's path has
 * to be used up before the next begins.
 */
#include "tools/art/ui_glyphs.h"

#include <cmath>

namespace rhythm_art::ui_glyphs {

using namespace ui_draw;

namespace {

// Every glyph is drawn in a box of 100 × 100 units placed over the asked square.
class Box {
public:
    // Moves the origin to the square's top left corner, then scales, so the offset is in the
    // caller's units. With cx = cy = 48 and size = 88 the origin lands on 4 and unit 50 on 4 + 50
    // × 0.88 = 48. A size of 0 gives a matrix cairo rejects, which puts the context into an error
    // state.
    Box(cairo_t* cr, double cx, double cy, double size) : cr_(cr) {
        cairo_save(cr);
        cairo_translate(cr, cx - size / 2, cy - size / 2);
        cairo_scale(cr, size / 100, size / 100);
        // cairo_save does not set the path aside, so a leftover from the caller would join the
        // first shape.
        cairo_new_path(cr);
    }
    // Brings back the transform, colour, line settings, fill rule and clip together, which is why
    // the glyphs leave those changed.
    ~Box() { cairo_restore(cr_); }
    // A copy would restore a second time for a single save and so undo the caller's own state.
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

private:
    // Borrowed, not owned; the context must outlive the box.
    cairo_t* cr_;
};

// Shades keep the colour's own alpha, so a faint glyph stays faint all over.
Rgba Dark(const Rgba& c, double t = 0.55) { return WithAlpha(Mix(c, Hex(0x000000), t), c.a); }
Rgba Light(const Rgba& c, double t = 0.45) { return WithAlpha(Mix(c, Hex(0xffffff), t), c.a); }

// Strokes and uses up the current path. The line is centred on it, so half the width falls outside
// the shape, and the width is in box units: 4 at size 88 gives 3.52.
void Outline(cairo_t* cr, const Rgba& color, double width) {
    SetColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Only adds the contour, leaving fill and stroke to the caller. It climbs the heel, crosses the
// collar, rises to the tongue and runs down to the toe. The flat bottom at y = 74 ends up under
// the sole, which starts at 70.
void ShoeUpper(cairo_t* cr) {
    cairo_move_to(cr, 10, 74);
    cairo_curve_to(cr, 7, 56, 9, 42, 15, 33);
    cairo_line_to(cr, 29, 33);
    cairo_curve_to(cr, 34, 40, 41, 42, 47, 37);
    cairo_line_to(cr, 54, 25);
    cairo_curve_to(cr, 58, 22, 63, 24, 63, 29);
    cairo_curve_to(cr, 67, 44, 79, 49, 90, 55);
    cairo_curve_to(cr, 98, 59, 100, 68, 96, 74);
    cairo_close_path(cr);
}

}  // namespace

void Shoe(cairo_t* cr, double cx, double cy, double size, ShoeKind kind) {
    Box box(cr, cx, cy, size);
    Rgba top, bottom, line, sole;
    switch (kind) {
        case ShoeKind::Gold: top = Hex(0xfff0a0); bottom = Hex(0xe09a00); line = Hex(0x6b4000); sole = Hex(0xfff6dc); break;
        case ShoeKind::Blue: top = Hex(0x8fdcff); bottom = Hex(0x1f6fe0); line = Hex(0x0b2e66); sole = Hex(0xffffff); break;
        case ShoeKind::Rainbow: top = Hex(0xffffff); bottom = Hex(0xffffff); line = Hex(0x3a2466); sole = Hex(0xffffff); break;
    }
    ShoeUpper(cr);
    if (kind == ShoeKind::Rainbow) {
        // The colours run from heel to toe: the axis is horizontal from x = 8 to 98, so stops 0.2
        // apart lie 18 units from each other.
        FillLinear(cr, 8, 0, 98, 0,
                   {{0, Hex(0xff4d6d)}, {0.2, Hex(0xffa23a)}, {0.4, Hex(0xffe04a)}, {0.6, Hex(0x4ade80)},
                    {0.8, Hex(0x38bdf8)}, {1, Hex(0xa78bfa)}},
                   true);
    } else {
        FillLinear(cr, 0, 24, 0, 76, {{0, top}, {1, bottom}}, true);
    }
    Outline(cr, line, 4);
    // Heel patch and toe cap, for detail at large sizes.
    cairo_move_to(cr, 10.5, 70);
    cairo_curve_to(cr, 8, 54, 10, 42, 15.5, 34);
    cairo_line_to(cr, 22, 34);
    cairo_curve_to(cr, 18, 46, 18, 60, 22, 70);
    cairo_close_path(cr);
    // A see-through tint of the outline colour lets the gradient below show, so one patch works
    // for each kind of shoe.
    SetColor(cr, WithAlpha(line, 0.3));
    cairo_fill(cr);
    cairo_move_to(cr, 80, 51);
    cairo_curve_to(cr, 76, 58, 77, 66, 82, 71);
    SetColor(cr, WithAlpha(line, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Gloss along the upper edge.
    cairo_move_to(cr, 17, 38);
    cairo_line_to(cr, 28, 38);
    cairo_move_to(cr, 66, 45);
    cairo_curve_to(cr, 74, 51, 82, 54, 90, 58);
    SetColor(cr, Hex(0xffffff, 0.6));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Laces.
    for (int i = 0; i < 3; ++i) {
        // Each lace sits 7 right and 6 down from the last, following the slope of the front. The
        // first goes from (51, 37) to (61, 30), the third from (65, 49) to (75, 42).
        const double x = 57 + i * 7, y = 33 + i * 6;
        cairo_move_to(cr, x - 6, y + 4);
        cairo_line_to(cr, x + 4, y - 3);
    }
    SetColor(cr, kind == ShoeKind::Gold ? Hex(0xffffff) : line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A star on the side.
    Star(cr, 36, 57, 9, 4, 5);
    SetColor(cr, kind == ShoeKind::Blue ? Hex(0xffffff) : (kind == ShoeKind::Gold ? Hex(0xfffbe6) : Hex(0xffffff)));
    cairo_fill_preserve(cr);
    Outline(cr, line, 1.5);
    // The sole.
    RoundedRect(cr, 6, 70, 93, 14, 6);
    SetColor(cr, sole);
    cairo_fill_preserve(cr);
    Outline(cr, line, 4);
    cairo_move_to(cr, 12, 77);
    cairo_line_to(cr, 92, 77);
    SetColor(cr, WithAlpha(line, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PpCoin(cairo_t* cr, double cx, double cy, double size) {
    Box box(cr, cx, cy, size);
    Circle(cr, 50, 50, 44);
    FillLinear(cr, 0, 6, 0, 94, {{0, Hex(0xd6b3ff)}, {1, Hex(0x6a2bd9)}}, true);
    Outline(cr, Hex(0x2e0f66), 4);
    Circle(cr, 50, 50, 34);
    Outline(cr, Hex(0xffffff, 0.55), 3);
    TextStyle t;
    t.size = 36;
    t.maxWidth = 52;
    t.fill = Hex(0xffffff);
    t.outline = Hex(0x2e0f66);
    t.outlineWidth = 2.5;
    Text(cr, "PP", 50, 51, t);
}

void Padlock(cairo_t* cr, double cx, double cy, double size, const Rgba& color, bool open) {
    Box box(cr, cx, cy, size);
    // This inner save covers only the lift. Points already added to a path keep their place after
    // the restore, so the shackle stays 10 units up while the body below is drawn unshifted.
    cairo_save(cr);
    if (open) {
        cairo_translate(cr, 0, -10);
    }
    // With y pointing down, the arc runs from the left side over the top. Closed, it ends at (72,
    // 44) and gets a right leg; open, it stops 27 degrees short, near (69.6, 34) before the lift,
    // and its end hangs free.
    cairo_arc(cr, 50, 44, 22, M_PI, open ? 1.85 * M_PI : 2 * M_PI);
    if (!open) cairo_line_to(cr, 72, 50);
    // Starts a separate piece for the left leg. When lifted it ends at y = 40, and the round cap
    // of the 14 wide stroke takes it to 47, just behind the body's top at 46.
    cairo_move_to(cr, 28, 50);
    cairo_line_to(cr, 28, 44);
    cairo_restore(cr);
    SetColor(cr, Hex(0x2a2f3a));
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept so that the 8 wide light stroke can run over the 14 wide dark one, leaving
    // a rim of 3 units on each side.
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xc9d1de));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    RoundedRect(cr, 18, 46, 64, 46, 10);
    FillLinear(cr, 0, 46, 0, 92, {{0, Light(color, 0.3)}, {1, Dark(color, 0.25)}}, true);
    Outline(cr, Dark(color, 0.7), 4);
    Circle(cr, 50, 64, 6);
    // Circle and slot overlap between y = 66 and 70 and are filled together as one keyhole.
    Polygon(cr, {47.0, 66.0, 53.0, 66.0, 55.0, 80.0, 45.0, 80.0});
    SetColor(cr, Dark(color, 0.75));
    cairo_fill(cr);
}

void Notes(cairo_t* cr, double cx, double cy, double size, const Rgba& color) {
    Box box(cr, cx, cy, size);
    // Adds a tilted ellipse by scaling a unit circle to 13 × 9.5. The transform is restored before
    // anything is stroked, or the outline would be squashed along with it.
    auto head = [&](double x, double y) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 13, 9.5);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
    };
    head(28, 76);
    head(72, 68);
    Polygon(cr, {36.0, 74.0, 36.0, 22.0, 42.0, 22.0, 42.0, 74.0});
    Polygon(cr, {80.0, 66.0, 80.0, 14.0, 86.0, 14.0, 86.0, 66.0});
    Polygon(cr, {36.0, 22.0, 86.0, 12.0, 86.0, 26.0, 36.0, 36.0});
    // Heads, stems and beam form one path that is needed twice, and cairo_stroke clears it.
    // Stroking first and filling after hides the lines where the parts cross, leaving only a 4
    // unit rim around the whole silhouette. The copy is in user units, so it must be appended
    // under the same transform, and it has to be destroyed here.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Dark(color, 0.7));
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    // Under the even-odd rule the overlaps would become holes. With winding they stay solid as
    // long as the parts turn the same way, so a new polygon should list its points clockwise like
    // these.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColor(cr, color);
    cairo_fill(cr);
}

void Disc(cairo_t* cr, double cx, double cy, double size, const Rgba& color) {
    Box box(cr, cx, cy, size);
    Circle(cr, 50, 50, 45);
    FillRadial(cr, 50, 50, 10, 45, {{0, Hex(0x3a3f4f)}, {1, Hex(0x12141c)}}, true);
    Outline(cr, Hex(0x000000, 0.8), 3);
    // Grooves at radii 22, 28, 34 and 40, between the label at 17 and the rim at 45.
    for (int r = 22; r <= 40; r += 6) {
        Circle(cr, 50, 50, r);
        Outline(cr, Hex(0xffffff, 0.12), 1.2);
    }
    cairo_move_to(cr, 50, 50);
    // cairo joins the centre to the start of the arc, giving a wedge of light from the upper left
    // to almost straight up. Its tip is then covered by the label.
    cairo_arc(cr, 50, 50, 42, -2.4, -1.6);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xffffff, 0.18));
    cairo_fill(cr);
    Circle(cr, 50, 50, 17);
    FillLinear(cr, 0, 33, 0, 67, {{0, Light(color, 0.3)}, {1, color}});
    Circle(cr, 50, 50, 4);
    SetColor(cr, Hex(0x12141c));
    cairo_fill(cr);
}

void DownArrowCloud(cairo_t* cr, double cx, double cy, double size, const Rgba& color) {
    Box box(cr, cx, cy, size);
    Circle(cr, 34, 50, 18);
    Circle(cr, 54, 40, 24);
    Circle(cr, 74, 54, 16);
    RoundedRect(cr, 16, 50, 74, 22, 11);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // As in Notes, the joined silhouette is stroked before it is filled, so the seams between the
    // three puffs and the base disappear.
    cairo_path_t* cloud = cairo_copy_path(cr);
    SetColor(cr, Dark(color, 0.6));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_append_path(cr, cloud);
    cairo_path_destroy(cloud);
    FillLinear(cr, 0, 16, 0, 72, {{0, Hex(0xffffff)}, {1, Light(color, 0.6)}});
    // Painted over the cloud, with its tip at y = 88 reaching below the cloud's base at 72.
    Polygon(cr, {45.0, 40.0, 59.0, 40.0, 59.0, 62.0, 70.0, 62.0, 52.0, 88.0, 34.0, 62.0, 45.0, 62.0});
    SetColor(cr, color);
    cairo_fill_preserve(cr);
    Outline(cr, Dark(color, 0.6), 3);
}

void Calendar(cairo_t* cr, double cx, double cy, double size, const Rgba& color) {
    Box box(cr, cx, cy, size);
    RoundedRect(cr, 12, 18, 76, 72, 10);
    SetColor(cr, Hex(0xffffff));
    cairo_fill_preserve(cr);
    Outline(cr, Dark(color, 0.6), 4);
    cairo_save(cr);
    RoundedRect(cr, 12, 18, 76, 72, 10);
    // Clipping to the sheet gives the square header band the sheet's rounded top corners. A clip
    // can only shrink, so the save and restore around it are what let the later parts draw
    // outside.
    cairo_clip(cr);
    cairo_rectangle(cr, 12, 18, 76, 20);
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            // Columns start at x = 20, 36, 52 and 68, rows at y = 46, 60 and 74, so the last cell
            // ends at (79, 83), inside the sheet.
            RoundedRect(cr, 20 + c * 16, 46 + r * 14, 11, 9, 2);
            SetColor(cr, r == 1 && c == 2 ? color : Hex(0xc9ced8));
            cairo_fill(cr);
        }
    for (int i = 0; i < 2; ++i) {
        RoundedRect(cr, 30 + i * 34, 10, 7, 18, 3.5);
        SetColor(cr, Dark(color, 0.6));
        cairo_fill(cr);
    }
    CheckMark(cr, 72, 74, 30, Hex(0x22c55e), 7);
}

void Screen(cairo_t* cr, double cx, double cy, double size, const Rgba& color) {
    Box box(cr, cx, cy, size);
    RoundedRect(cr, 8, 20, 84, 58, 10);
    SetColor(cr, Dark(color, 0.65));
    cairo_fill(cr);
    // Inset by 7 units on each side, which leaves an even frame.
    RoundedRect(cr, 15, 27, 70, 44, 6);
    FillLinear(cr, 0, 27, 0, 71, {{0, Light(color, 0.35)}, {1, color}});
    Polygon(cr, {43.0, 37.0, 43.0, 61.0, 63.0, 49.0});
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
    Polygon(cr, {38.0, 78.0, 62.0, 78.0, 68.0, 90.0, 32.0, 90.0});
    SetColor(cr, Dark(color, 0.65));
    cairo_fill(cr);
}

void Medal(cairo_t* cr, double cx, double cy, double size, const Rgba& color) {
    Box box(cr, cx, cy, size);
    Polygon(cr, {30.0, 6.0, 46.0, 6.0, 58.0, 44.0, 42.0, 44.0});
    SetColor(cr, Hex(0xe0455f));
    cairo_fill(cr);
    // Mirrors the first strip about x = 50 and crosses over it. Both end at y = 44, behind the
    // disc, whose top is at 32.
    Polygon(cr, {70.0, 6.0, 54.0, 6.0, 42.0, 44.0, 58.0, 44.0});
    SetColor(cr, Hex(0x3b82f6));
    cairo_fill(cr);
    Circle(cr, 50, 62, 30);
    FillLinear(cr, 0, 32, 0, 92, {{0, Light(color, 0.5)}, {1, Dark(color, 0.15)}}, true);
    Outline(cr, Dark(color, 0.65), 4);
    Star(cr, 50, 63, 18, 8, 5);
    SetColor(cr, Hex(0xffffff, 0.9));
    cairo_fill(cr);
}

void Flag(cairo_t* cr, double cx, double cy, double size, const Rgba& color) {
    Box box(cr, cx, cy, size);
    RoundedRect(cr, 20, 8, 7, 86, 3);
    SetColor(cr, Hex(0x4b5563));
    cairo_fill(cr);
    cairo_move_to(cr, 27, 12);
    cairo_curve_to(cr, 45, 4, 60, 22, 86, 14);
    cairo_line_to(cr, 86, 56);
    // Repeats the top edge backwards, 42 units lower at each point, so the cloth keeps its height
    // along the wave. Moving one edge means moving the other.
    cairo_curve_to(cr, 60, 64, 45, 46, 27, 54);
    cairo_close_path(cr);
    FillLinear(cr, 27, 0, 86, 0, {{0, color}, {1, Light(color, 0.3)}}, true);
    Outline(cr, Dark(color, 0.6), 3);
    CheckMark(cr, 57, 34, 30, Hex(0xffffff), 7);
}

void UpArrow(cairo_t* cr, double cx, double cy, double size, const Rgba& color) {
    Box box(cr, cx, cy, size);
    Polygon(cr, {50.0, 6.0, 90.0, 48.0, 66.0, 48.0, 66.0, 92.0, 34.0, 92.0, 34.0, 48.0, 10.0, 48.0});
    FillLinear(cr, 0, 6, 0, 92, {{0, Light(color, 0.45)}, {1, Dark(color, 0.1)}}, true);
    Outline(cr, Dark(color, 0.65), 4);
}

void PlayTriangle(cairo_t* cr, double cx, double cy, double size, const Rgba& color) {
    Box box(cr, cx, cy, size);
    Circle(cr, 50, 50, 44);
    SetColor(cr, Hex(0xffffff));
    cairo_fill_preserve(cr);
    Outline(cr, Dark(color, 0.5), 4);
    Polygon(cr, {38.0, 28.0, 38.0, 72.0, 74.0, 50.0});
    SetColor(cr, color);
    cairo_fill_preserve(cr);
    // An outline in the fill colour rounds the corners through its round joins and grows the
    // triangle by 3 units.
    Outline(cr, color, 6);
}

void GiftBox(cairo_t* cr, double cx, double cy, double size, const Rgba& box, const Rgba& ribbon) {
    // Named b because the parameter box is the carton's colour.
    Box b(cr, cx, cy, size);
    RoundedRect(cr, 14, 44, 72, 48, 5);
    FillLinear(cr, 0, 44, 0, 92, {{0, box}, {1, Dark(box, 0.25)}}, true);
    Outline(cr, Dark(box, 0.65), 3.5);
    RoundedRect(cr, 8, 32, 84, 16, 4);
    SetColor(cr, Light(box, 0.2));
    cairo_fill_preserve(cr);
    Outline(cr, Dark(box, 0.65), 3.5);
    cairo_rectangle(cr, 43, 32, 14, 60);
    SetColor(cr, ribbon);
    cairo_fill(cr);
    // Runs for -1 and 1 only, mirroring one loop about x = 50: the outer ends fall on x = 36 and
    // 64.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 50, 32);
        cairo_curve_to(cr, 50 + side * 10, 8, 50 + side * 34, 14, 50 + side * 14, 32);
        cairo_close_path(cr);
    }
    SetColor(cr, ribbon);
    cairo_fill_preserve(cr);
    Outline(cr, Dark(ribbon, 0.5), 2.5);
}

void Chest(cairo_t* cr, double cx, double cy, double size) {
    Box box(cr, cx, cy, size);
    const Rgba wood = Hex(0x9a5b2e), band = Hex(0xf2c14e);
    // Gold heaped over the open chest.
    for (int i = 0; i < 7; ++i) {
        // Centres are 9.5 apart with radius 9, so coins overlap. Odd ones sit 5 higher and the
        // middle one 8 more, at y = 40 - 5 - 8 = 27. Outlining after the fill keeps each coin's
        // full edge visible, and the chest front then hides the lowest parts.
        Circle(cr, 22 + i * 9.5, 40 - (i % 2) * 5 - (i == 3 ? 8 : 0), 9);
    }
    FillLinear(cr, 0, 20, 0, 50, {{0, Hex(0xfff2a8)}, {1, Hex(0xe0a100)}}, true);
    Outline(cr, Hex(0x7a4d00), 2.5);
    RoundedRect(cr, 12, 44, 76, 46, 6);
    FillLinear(cr, 0, 44, 0, 90, {{0, wood}, {1, Dark(wood, 0.35)}}, true);
    Outline(cr, Dark(wood, 0.6), 3.5);
    cairo_rectangle(cr, 12, 54, 76, 7);
    cairo_rectangle(cr, 28, 44, 7, 46);
    cairo_rectangle(cr, 65, 44, 7, 46);
    SetColor(cr, band);
    cairo_fill(cr);
    RoundedRect(cr, 43, 56, 14, 16, 3);
    SetColor(cr, Hex(0xffe58a));
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x7a4d00), 2);
    Sparkle(cr, 80, 22, 20, Hex(0xffffff));
}

void Droplet(cairo_t* cr, double cx, double cy, double size, const Rgba& color) {
    Box box(cr, cx, cy, size);
    cairo_move_to(cr, 50, 6);
    cairo_curve_to(cr, 62, 26, 82, 44, 82, 62);
    // Runs clockwise through the bottom at y = 94, from (82, 62), where the first curve ends, to
    // (18, 62), where the next begins.
    cairo_arc(cr, 50, 62, 32, 0, M_PI);
    cairo_curve_to(cr, 18, 44, 38, 26, 50, 6);
    cairo_close_path(cr);
    FillLinear(cr, 0, 6, 0, 94, {{0, Light(color, 0.5)}, {1, color}}, true);
    Outline(cr, Dark(color, 0.6), 4);
    Star(cr, 50, 62, 16, 7, 5);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
}

// Here size is the full span: 20 gives points 10 from the centre and notches at 2.5. There is no
// save, so the caller's colour stays changed.
void Sparkle(cairo_t* cr, double cx, double cy, double size, const Rgba& color) {
    Star(cr, cx, cy, size / 2, size / 8, 4);
    SetColor(cr, color);
    cairo_fill(cr);
}

// The shape scales with size but width does not: it is a line width in current units. A width of 7
// is stroked at 10 in the dark shade first, leaving a rim of 1.5 on each side. Any path the caller
// had pending is dropped.
void CheckMark(cairo_t* cr, double cx, double cy, double size, const Rgba& color, double width) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - size * 0.35, cy);
    cairo_line_to(cr, cx - size * 0.08, cy + size * 0.28);
    cairo_line_to(cr, cx + size * 0.4, cy - size * 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width + 3);
    SetColor(cr, Dark(color, 0.7));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColor(cr, color);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace rhythm_art::ui_glyphs
