// VectorMath::Rotate: a point turned by `degrees` about the origin, counter-clockwise
// ((x·cos a − y·sin a, x·sin a + y·cos a)). The song ring lays its cards out with it.
#pragma once

#include <cmath>
#include <numbers>

#include "engine/core/vec.h"

namespace app {

struct VectorMath {
    static engine::Vec2 Rotate(engine::Vec2 p, float degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        return {static_cast<float>(p.x * c - p.y * s), static_cast<float>(p.x * s + p.y * c)};
    }
};

}  // namespace app
