// Walking up to the panels of an object.
#include "engine/render/panel.h"

#include <algorithm>

#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"

namespace engine {

// Finds the panel settings that apply to an object by walking from the object itself up through
// its parents, skipping disabled panels. Depth comes from the nearest panel, or is 0 without one,
// while alpha combines them all.
int Panel::DepthOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* p = o->GetComponent<Panel>(); p && p->enabled()) return p->depth;
    return 0;
}

// Nested panels multiply: 0.5 inside 0.5 gives 0.25.
float Panel::AlphaOf(const GameObject& object) {
    float a = 1;
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* p = o->GetComponent<Panel>(); p && p->enabled()) a *= p->alpha;
    return a;
}

// The nearest clipping panel decides alone; nullopt means no clipping.
std::optional<Rect> Panel::ClipOf(const GameObject& object, const Camera& camera) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        auto* p = o->GetComponent<Panel>();
        if (!p || !p->enabled() || !p->clip) continue;
        const Transform& t = o->transform();
        const Vec3 a = camera.WorldToScreen(t.TransformPoint({-p->clip_size.x / 2, -p->clip_size.y / 2, 0}));
        const Vec3 b = camera.WorldToScreen(t.TransformPoint({p->clip_size.x / 2, p->clip_size.y / 2, 0}));
        // Min and abs keep the size positive when the screen's axes run opposite to the panel's.
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    return std::nullopt;
}

}  // namespace engine
