// Pictograms shared by the menu sprites: the three kinds of shoes, the PP coin, padlocks, notes and
// the small objects of the quest, shop and attendance icons. Each draws centred on (cx, cy) and
// fits a square of side `size`.
#pragma once

#include <cairo.h>

#include "tools/art/ui_draw.h"

namespace rhythm_art::ui_glyphs {

enum class ShoeKind { Gold, Blue, Rainbow };
void Shoe(cairo_t* cr, double cx, double cy, double size, ShoeKind kind);
void PpCoin(cairo_t* cr, double cx, double cy, double size);
// A padlock; `open` lifts the shackle. The body takes `color`.
void Padlock(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& color, bool open = false);
void Notes(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& color);
void Disc(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& color);
void DownArrowCloud(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& color);
void Calendar(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& color);
void Screen(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& color);
void Medal(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& color);
void Flag(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& color);
void UpArrow(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& color);
void PlayTriangle(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& color);
void GiftBox(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& box, const ui_draw::Rgba& ribbon);
void Chest(cairo_t* cr, double cx, double cy, double size);
void Droplet(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& color);
void Sparkle(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& color);
void CheckMark(cairo_t* cr, double cx, double cy, double size, const ui_draw::Rgba& color, double width);

}  // namespace rhythm_art::ui_glyphs
