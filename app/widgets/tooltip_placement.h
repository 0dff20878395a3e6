// Where the tooltip goes: at the touch point, moved left so that it ends at least 10 units plus 4 % of
// the layout's width before the right edge, and up so that its bottom is at least 20 units above the
// lower edge. The layout is what the UI camera shows: 1080 units high with the width following the
// screen's aspect, or taller on a portrait screen that keeps 1080 units of width. Layout units have
// their origin at the screen's centre, y up; the placed point is the popup's top left corner.
#pragma once

#include "engine/core/vec.h"

namespace app {

struct TooltipPlacement {
    static constexpr float kLayoutHeight = 1080;

    // The layout of a screen: 1080 high, as wide as the screen's aspect makes it.
    static engine::Vec2 LayoutFor(engine::Vec2 screen_size);
    // A screen point in pixels (top left, y down) in layout units.
    static engine::Vec2 ToLayout(engine::Vec2 screen_px, engine::Vec2 screen_size, engine::Vec2 layout);
    // The top left corner of a popup of `size` placed at `touch`, kept on the screen.
    static engine::Vec2 Place(engine::Vec2 touch, engine::Vec2 size, engine::Vec2 layout);
};

}  // namespace app
