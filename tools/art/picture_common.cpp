// The pictures that are not per song: the loading pictures, the notice picture and the what's-new
// panels.
#include "tools/art/art_recipe.h"
#include "tools/art/picture_scenes.h"

namespace rhythm_art {

std::vector<PictureRecipe> CommonPictures() {
    return {
        {"loading_1", kLoadingWidth, kLoadingHeight, DrawLoadingCity},
        {"loading_2", kLoadingWidth, kLoadingHeight, DrawLoadingMeadow},
        {"loading_3", kLoadingWidth, kLoadingHeight, DrawLoadingStage},
        {"noticepopup", kNoticeWidth, kNoticeHeight, DrawNoticePicture},
        {"updateinfo_kr", kUpdateInfoWidth, kUpdateInfoHeight, [](cairo_t* cr) { DrawUpdateInfo(cr, UpdateInfoKorean()); }},
        {"updateinfo_en", kUpdateInfoWidth, kUpdateInfoHeight, [](cairo_t* cr) { DrawUpdateInfo(cr, UpdateInfoEnglish()); }},
    };
}

}  // namespace rhythm_art
