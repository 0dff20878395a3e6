// The menus' atlases and the common pictures.
#include "tools/art/art_recipe.h"

namespace rhythm_art {

std::vector<AtlasRecipe> UiAtlases() { return {}; }
std::vector<PictureRecipe> CommonPictures() { return {}; }

}  // namespace rhythm_art
