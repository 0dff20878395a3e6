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

// Answers two questions about box colliders: what a ray hits and which boxes overlap. RaycastAll
// asks HitDistance about each eligible box and sorts the hits, Raycast takes the first of them,
// and RaycastFromCamera builds the ray from a screen point. UpdateTriggers runs Overlaps, which
// works on WorldBox results, for trigger and non-trigger boxes and compares the pairs with those
// of the last call. The caller keeps that set and must pass the same one each time.
std::optional<float> HitDistance(const BoxCollider& box, const Ray& ray, float max_distance) {
    const Matrix inv = box.transform().worldToLocal();
    const Vec3 o = inv.TransformPoint(ray.origin) - box.center;
    const Vec3 d = inv.TransformVector(ray.direction);
    const float half[3] = {std::abs(box.size.x) * 0.5f, std::abs(box.size.y) * 0.5f, std::abs(box.size.z) * 0.5f};
    const float oo[3] = {o.x, o.y, o.z};
    const float dd[3] = {d.x, d.y, d.z};
    // Starting at 0 drops boxes behind the origin and makes an origin inside a box a hit at
    // distance 0.
    float t0 = 0, t1 = max_distance;
    constexpr float kSlack = 1e-4f;  // flat boxes (size z = 0) must still be hit
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab would divide by almost zero; it is either between the two
        // faces for its whole length or never.
        if (std::abs(dd[i]) < 1e-12f) {
            if (std::abs(oo[i]) > half[i] + kSlack) return std::nullopt;
            continue;
        }
        // For half size 1 and a ray from x = -5 along +x, a is 4 and b is 6: the ray is inside
        // this slab between those distances.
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
    // NaN makes each comparison in HitDistance false, so without this check such a ray would hit
    // every box.
    if (!std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y)) return hits;
    world.ForEachActive<BoxCollider>([&](BoxCollider& box) {
        if (box.is_trigger || !(layer_mask & Layers::MaskOf(box.gameObject().layer()))) return;
        if (auto t = HitDistance(box, ray, max_distance))
            hits.push_back({&box, ray.origin + ray.direction * *t, *t});
    });
    // Boxes at equal distance, such as several around the origin, keep the order in which they
    // were visited.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Raycast(World& world, const Ray& ray, float max_distance, uint32_t layer_mask) {
    auto hits = RaycastAll(world, ray, max_distance, layer_mask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

namespace {

struct Obb {
    Vec3 center;
    Vec3 axis[3];
    float half[3];
};

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Obb WorldBox(const BoxCollider& b) {
    const Matrix& m = b.transform().localToWorld();
    Obb o;
    o.center = m.TransformPoint(b.center);
    const float size[3] = {b.size.x, b.size.y, b.size.z};
    for (int i = 0; i < 3; ++i) {
        // A column of the matrix is the image of a local axis, so its length is the scale along
        // it: size 2 under scale 3 gives a half extent of 3. A column scaled to zero has no
        // direction and takes a unit axis with half extent 0.
        Vec3 col{m.m[0][i], m.m[1][i], m.m[2][i]};
        const float len = std::sqrt(Dot(col, col));
        o.axis[i] = len > 0 ? col * (1.0f / len) : Vec3{i == 0 ? 1.0f : 0, i == 1 ? 1.0f : 0, i == 2 ? 1.0f : 0};
        o.half[i] = std::abs(size[i]) * 0.5f * len;
    }
    return o;
}

}  // namespace

bool Overlaps(const BoxCollider& ca, const BoxCollider& cb) {
    const Obb a = WorldBox(ca), b = WorldBox(cb);
    const Vec3 d = b.center - a.center;
    auto separated = [&](Vec3 l) {
        const float len2 = Dot(l, l);
        // The cross product of parallel edges is nearly zero and can't separate anything; the face
        // axes cover that case.
        if (len2 < 1e-10f) return false;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.half[i] * std::abs(Dot(a.axis[i], l));
            rb += b.half[i] * std::abs(Dot(b.axis[i], l));
        }
        // l isn't normalised, so the tolerance grows with its length. Touching boxes overlap: unit
        // cubes 1 apart give 1 against 0.5 + 0.5.
        return std::abs(Dot(d, l)) > ra + rb + 1e-4f * std::sqrt(len2);
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axis[i]) || separated(b.axis[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Cross(a.axis[i], b.axis[j]))) return false;
    return true;
}

void UpdateTriggers(World& world, TriggerPairs& previous) {
    std::vector<BoxCollider*> triggers, others;
    world.ForEachActive<BoxCollider>([&](BoxCollider& b) { (b.is_trigger ? triggers : others).push_back(&b); });
    // With no triggers left but old pairs remaining, the function must go on so that the set is
    // emptied.
    if (triggers.empty() && previous.empty()) return;
    TriggerPairs now;
    std::vector<std::pair<BoxCollider*, BoxCollider*>> entered;
    for (BoxCollider* t : triggers)
        for (BoxCollider* o : others) {
            if (&o->gameObject() == &t->gameObject() || !(t->trigger_mask & Layers::MaskOf(o->gameObject().layer())))
                continue;
            if (!Overlaps(*t, *o)) continue;
            const auto key = std::make_pair(t->serial(), o->serial());
            now.insert(key);
            if (!previous.count(key)) entered.emplace_back(t, o);
        }
    // Exits are reported only while both sides still exist and are active.
    std::vector<std::pair<BoxCollider*, BoxCollider*>> exited;
    // A pair whose box was deactivated is found in neither list, so it leaves the set without an
    // exit call and counts as entered when it overlaps again.
    for (BoxCollider* t : triggers)
        for (BoxCollider* o : others)
            if (previous.count({t->serial(), o->serial()}) && !now.count({t->serial(), o->serial()}))
                exited.emplace_back(t, o);
    // Stored before the callbacks run, so the set is already up to date whatever they do.
    previous = std::move(now);
    auto tell = [](BoxCollider* t, BoxCollider* o, bool enter) {
        for (Component* c : t->gameObject().GetComponents<Component>())
            if (c->IsActiveAndEnabled()) enter ? c->OnTriggerEnter(*o) : c->OnTriggerExit(*o);
    };
    for (auto [t, o] : entered) tell(t, o, true);
    for (auto [t, o] : exited) tell(t, o, false);
}

std::optional<RaycastHit> RaycastFromCamera(const Camera& camera, Vec2 screen, uint32_t layer_mask) {
    const Vec2 v = camera.ScreenToViewport(screen);
    if (std::isnan(v.x) || std::isnan(v.y)) return std::nullopt;
    // The camera can only narrow the caller's mask, never widen it.
    return Raycast(camera.world(), camera.ScreenPointToRay(screen), camera.far_clip - camera.near_clip,
                   layer_mask & camera.culling_mask);
}

}  // namespace engine
