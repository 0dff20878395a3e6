// The parts StageAtlases() is made of, one file each.
#pragma once

#include <vector>

#include "tools/art/art_recipe.h"

namespace rhythm_art {

// Bundles "noteskin_1" … "noteskin_5": atlas "noteskin" with the same sprite names in each, so the
// stage loads the chosen skin's bundle and finds its arrows by name.
std::vector<AtlasRecipe> NoteSkinAtlases();
// Bundle "stage", atlas "stage": lanes, base arrows, explosions, captions, digits, gauge, bars,
// buttons and banners.
AtlasRecipe StageHudAtlas();
// Bundles "newtouch_1" … "newtouch_4", atlas "newtouch": the on-screen pads of the four layouts.
std::vector<AtlasRecipe> PadAtlases();

}  // namespace rhythm_art
