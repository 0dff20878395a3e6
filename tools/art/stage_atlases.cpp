// The stage's atlases.
#include "tools/art/art_recipe.h"

namespace rhythm_art {

std::vector<AtlasRecipe> StageAtlases() { return {}; }

}  // namespace rhythm_art
