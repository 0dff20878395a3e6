// Ray casts against the box colliders of a world.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/scene/ray.h"

namespace engine {

class World;
class Camera;
class BoxCollider;

// The nearest hit within max_distance among active colliders on the layers of `layer_mask`.
std::optional<RaycastHit> Raycast(World& world, const Ray& ray, float max_distance, uint32_t layer_mask);
// Every hit, nearest first.
std::vector<RaycastHit> RaycastAll(World& world, const Ray& ray, float max_distance, uint32_t layer_mask);
// A ray from the camera through a screen point over its clip range. Empty when the point has no
// viewport position (a NaN coordinate: the camera's rectangle is empty).
std::optional<RaycastHit> RaycastFromCamera(const Camera& camera, Vec2 screen, uint32_t layer_mask);

// Whether two boxes overlap (oriented boxes, separating axes).
bool Overlaps(const BoxCollider& a, const BoxCollider& b);

// The overlapping (trigger, other) pairs of the last check, by component serial.
using TriggerPairs = std::set<std::pair<uint64_t, uint64_t>>;
// Finds the pairs that began or ended overlapping since `previous` and tells the triggers' objects.
void UpdateTriggers(World& world, TriggerPairs& previous);

}  // namespace engine
