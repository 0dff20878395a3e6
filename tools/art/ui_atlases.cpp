// The menus' atlases.
#include "tools/art/art_recipe.h"
#include "tools/art/ui_sprites.h"

namespace rhythm_art {

namespace {

// Flattens the groups into one list, keeping the order of the groups and of the sprites within
// each. Elements of an initializer_list are const, so the recipes are copied, not moved; an empty
// group adds nothing.
std::vector<SpriteRecipe> Join(std::initializer_list<std::vector<SpriteRecipe>> groups) {
    std::vector<SpriteRecipe> all;
    for (const auto& g : groups) all.insert(all.end(), g.begin(), g.end());
    return all;
}

}  // namespace

std::vector<AtlasRecipe> UiAtlases() {
    using namespace ui_sprites;
    return {
        {"ui", "ui_grades", Join({GradeSprites(), ScoreSprites()})},
        {"ui", "ui_icons", Join({MoneyIconSprites(), ChannelSprites(), StepballSprites(), SpinnerSprites()})},
        {"ui", "ui_widgets", Join({CardSprites(), WidgetSprites()})},
        {"ui", "ui_items", Join({QuestIconSprites(), ShopIconSprites(), CheckIconSprites()})},
        {"shoppopup", "shoppopup", ShopPopupSprites()},
    };
}

}  // namespace rhythm_art
