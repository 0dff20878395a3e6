// Scaling a picture to cover its camera's view.
#include "engine/ui/cover_view.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

void CoverView::LateUpdate() {
    auto* sprite = gameObject().GetComponent<SpriteRenderer>();
    if (!sprite || size.x <= 0 || size.y <= 0) return;
    const uint32_t bit = 1u << gameObject().layer();
    const Camera* camera = nullptr;
    world().ForEachActive<Camera>([&](Camera& c) {
        if (!camera && (c.culling_mask & bit)) camera = &c;
    });
    if (!camera) return;
    const float w = camera->ViewWidth(), h = camera->ViewHeight();
    if (!(w > 0) || !(h > 0)) return;
    // At least the picture's own size, and large enough in both directions to leave no edge uncovered.
    const float scale = std::max({1.0f, w / size.x, h / size.y});
    sprite->set_size({size.x * scale, size.y * scale});
}

}  // namespace engine
