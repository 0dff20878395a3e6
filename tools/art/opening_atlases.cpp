// The opening's atlases: "login_art" in bundle "login" (title background, wordmark, patch bar and
// panel) and "logo_art" in bundle "logo" (the studio logo). The atlas names differ from the scenes'
// template names ("Login", "Logo") in more than case, so no two entries of a bundle clash on a file
// system that ignores case.
#include "tools/art/art_recipe.h"
#include "tools/art/opening_parts.h"

namespace rhythm_art {

std::vector<AtlasRecipe> OpeningAtlases() {
    return {
        {"login",
         "login_art",
         {
             {"login_title_bg", kTitleWidth, kTitleHeight, 0.5f, 0.5f, DrawTitleBackground},
             {"login_logo", kWordmarkWidth, kWordmarkHeight, 0.5f, 0.5f, DrawWordmark},
             {"patch_bg", kPatchPanelWidth, kPatchPanelHeight, 0.5f, 0.5f, DrawPatchPanel},
             {"patch_bar_frame", kPatchBarWidth, kPatchBarHeight, 0.5f, 0.5f, DrawPatchBarFrame},
             {"patch_bar_fill", kPatchFillWidth, kPatchFillHeight, 0.0f, 0.5f, DrawPatchBarFill},
         }},
        {"logo", "logo_art", {{"logo_studio", kStudioWidth, kStudioHeight, 0.5f, 0.5f, DrawStudioLogo}}},
    };
}

}  // namespace rhythm_art
