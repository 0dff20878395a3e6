// The tooltip's place on the screen.
#include "app/widgets/tooltip_placement.h"

#include <algorithm>

namespace app {

engine::Vec2 TooltipPlacement::LayoutFor(engine::Vec2 screen_size) {
    if (screen_size.y <= 0) return {kLayoutHeight, kLayoutHeight};
    return {screen_size.x * kLayoutHeight / screen_size.y, kLayoutHeight};
}

engine::Vec2 TooltipPlacement::ToLayout(engine::Vec2 screen_px, engine::Vec2 screen_size, engine::Vec2 layout) {
    if (screen_size.x <= 0 || screen_size.y <= 0) return {0, 0};
    return {(screen_px.x / screen_size.x - 0.5f) * layout.x, (0.5f - screen_px.y / screen_size.y) * layout.y};
}

engine::Vec2 TooltipPlacement::Place(engine::Vec2 touch, engine::Vec2 size, engine::Vec2 layout) {
    const float right_limit = layout.x * 0.5f - (10 + 0.04f * layout.x);
    const float bottom_limit = -layout.y * 0.5f + 20;
    engine::Vec2 p = touch;
    if (p.x + size.x > right_limit) p.x = right_limit - size.x;
    if (p.y - size.y < bottom_limit) p.y = bottom_limit + size.y;
    // A popup larger than the room keeps its left and top edges on the screen.
    p.x = std::max(p.x, -layout.x * 0.5f);
    p.y = std::min(p.y, layout.y * 0.5f);
    return p;
}

}  // namespace app
