// Song jackets.
#include "tools/art/art_recipe.h"

namespace rhythm_art {

bool JacketPicture(const std::string&, const std::string&, const JacketText&, PictureRecipe&, std::string& error) {
    error = "jacketRecipe: jackets are not drawn yet";
    return false;
}

}  // namespace rhythm_art
