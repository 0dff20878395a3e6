// The stage's atlases: the note skins, the stage atlas and the pads of the four layouts.
#include "tools/art/art_recipe.h"
#include "tools/art/stage_parts.h"

namespace rhythm_art {

std::vector<AtlasRecipe> StageAtlases() {
    std::vector<AtlasRecipe> atlases = NoteSkinAtlases();
    atlases.push_back(StageHudAtlas());
    for (auto& pads : PadAtlases()) atlases.push_back(std::move(pads));
    return atlases;
}

}  // namespace rhythm_art
