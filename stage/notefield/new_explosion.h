// The hit explosion of one lane: each good hit restarts its animation state "succ".
#pragma once

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class NewExplosion : public engine::Component {
public:
    static constexpr const char* kState = "succ";

    // The animator on the same object, found when first needed (null when there is none).
    engine::Animator* mAnimator = nullptr;

    // Restarts "succ" from its beginning.
    void SetAniPlay();

    static void DescribeFields(engine::FieldList<NewExplosion>& f) { f.Method("SetAniPlay", &NewExplosion::SetAniPlay); }
};

}  // namespace stage
