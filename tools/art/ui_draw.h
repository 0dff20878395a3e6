// Small drawing helpers of the menu artwork, the jackets and the common pictures: colours, paths,
// gradients, text through FreeType faces, a seeded random source.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace rhythm_art::ui_draw {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB, opaque unless `alpha` says otherwise.
Rgba Hex(std::uint32_t rgb, double alpha = 1.0);
Rgba Mix(const Rgba& a, const Rgba& b, double t);
Rgba WithAlpha(Rgba c, double alpha);
void SetColor(cairo_t* cr, const Rgba& c);

struct Stop {
    double at;
    Rgba color;
};
// Fills the current path with a linear or radial gradient; the path is kept when `preserve`.
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                bool preserve = false);
void FillRadial(cairo_t* cr, double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops,
                bool preserve = false);
// A soft round glow: `color` at the centre fading to nothing at `radius`.
void Glow(cairo_t* cr, double cx, double cy, double radius, const Rgba& color);

// Paths (new sub-paths; nothing is drawn).
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
void Polygon(cairo_t* cr, std::initializer_list<double> xy);

// Text. Latin is the bold sans face; Hangul is the face that also has Korean letters.
enum class Face { Latin, Hangul };
enum class Align { Left, Center, Right };
struct TextStyle {
    Face face = Face::Latin;
    double size = 24;          // pixels
    double maxWidth = 0;       // > 0: the size shrinks until the ink fits this width
    Align align = Align::Center;
    Rgba fill = Hex(0xffffff);
    Rgba outline = Hex(0, 0);  // alpha 0: no outline
    double outlineWidth = 0;
    double skew = 0;           // a slant: x moves by skew × height above the baseline
};
// Draws `text` so that its ink box is vertically centred on `cy`, horizontally aligned on `x`.
void Text(cairo_t* cr, const std::string& text, double x, double cy, const TextStyle& style);
// Draws `text` on the baseline `y`.
void TextOnBaseline(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style);
// The size `style` ends up with for `text` (after shrinking to maxWidth).
double FittedSize(cairo_t* cr, const std::string& text, const TextStyle& style);
// Leaves the text's outline as the current path (for gradient fills), ink-centred like Text.
void TextPath(cairo_t* cr, const std::string& text, double x, double cy, const TextStyle& style);

// A seeded random source: the same seed gives the same pictures everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    std::uint64_t Next();
    double Uniform(double lo = 0, double hi = 1);
    int Int(int lo, int hiInclusive);

private:
    std::uint64_t state_;
};

}  // namespace rhythm_art::ui_draw
