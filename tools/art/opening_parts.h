// The opening's artwork: the title screen's background and wordmark, the patch screen's progress bar
// and panel, and the studio logo shown on black before the title.
#pragma once

#include <cairo.h>

namespace rhythm_art {

// The title background, landscape. A portrait window shows it cropped around its centre, so what
// matters lies within the middle kTitleSafeWidth columns.
inline constexpr int kTitleWidth = 1920;
inline constexpr int kTitleHeight = 1080;
inline constexpr int kTitleSafeWidth = 1000;
// The calm, lit spot the background keeps for the wordmark: its centre, pixels from the top.
inline constexpr int kTitleWordmarkY = 400;
inline constexpr int kWordmarkWidth = 900;
inline constexpr int kWordmarkHeight = 300;
// The progress bar: the fill sits inside the frame with equal margins and is scaled in x from its
// left edge (pivot at its left middle, like the stage's gauges).
inline constexpr int kPatchBarWidth = 800;
inline constexpr int kPatchBarHeight = 40;
inline constexpr int kPatchFillWidth = 784;
inline constexpr int kPatchFillHeight = 24;
inline constexpr int kPatchPanelWidth = 1000;
inline constexpr int kPatchPanelHeight = 240;
inline constexpr int kStudioWidth = 800;
inline constexpr int kStudioHeight = 400;

void DrawTitleBackground(cairo_t* cr);
// "RHYTHM" on a transparent ground.
void DrawWordmark(cairo_t* cr);
void DrawPatchBarFrame(cairo_t* cr);
void DrawPatchBarFill(cairo_t* cr);
void DrawPatchPanel(cairo_t* cr);
// The studio's lantern mark and name on a transparent ground.
void DrawStudioLogo(cairo_t* cr);

}  // namespace rhythm_art
