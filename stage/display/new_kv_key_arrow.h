// A key-press image of scene content: SetAniPlay restarts the animation state named by aniName
// ("KeyArrow").
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class NewKVKeyArrow final : public engine::Component {
public:
    engine::Animator* mAnimator = nullptr;
    std::string aniName = "KeyArrow";

    void SetAniPlay();

    static void DescribeFields(engine::FieldList<NewKVKeyArrow>& f) {
        f.Add("mAnimator", &NewKVKeyArrow::animObject_);
        f.Add("aniName", &NewKVKeyArrow::aniName);
        f.Method("SetAniPlay", &NewKVKeyArrow::SetAniPlay);
    }

private:
    engine::GameObject* animObject_ = nullptr;
};

}  // namespace stage
