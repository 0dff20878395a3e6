// The menu sprites, by group; UiAtlases() packs them into the "ui" and "shoppopup" bundles.
// Every sprite keeps its outermost row and column of pixels clear, so neighbours in an atlas never
// bleed into each other when the engine filters a scaled sprite.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/art/art_recipe.h"

namespace rhythm_art::ui_sprites {

inline SpriteRecipe Sprite(std::string name, int width, int height, std::function<void(cairo_t*)> draw) {
    SpriteRecipe s;
    s.name = std::move(name);
    s.width = width;
    s.height = height;
    s.draw = std::move(draw);
    return s;
}

// "grade_sss" … "grade_f" (the result screen's big letters), "score_sss" … "score_f" and "score_new".
std::vector<SpriteRecipe> GradeSprites();
std::vector<SpriteRecipe> ScoreSprites();
// "money_icon_goldshoes", "money_icon_shoes", "money_icon_RBshoes", "money_icon_pp".
std::vector<SpriteRecipe> MoneyIconSprites();
// "sprite_goldshoes", "sprite_shoes": the shop's large goods pictures.
std::vector<SpriteRecipe> ShopPopupSprites();
// "channel_icon_*", "channel_level_01" … "channel_level_30", "channel_level_All", "Series1" … "Series9".
std::vector<SpriteRecipe> ChannelSprites();
// The song card: backing, frame, highlight, lock cover, lock icons, download icon.
std::vector<SpriteRecipe> CardSprites();
// Start popup step balls, the waiting spinner "001" … "004".
std::vector<SpriteRecipe> StepballSprites();
std::vector<SpriteRecipe> SpinnerSprites();
// Buttons, tabs, check boxes, panels, popup frames, bars: plain borders for nine-slice stretching.
std::vector<SpriteRecipe> WidgetSprites();
// The icons the quest, shop and attendance tables name.
std::vector<SpriteRecipe> QuestIconSprites();
std::vector<SpriteRecipe> ShopIconSprites();
std::vector<SpriteRecipe> CheckIconSprites();

}  // namespace rhythm_art::ui_sprites
