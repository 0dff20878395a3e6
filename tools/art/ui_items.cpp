// The icons the tables name: quests (round badges), shop entries (lit square plates) and
// attendance rewards (paper tiles of the attendance board).
#include "tools/art/ui_draw.h"
#include "tools/art/ui_glyphs.h"
#include "tools/art/ui_sprites.h"

namespace rhythm_art::ui_sprites {

using namespace ui_draw;
using ui_glyphs::ShoeKind;

namespace {

// Both are compile-time constants at namespace scope, so the drawing lambdas can use them without
// capturing them.
constexpr double kItem = 128, kC = kItem / 2;

// Leaves the icon's glyph to the caller, who draws it on top. The outer edge lies at 58 + 1.5 =
// 59.5 from the centre, which keeps the sprite's border clear, and the white ring leaves a disc 97
// across inside it.
void QuestBadge(cairo_t* cr, const Rgba& color) {
    // The shadow sits 2 lower and must come first, since the badge covers nearly all of it.
    Circle(cr, kC, kC + 2, 58);
    SetColor(cr, Hex(0x000000, 0.3));
    cairo_fill(cr);
    Circle(cr, kC, kC, 58);
    FillLinear(cr, 0, 6, 0, 122, {{0, Mix(color, Hex(0xffffff), 0.35)}, {1, Mix(color, Hex(0x000000), 0.3)}}, true);
    SetColor(cr, Mix(color, Hex(0x000000), 0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Circle(cr, kC, kC, 50);
    SetColor(cr, Hex(0xffffff, 0.75));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void ShopPlate(cairo_t* cr, const Rgba& color) {
    RoundedRect(cr, 3, 3, kItem - 6, kItem - 6, 22);
    // The light's centre is 10 above the plate's, so the lower corners come out darkest. The plain
    // colour is reached at 6 + 0.6 × 84 = 56.4 from that centre, and beyond it the plate darkens.
    FillRadial(cr, kC, kC - 10, 6, 90, {{0, Mix(color, Hex(0xffffff), 0.55)}, {0.6, color}, {1, Mix(color, Hex(0x000000), 0.45)}},
               true);
    SetColor(cr, Mix(color, Hex(0x000000), 0.65));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The colour goes only into the border; the paper is the same for each reward. The 5 wide line on
// an inset of 4 reaches out to 1.5, so the outermost pixels stay clear.
void CheckTile(cairo_t* cr, const Rgba& color) {
    RoundedRect(cr, 4, 4, kItem - 8, kItem - 8, 18);
    FillLinear(cr, 0, 4, 0, kItem - 4, {{0, Hex(0xfffdf7)}, {1, Hex(0xefe6d6)}}, true);
    SetColor(cr, color);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// Fixes the canvas at 128 × 128, the size the backgrounds and glyph positions here are worked out
// for. The casts lose nothing because kItem is a whole number.
SpriteRecipe Item(std::string name, std::function<void(cairo_t*)> draw) {
    return Sprite(std::move(name), static_cast<int>(kItem), static_cast<int>(kItem), std::move(draw));
}

}  // namespace

// Builds recipes only; nothing is painted until a recipe's draw callback is run. Each callback
// paints the badge first, as it would cover a glyph drawn before it.
std::vector<SpriteRecipe> QuestIconSprites() {
    return {
        Item("icon_quest_play",
             [](cairo_t* cr) {
                 QuestBadge(cr, Hex(0x2f8cf0));
                 ui_glyphs::PlayTriangle(cr, kC, kC, 66, Hex(0x2f8cf0));
             }),
        Item("icon_quest_grade",
             [](cairo_t* cr) {
                 QuestBadge(cr, Hex(0xa855f7));
                 ui_glyphs::Medal(cr, kC, kC, 70, Hex(0xf5b400));
             }),
        Item("icon_quest_clear",
             [](cairo_t* cr) {
                 QuestBadge(cr, Hex(0x22c55e));
                 ui_glyphs::Flag(cr, kC + 2, kC, 68, Hex(0xf0468c));
             }),
        Item("icon_quest_unlock",
             [](cairo_t* cr) {
                 QuestBadge(cr, Hex(0x14b8a6));
                 // Passing true lifts the shackle, so the glyph reaches higher in its box, from 15
                 // up to about 5 of 100 units; its centre is set 4 lower here.
                 ui_glyphs::Padlock(cr, kC, kC + 4, 66, Hex(0xf5b400), true);
             }),
        Item("icon_quest_shoes",
             [](cairo_t* cr) {
                 QuestBadge(cr, Hex(0x3b82f6));
                 ui_glyphs::Shoe(cr, kC, kC, 74, ShoeKind::Blue);
             }),
        Item("icon_quest_ads",
             [](cairo_t* cr) {
                 QuestBadge(cr, Hex(0xf97316));
                 ui_glyphs::Screen(cr, kC, kC, 70, Hex(0xf97316));
             }),
        Item("icon_quest_attend",
             [](cairo_t* cr) {
                 QuestBadge(cr, Hex(0xef4444));
                 ui_glyphs::Calendar(cr, kC, kC, 68, Hex(0xef4444));
             }),
        Item("icon_quest_level",
             [](cairo_t* cr) {
                 QuestBadge(cr, Hex(0xeab308));
                 // The arrow is small and raised, yet its outlined foot still ends near y = 86.6.
                 // The letters centred on y = 94 are drawn after it so that they stay whole where
                 // the two meet.
                 ui_glyphs::UpArrow(cr, kC, kC - 2, 56, Hex(0x22c55e));
                 TextStyle t;
                 t.size = 18;
                 t.outline = Hex(0x5a3d00);
                 t.outlineWidth = 2.5;
                 Text(cr, "LV", kC, kC + 30, t);
             }),
    };
}

std::vector<SpriteRecipe> ShopIconSprites() {
    // These are locals, and the callbacks run after this function has returned, so the lambdas
    // must capture them by value.
    const Rgba goldPlate = Hex(0xf2a900), bluePlate = Hex(0x2f8cf0);
    return {
        Item("icon_shop_goldshoes_1",
             [goldPlate](cairo_t* cr) {
                 ShopPlate(cr, goldPlate);
                 ui_glyphs::Shoe(cr, kC, kC, 90, ShoeKind::Gold);
             }),
        Item("icon_shop_goldshoes_2",
             [goldPlate](cairo_t* cr) {
                 ShopPlate(cr, goldPlate);
                 // The smaller shoe lies up and to the left, and the larger one, drawn second,
                 // overlaps it and reads as nearer. Swapping the two calls would reverse the
                 // depth.
                 ui_glyphs::Shoe(cr, kC - 14, kC - 14, 66, ShoeKind::Gold);
                 ui_glyphs::Shoe(cr, kC + 12, kC + 14, 74, ShoeKind::Gold);
                 ui_glyphs::Sparkle(cr, kItem - 26, 26, 22, Hex(0xffffff));
             }),
        Item("icon_shop_goldshoes_3",
             [goldPlate](cairo_t* cr) {
                 ShopPlate(cr, goldPlate);
                 ui_glyphs::Chest(cr, kC, kC + 6, 92);
                 // Drawn after the chest so that it lies on the gold: its sole ends near y = 54,
                 // above the chest front, which starts near 64.5.
                 ui_glyphs::Shoe(cr, kC - 4, kC - 26, 48, ShoeKind::Gold);
             }),
        Item("icon_shop_shoes_1",
             [bluePlate](cairo_t* cr) {
                 ShopPlate(cr, bluePlate);
                 ui_glyphs::Shoe(cr, kC, kC, 90, ShoeKind::Blue);
             }),
        Item("icon_shop_shoes_2",
             [bluePlate](cairo_t* cr) {
                 ShopPlate(cr, bluePlate);
                 ui_glyphs::Shoe(cr, kC - 14, kC - 14, 66, ShoeKind::Blue);
                 ui_glyphs::Shoe(cr, kC + 12, kC + 14, 74, ShoeKind::Blue);
                 ui_glyphs::Sparkle(cr, kItem - 26, 26, 22, Hex(0xffffff));
             }),
        Item("icon_shop_rbshoes",
             [](cairo_t* cr) {
                 ShopPlate(cr, Hex(0x8b5cf6));
                 ui_glyphs::Shoe(cr, kC, kC, 90, ShoeKind::Rainbow);
                 ui_glyphs::Sparkle(cr, 28, 30, 20, Hex(0xffffff));
             }),
        Item("icon_shop_pp",
             [](cairo_t* cr) {
                 ShopPlate(cr, Hex(0x6d28d9));
                 ui_glyphs::PpCoin(cr, kC, kC, 84);
             }),
        Item("icon_shop_song",
             [](cairo_t* cr) {
                 ShopPlate(cr, Hex(0xf0468c));
                 ui_glyphs::Disc(cr, kC - 6, kC + 6, 84, Hex(0xf0468c));
                 // The notes cover the disc's upper right part, so they have to follow it. White
                 // keeps them apart from the plate and the dark disc, and their rim is a dark
                 // shade of the same colour.
                 ui_glyphs::Notes(cr, kC + 28, kC - 28, 42, Hex(0xffffff));
             }),
        Item("icon_shop_package",
             [](cairo_t* cr) {
                 ShopPlate(cr, Hex(0x14b8a6));
                 ui_glyphs::GiftBox(cr, kC, kC + 4, 88, Hex(0xf0468c), Hex(0xffd54a));
             }),
    };
}

std::vector<SpriteRecipe> CheckIconSprites() {
    return {
        Item("icon_check_goldshoes",
             [](cairo_t* cr) {
                 CheckTile(cr, Hex(0xf2a900));
                 ui_glyphs::Shoe(cr, kC, kC, 92, ShoeKind::Gold);
             }),
        Item("icon_check_shoes",
             [](cairo_t* cr) {
                 CheckTile(cr, Hex(0x2f8cf0));
                 ui_glyphs::Shoe(cr, kC, kC, 92, ShoeKind::Blue);
             }),
        Item("icon_check_rbshoes",
             [](cairo_t* cr) {
                 CheckTile(cr, Hex(0x8b5cf6));
                 ui_glyphs::Shoe(cr, kC, kC, 92, ShoeKind::Rainbow);
             }),
        Item("icon_check_pp",
             [](cairo_t* cr) {
                 CheckTile(cr, Hex(0x6d28d9));
                 // Smaller than the shoes' 92 because the coin fills its box in both directions:
                 // at 80 it is 73.6 tall, while a shoe at 92 is only about 59 tall.
                 ui_glyphs::PpCoin(cr, kC, kC, 80);
             }),
        Item("icon_check_song",
             [](cairo_t* cr) {
                 CheckTile(cr, Hex(0xf0468c));
                 ui_glyphs::Disc(cr, kC, kC, 86, Hex(0xf0468c));
             }),
    };
}

}  // namespace rhythm_art::ui_sprites
