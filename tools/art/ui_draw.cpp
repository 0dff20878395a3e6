/*
 * Wraps cairo and FreeType in the helpers the artwork is drawn with. Shape functions add sub-paths
 * to the context, and the gradient fills then consume or keep that path. Text goes through one
 * route: Prepare selects a font and shrinks it to fit, StartX aligns the ink, and Paint strokes
 * the outline and fills the glyphs. The font faces are shared by all calls and load on first use.
 * Random is independent of the drawing and holds nothing but its own state.
 */
#include "tools/art/ui_draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "tools/art/font_files.h"

namespace rhythm_art::ui_draw {

Rgba Hex(std::uint32_t rgb, double alpha) {
    // Each channel is one byte scaled to 0 to 1: 0xff8000 gives 1, about 0.5, and 0. Bits above
    // the lowest 24 are masked away.
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgba Mix(const Rgba& a, const Rgba& b, double t) {
    // Alpha is blended like the colours, and `t` is not clamped: 0 gives `a`, 1 gives `b`, and
    // values outside that range extrapolate.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(Rgba c, double alpha) {
    c.a = alpha;
    return c;
}

void SetColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

namespace {

// Takes over the caller's reference to `pattern` and releases it at the end, so callers can pass a
// freshly created pattern directly.
void FillWith(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<Stop> stops, bool preserve) {
    for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(pattern, s.at, s.color.r, s.color.g, s.color.b, s.color.a);
    cairo_set_source(cr, pattern);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// The two faces, loaded once. They are never released: cairo may keep a face in its own caches
// until the process ends, and a FreeType face freed under it would be used after free. They stay
// reachable through these statics, so leak checkers do not count them.
struct Faces {
    FT_Library library = nullptr;
    cairo_font_face_t* latin = nullptr;
    cairo_font_face_t* hangul = nullptr;
};

cairo_font_face_t* LoadFace(FT_Library library, const char* path) {
    FT_Face face = nullptr;
    // A null result stands for a missing library or a font file that cannot be opened; the callers
    // cope with it.
    if (!library || FT_New_Face(library, path, 0, &face) != 0) return nullptr;
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

const Faces& LoadedFaces() {
    // The static initialiser runs once, on the first text drawn or measured, and every later call
    // reuses its result.
    static const Faces faces = [] {
        Faces f;
        if (FT_Init_FreeType(&f.library) != 0) f.library = nullptr;
        f.latin = LoadFace(f.library, kLatinFontFile);
        f.hangul = LoadFace(f.library, kHangulFontFile);
        // Without a Hangul face the Latin one stands in. If that is missing too, both are null and
        // SelectFont leaves the context's current face in place.
        if (!f.hangul) f.hangul = f.latin;
        return f;
    }();
    return faces;
}

void SelectFont(cairo_t* cr, const TextStyle& style, double size) {
    const Faces& faces = LoadedFaces();
    cairo_font_face_t* face = style.face == Face::Hangul ? faces.hangul : faces.latin;
    if (face) cairo_set_font_face(cr, face);
    // Unhinted outlines scale smoothly when a text is shrunk to fit.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_matrix_t m;
    // Cairo's y axis points down, so the negative term leans glyphs to the right. With size 20 and
    // skew 0.1, a point 10 pixels above the baseline moves 1 pixel right.
    cairo_matrix_init(&m, size, 0, -style.skew * size, size, 0, 0);
    cairo_set_font_matrix(cr, &m);
}

cairo_text_extents_t Extents(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e;
}

// Selects the font at its fitted size and returns the extents there.
cairo_text_extents_t Prepare(cairo_t* cr, const std::string& text, const TextStyle& style) {
    double size = style.size;
    SelectFont(cr, style, size);
    cairo_text_extents_t e = Extents(cr, text);
    // One proportional step is enough because hinting is off and widths scale with the size: 120
    // pixels of ink at size 24 with a limit of 60 gives size 12. The limit covers the ink alone,
    // without the outline. Empty text has no width and keeps its size.
    if (style.maxWidth > 0 && e.width > style.maxWidth && e.width > 0) {
        size *= style.maxWidth / e.width;
        SelectFont(cr, style, size);
        e = Extents(cr, text);
    }
    return e;
}

// Turns the wanted ink position into the pen position cairo needs, which differs by the left
// bearing. For x = 100, a bearing of 2 and a width of 40, Left gives 98, Right 58 and Center 78,
// where the ink spans 80 to 120.
double StartX(const cairo_text_extents_t& e, double x, Align align) {
    switch (align) {
        case Align::Left: return x - e.x_bearing;
        case Align::Right: return x - e.x_bearing - e.width;
        case Align::Center: break;
    }
    return x - e.x_bearing - e.width / 2;
}

void Paint(cairo_t* cr, const TextStyle& style) {
    if (style.outline.a > 0 && style.outlineWidth > 0) {
        SetColor(cr, style.outline);
        // The stroke is centred on the glyph's edge and the fill covers its inner half, so
        // doubling the width leaves `outlineWidth` visible outside.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, style.fill);
    cairo_fill(cr);
}

}  // namespace

void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                bool preserve) {
    FillWith(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops, preserve);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops,
                bool preserve) {
    FillWith(cr, cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1), stops, preserve);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, const Rgba& color) {
    Circle(cr, cx, cy, radius);
    FillRadial(cr, cx, cy, 0, radius,
               {{0, color}, {0.4, WithAlpha(color, color.a * 0.45)}, {1, WithAlpha(color, 0)}});
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, since larger arcs would overlap: a 100 by 20 box
    // with r = 30 gets r = 10 and round ends.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path, cairo_arc would first draw a line from the current point to the
    // start of the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and alternates outer and inner corners: 5 points make 10 corners, 36
        // degrees apart.
        const double a = turn - M_PI / 2 + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, std::initializer_list<double> xy) {
    cairo_new_sub_path(cr);
    // Values are read in x, y pairs; an odd one left at the end is ignored.
    for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2) cairo_line_to(cr, *it, *(it + 1));
    cairo_close_path(cr);
}

double FittedSize(cairo_t* cr, const std::string& text, const TextStyle& style) {
    cairo_save(cr);
    Prepare(cr, text, style);
    cairo_matrix_t m;
    cairo_get_font_matrix(cr, &m);
    cairo_restore(cr);
    // SelectFont puts the size into yy whatever the skew, so the fitted size can be read back from
    // the matrix. It is fetched before the restore, which brings back the caller's font.
    return m.yy;
}

void TextPath(cairo_t* cr, const std::string& text, double x, double cy, const TextStyle& style) {
    const cairo_text_extents_t e = Prepare(cr, text, style);
    // y_bearing runs from the baseline to the top of the ink and is negative above it. With a
    // bearing of -18, a height of 18 and cy = 50, the baseline is at 59 and the ink spans 41 to
    // 59.
    cairo_move_to(cr, StartX(e, x, style.align), cy - e.y_bearing - e.height / 2);
    cairo_text_path(cr, text.c_str());
}

void Text(cairo_t* cr, const std::string& text, double x, double cy, const TextStyle& style) {
    cairo_save(cr);
    // cairo_save does not cover the path, so leftovers from the caller would be painted with the
    // text. A path the caller was still building is lost here.
    cairo_new_path(cr);
    TextPath(cr, text, x, cy, style);
    Paint(cr, style);
    cairo_restore(cr);
}

void TextOnBaseline(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style) {
    cairo_save(cr);
    cairo_new_path(cr);
    const cairo_text_extents_t e = Prepare(cr, text, style);
    // Placed on `y` without looking at the ink's height, so strings with and without descenders
    // line up with each other.
    cairo_move_to(cr, StartX(e, x, style.align), y);
    cairo_text_path(cr, text.c_str());
    Paint(cr, style);
    cairo_restore(cr);
}

std::uint64_t Random::Next() {
    // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits, as many as a double holds exactly, are divided by 2^53. The factor is at least
// 0 and below 1.
double Random::Uniform(double lo, double hi) { return lo + (hi - lo) * ((Next() >> 11) * (1.0 / 9007199254740992.0)); }

int Random::Int(int lo, int hiInclusive) {
    // The range includes both ends: Int(1, 6) adds a remainder of 0 to 5 to 1. `hiInclusive` must
    // not be below `lo`; one less would already divide by zero. Each call uses one draw, so adding
    // or reordering calls changes the values that follow.
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hiInclusive - lo + 1));
}

}  // namespace rhythm_art::ui_draw
