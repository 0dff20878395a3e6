// The start popup's step balls (red and green, plain and selected) and the waiting spinner.
#include <cmath>

#include "tools/art/ui_draw.h"
#include "tools/art/ui_sprites.h"

namespace rhythm_art::ui_sprites {

using namespace ui_draw;

namespace {

// Builds drawing recipes for round sprites: a shaded ball in two colours, with or without a
// selection ring, and the frames of a ring of dots. The ball routine paints back to front, first
// the glow and ring or the shadow, then the body, its outline and the gloss, so that later layers
// cover earlier ones. The two list functions draw nothing themselves; they pair a name and a size
// with a lambda that carries its colour or frame number by value.
void Stepball(cairo_t* cr, const Rgba& color, bool selected) {
    const double s = 128, c = s / 2, r = 40;
    if (selected) {
        Glow(cr, c, c, c - 2, WithAlpha(Mix(color, Hex(0xffffff), 0.5), 0.9));
        Circle(cr, c, c, r + 9);
        SetColor(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else {
        Circle(cr, c + 3, c + 5, r);
        SetColor(cr, Hex(0x000000, 0.3));
        cairo_fill(cr);
    }
    Circle(cr, c, c, r);
    FillRadial(cr, c - 12, c - 14, 4, r * 1.5,
               {{0, Mix(color, Hex(0xffffff), 0.7)}, {0.45, color}, {1, Mix(color, Hex(0x000000), 0.55)}}, true);
    SetColor(cr, Mix(color, Hex(0x000000), 0.65));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Gloss.
    cairo_save(cr);
    // The scale turns a unit circle into a 24 by 13 ellipse centred at (58, 44). It is undone
    // before the fill so that the gradient's ends, 31 and 57, are canvas units that meet the
    // ellipse's top and bottom.
    cairo_translate(cr, c - 6, c - 20);
    cairo_scale(cr, 24, 13);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    FillLinear(cr, 0, c - 33, 0, c - 7, {{0, Hex(0xffffff, 0.85)}, {1, Hex(0xffffff, 0.05)}});
}

}  // namespace

std::vector<SpriteRecipe> StepballSprites() {
    const Rgba red = Hex(0xf0283c), green = Hex(0x22c55e);
    return {
        Sprite("stepball_red", 128, 128, [red](cairo_t* cr) { Stepball(cr, red, false); }),
        Sprite("stepball_red_select", 128, 128, [red](cairo_t* cr) { Stepball(cr, red, true); }),
        Sprite("stepball_green", 128, 128, [green](cairo_t* cr) { Stepball(cr, green, false); }),
        Sprite("stepball_green_select", 128, 128, [green](cairo_t* cr) { Stepball(cr, green, true); }),
    };
}

// Four frames of a ring of eight dots; the bright head moves two dots a frame with a fading trail.
std::vector<SpriteRecipe> SpinnerSprites() {
    std::vector<SpriteRecipe> out;
    for (int frame = 0; frame < 4; ++frame) {
        out.push_back(Sprite("00" + std::to_string(frame + 1), 64, 64, [frame](cairo_t* cr) {
            for (int i = 0; i < 8; ++i) {
                // The remainder of a negative number is negative in C++, hence the added 8: frame
                // 0, dot 7 gives -7, then 1, one step behind the head.
                const int behind = ((frame * 2 - i) % 8 + 8) % 8;  // 0 = the head
                const double a = -M_PI / 2 + i * M_PI / 4;
                const double alpha = behind < 4 ? 1.0 - behind * 0.22 : 0.2;
                Circle(cr, 32 + 22 * std::cos(a), 32 + 22 * std::sin(a), behind == 0 ? 6.5 : 5.5);
                SetColor(cr, Hex(0x0b1226, alpha * 0.6));
                cairo_set_line_width(cr, 2);
                cairo_stroke_preserve(cr);
                SetColor(cr, WithAlpha(Hex(0xffffff), alpha));
                cairo_fill(cr);
            }
        }));
    }
    return out;
}

}  // namespace rhythm_art::ui_sprites
