// An axis-aligned box in its object's local space (so it turns and scales with the object), hit by
// ray casts on its object's layer. A trigger is not hit by ray casts; instead its object's components
// hear OnTriggerEnter/Exit when colliders on `trigger_layers` start or stop overlapping it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {

class BoxCollider : public Component {
public:
    Vec3 center;
    Vec3 size{1, 1, 0};
    bool is_trigger = false;
    uint32_t trigger_mask = 0xFFFFFFFFu;

    static void DescribeFields(FieldList<BoxCollider>& f) {
        f.Add("center", &BoxCollider::center);
        f.Add("size", &BoxCollider::size);
        f.Add("is_trigger", &BoxCollider::is_trigger);
        f.Add("trigger_layers", &BoxCollider::TriggerLayers, &BoxCollider::SetTriggerLayers);
    }

private:
    std::vector<std::string> TriggerLayers() const;
    Status SetTriggerLayers(const std::vector<std::string>& names);
};

}  // namespace engine
