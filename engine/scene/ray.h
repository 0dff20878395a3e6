// A ray in world space and what a ray cast hit.
#pragma once

#include "engine/core/vec.h"

namespace engine {

class BoxCollider;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vec3 point;
    float distance = 0;
};

}  // namespace engine
