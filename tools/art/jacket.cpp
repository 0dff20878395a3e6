// Song jackets: a recipe from song.json picks a design, which draws the picture.
#include "tools/art/art_recipe.h"
#include "tools/art/jacket_design.h"
#include "tools/art/jacket_recipe.h"

namespace rhythm_art {

// Fills out only after the recipe has parsed and its design is found, so a failure leaves it
// untouched. Nothing is drawn here; the work waits until out.draw is called.
bool JacketPicture(const std::string& songId, const std::string& recipeJson, const JacketText& text,
                   PictureRecipe& out, std::string& error) {
    JacketRecipe recipe;
    if (!ParseJacketRecipe(recipeJson, recipe, error)) return false;
    const JacketDesign* design = FindJacketDesign(recipe.design);
    if (!design) {
        error = "jacketRecipe.design: unknown design \"" + recipe.design + "\"";
        return false;
    }
    out.name = songId;
    out.width = kJacketSize;
    out.height = kJacketSize;
    // Recipe and text are captured by value, because the closure can run after this function's
    // locals and arguments are gone.
    out.draw = [draw = design->draw, recipe, text](cairo_t* cr) { draw(cr, recipe, text); };
    return true;
}

}  // namespace rhythm_art
