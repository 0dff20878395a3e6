// An axis-aligned box in its object's local space (so it turns and scales with the object), hit by
// ray casts on its object's layer.
#pragma once

#include "engine/core/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {

class BoxCollider : public Component {
public:
    Vec3 center;
    Vec3 size{1, 1, 0};
    static void DescribeFields(FieldList<BoxCollider>& f) {
        f.Add("center", &BoxCollider::center);
        f.Add("size", &BoxCollider::size);
    }
};

}  // namespace engine
