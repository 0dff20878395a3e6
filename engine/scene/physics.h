// Ray casts against the box colliders of a world.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/ray.h"

namespace engine {

class World;
class Camera;

// The nearest hit within max_distance among active colliders on the layers of `layer_mask`.
std::optional<RaycastHit> Raycast(World& world, const Ray& ray, float max_distance, uint32_t layer_mask);
// Every hit, nearest first.
std::vector<RaycastHit> RaycastAll(World& world, const Ray& ray, float max_distance, uint32_t layer_mask);
// A ray from the camera through a screen point over its clip range. Empty when the point has no
// viewport position (a NaN coordinate: the camera's rectangle is empty).
std::optional<RaycastHit> RaycastFromCamera(const Camera& camera, Vec2 screen, uint32_t layer_mask);

}  // namespace engine
