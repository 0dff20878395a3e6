// The common pictures' drawings: three loading scenes (with a calm band at the bottom where the game
// writes its tip), the notice picture and the what's-new panel in each language.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace rhythm_art {

inline constexpr int kLoadingWidth = 1280;
inline constexpr int kLoadingHeight = 720;
// The bottom band the loading screen keeps for its tip text.
inline constexpr int kLoadingTipBand = 140;
inline constexpr int kNoticeWidth = 800;
inline constexpr int kNoticeHeight = 450;
inline constexpr int kUpdateInfoWidth = 800;
inline constexpr int kUpdateInfoHeight = 600;

void DrawLoadingCity(cairo_t* cr);
void DrawLoadingMeadow(cairo_t* cr);
void DrawLoadingStage(cairo_t* cr);
void DrawNoticePicture(cairo_t* cr);

struct UpdateInfoText {
    bool hangul = false;  // drawn with the face that has Korean letters
    std::string title;
    std::string version;
    std::vector<std::string> items;
};
UpdateInfoText UpdateInfoKorean();
UpdateInfoText UpdateInfoEnglish();
void DrawUpdateInfo(cairo_t* cr, const UpdateInfoText& text);

}  // namespace rhythm_art
