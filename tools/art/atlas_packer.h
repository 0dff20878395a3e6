// Atlases and pictures as files: every sprite of an atlas recipe is drawn on its own canvas and
// placed on shelves of one picture (2 px apart, each sprite's edge pixels repeated into the gap so
// that filtering at a rect's border never reaches a neighbour), written as PNG beside the engine's
// atlas JSON. The same recipe always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/art_recipe.h"

namespace rhythm_art {

inline constexpr int kAtlasPadding = 2;
inline constexpr int kAtlasMaxSide = 4096;

struct PackedSprite {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // pixels, y from the top of the PNG
    float pivotX = 0.5f, pivotY = 0.5f;
};

struct PackedAtlas {
    int width = 0, height = 0;
    std::vector<PackedSprite> sprites;  // in the recipe's order
    std::vector<std::uint8_t> png;
    std::string json;  // {"image": "<atlas>.png", "sprites": {...}}
};

// False, with `error` naming the atlas and the sprite, for a sprite without size or drawing, a name
// used twice, or sprites that do not fit a kAtlasMaxSide square.
bool PackAtlas(const AtlasRecipe& recipe, PackedAtlas& out, std::string& error);

// A picture recipe drawn and written as PNG.
bool DrawPicture(const PictureRecipe& recipe, std::vector<std::uint8_t>& png, std::string& error);

}  // namespace rhythm_art
