// The jacket designs: each draws a whole 512 × 512 jacket (background, motif and the song's texts)
// from a recipe's colours and seed.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/art/art_recipe.h"
#include "tools/art/jacket_recipe.h"

namespace rhythm_art {

inline constexpr int kJacketSize = 512;

struct JacketDesign {
    std::string name;
    int colorCount = 0;  // how many colours a recipe of this design gives
    void (*draw)(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text) = nullptr;
};

// Every design, by name.
const std::vector<JacketDesign>& JacketDesigns();
const JacketDesign* FindJacketDesign(const std::string& name);

// The designs, in the files that hold them.
void DrawDawnJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text);
void DrawKitesJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text);
void DrawHarborJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text);
void DrawStarfallJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text);
void DrawNeonJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text);
void DrawClockworkJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text);
void DrawThunderJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text);
void DrawCircuitJacket(cairo_t* cr, const JacketRecipe& recipe, const JacketText& text);

// The song's texts on a jacket: the English title large, the Korean title and the artist smaller,
// centred in a band whose vertical centre is `cy`, on a soft shade so they read on any background.
struct JacketTitleLook {
    double cy = 430;
    ui_draw::Rgba fill = ui_draw::Hex(0xffffff);
    ui_draw::Rgba outline = ui_draw::Hex(0x000000, 0.55);
    ui_draw::Rgba shade = ui_draw::Hex(0x000000, 0.35);  // alpha 0: no shade band
    double skew = 0;
};
void DrawJacketTitle(cairo_t* cr, const JacketText& text, const JacketTitleLook& look);

}  // namespace rhythm_art
