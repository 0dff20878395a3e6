// Shapes and colours shared by the stage's artwork: the five lanes of a pad row (down-left, up-left,
// centre, up-right, down-right), their arrow shapes at any size and the lane colours of a palette.
#pragma once

#include <cairo.h>

#include <array>
#include <string>

#include "tools/art/ui_draw.h"

namespace rhythm_art::stage_paint {

using ui_draw::Rgba;

inline constexpr int kLanes = 5;

// The direction lane `lane` points to, in radians clockwise from straight up (the centre lane has
// none and draws a square).
double LaneAngle(int lane);
bool IsCentre(int lane);

// The colours of one note skin, per lane: the main colour, a light tint and a dark rim.
struct LanePalette {
    std::array<Rgba, kLanes> main;
    Rgba Light(int lane) const;
    Rgba Dark(int lane) const;
};
// Corners in rose and sky, the centre in gold: the stage's own colours (base arrows, explosions).
const LanePalette& StagePalette();

// The arrow of `lane` as the current path: centred on (cx, cy), fitting a circle of `radius`.
// `thickness` scales the shaft and head (1 = the stage's chunky arrow).
void LaneShapePath(cairo_t* cr, int lane, double cx, double cy, double radius, double thickness = 1.0);

// The lane's shape filled with a gradient along its direction (light at the tip, dark at the tail),
// with a dark rim and a light inner line: the look of a note at play size.
void GlossyLaneShape(cairo_t* cr, int lane, double cx, double cy, double radius, const LanePalette& palette);

// Strokes the current path twice: a wide dark line under a narrower light one (legible on any ground).
void DoubleOutline(cairo_t* cr, double width, const Rgba& under, const Rgba& over);

}  // namespace rhythm_art::stage_paint
