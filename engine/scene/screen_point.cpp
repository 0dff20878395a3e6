// Screen point of an object.
#include "engine/scene/screen_point.h"

#include <algorithm>
#include <vector>

#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace engine {

// Projects one point of the object through the active cameras, highest depth first, and returns
// the first result that passes the layer, clip range and rectangle tests, or nothing if none does.
std::optional<ScreenPoint> ScreenPointOf(GameObject& object) {
    if (!object.activeInHierarchy() || object.destroyed()) return std::nullopt;
    const BoxCollider* box = object.GetComponent<BoxCollider>();
    const Vec3 at = box ? object.transform().TransformPoint(box->center) : object.transform().position();
    std::vector<Camera*> cameras;
    object.world().ForEachActive<Camera>([&](Camera& c) { cameras.push_back(&c); });
    // Cameras of equal depth keep the order in which ForEachActive gave them.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
    for (Camera* camera : cameras) {
        // Layer 5 gives the mask 1 << 5 = 32; a layer outside 0..31 gives 0, so no camera matches.
        if (!(camera->culling_mask & Layers::MaskOf(object.layer()))) continue;
        const Vec3 s = camera->WorldToScreen(at);
        const PixelRect r = camera->pixelRect();
        if (s.z < camera->near_clip || s.z > camera->far_clip) continue;
        if (s.x < r.x || s.y < r.y || s.x > r.x + r.w || s.y > r.y + r.h) continue;
        return ScreenPoint{{s.x, s.y}, camera};
    }
    return std::nullopt;
}

}  // namespace engine
