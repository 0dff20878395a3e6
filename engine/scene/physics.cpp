// Ray against oriented boxes: the ray is taken into each box's local space for a slab test, where its
// parameter still measures world distance.
#include "engine/scene/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

std::optional<float> HitDistance(const BoxCollider& box, const Ray& ray, float max_distance) {
    const Matrix inv = box.transform().worldToLocal();
    const Vec3 o = inv.TransformPoint(ray.origin) - box.center;
    const Vec3 d = inv.TransformVector(ray.direction);
    const float half[3] = {std::abs(box.size.x) * 0.5f, std::abs(box.size.y) * 0.5f, std::abs(box.size.z) * 0.5f};
    const float oo[3] = {o.x, o.y, o.z};
    const float dd[3] = {d.x, d.y, d.z};
    float t0 = 0, t1 = max_distance;
    constexpr float kSlack = 1e-4f;  // flat boxes (size z = 0) must still be hit
    for (int i = 0; i < 3; ++i) {
        if (std::abs(dd[i]) < 1e-12f) {
            if (std::abs(oo[i]) > half[i] + kSlack) return std::nullopt;
            continue;
        }
        float a = (-half[i] - oo[i]) / dd[i];
        float b = (half[i] - oo[i]) / dd[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a - kSlack);
        t1 = std::min(t1, b + kSlack);
        if (t0 > t1) return std::nullopt;
    }
    return std::max(t0, 0.0f);
}

}  // namespace

std::vector<RaycastHit> RaycastAll(World& world, const Ray& ray, float max_distance, uint32_t layer_mask) {
    std::vector<RaycastHit> hits;
    if (!std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y)) return hits;
    world.ForEachActive<BoxCollider>([&](BoxCollider& box) {
        if (!(layer_mask & Layers::MaskOf(box.gameObject().layer()))) return;
        if (auto t = HitDistance(box, ray, max_distance))
            hits.push_back({&box, ray.origin + ray.direction * *t, *t});
    });
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Raycast(World& world, const Ray& ray, float max_distance, uint32_t layer_mask) {
    auto hits = RaycastAll(world, ray, max_distance, layer_mask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::optional<RaycastHit> RaycastFromCamera(const Camera& camera, Vec2 screen, uint32_t layer_mask) {
    const Vec2 v = camera.ScreenToViewport(screen);
    if (std::isnan(v.x) || std::isnan(v.y)) return std::nullopt;
    return Raycast(camera.world(), camera.ScreenPointToRay(screen), camera.far_clip - camera.near_clip,
                   layer_mask & camera.culling_mask);
}

}  // namespace engine
