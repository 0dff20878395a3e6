// The goods: small price and wallet icons and the shop's large goods pictures.
#include <cmath>

#include "tools/art/ui_draw.h"
#include "tools/art/ui_glyphs.h"
#include "tools/art/ui_sprites.h"

namespace rhythm_art::ui_sprites {

using namespace ui_draw;
using ui_glyphs::ShoeKind;

namespace {

// A large goods picture: the shoe on a soft light with rays and sparkles.
void DrawGoodsPicture(cairo_t* cr, double size, ShoeKind kind) {
    const Rgba light = kind == ShoeKind::Gold ? Hex(0xffd54a) : Hex(0x5ec8ff);
    const double c = size / 2;
    cairo_save(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c - 4, a - 0.12, a + 0.12);
        cairo_close_path(cr);
    }
    FillRadial(cr, c, c, size * 0.1, c - 4, {{0, WithAlpha(light, 0.55)}, {1, WithAlpha(light, 0)}});
    cairo_restore(cr);
    Glow(cr, c, c, c * 0.8, WithAlpha(light, 0.7));
    ui_glyphs::Shoe(cr, c, c + size * 0.02, size * 0.72, kind);
    ui_glyphs::Sparkle(cr, size * 0.78, size * 0.24, size * 0.14, Hex(0xffffff));
    ui_glyphs::Sparkle(cr, size * 0.22, size * 0.3, size * 0.09, Hex(0xffffff, 0.9));
    ui_glyphs::Sparkle(cr, size * 0.7, size * 0.8, size * 0.07, Hex(0xffffff, 0.85));
}

}  // namespace

std::vector<SpriteRecipe> MoneyIconSprites() {
    // Shown from price labels up to the reward popup's large icon.
    const double s = 96;
    return {
        Sprite("money_icon_goldshoes", 96, 96, [s](cairo_t* cr) { ui_glyphs::Shoe(cr, s / 2, s / 2, s - 8, ShoeKind::Gold); }),
        Sprite("money_icon_shoes", 96, 96, [s](cairo_t* cr) { ui_glyphs::Shoe(cr, s / 2, s / 2, s - 8, ShoeKind::Blue); }),
        Sprite("money_icon_RBshoes", 96, 96,
               [s](cairo_t* cr) { ui_glyphs::Shoe(cr, s / 2, s / 2, s - 8, ShoeKind::Rainbow); }),
        Sprite("money_icon_pp", 96, 96, [s](cairo_t* cr) { ui_glyphs::PpCoin(cr, s / 2, s / 2, s - 8); }),
    };
}

std::vector<SpriteRecipe> ShopPopupSprites() {
    return {
        Sprite("sprite_goldshoes", 256, 256, [](cairo_t* cr) { DrawGoodsPicture(cr, 256, ShoeKind::Gold); }),
        Sprite("sprite_shoes", 256, 256, [](cairo_t* cr) { DrawGoodsPicture(cr, 256, ShoeKind::Blue); }),
    };
}

}  // namespace rhythm_art::ui_sprites
