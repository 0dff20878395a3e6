// An explosion of scene content: its sprite stays hidden until the first SetAniPlay, which shows it
// and restarts the animation state named by aniName ("Explosion").
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class NewKVExplosion final : public engine::Component {
public:
    engine::Animator* mAnimator = nullptr;
    std::string aniName = "Explosion";

    void Awake() override;
    void SetAniPlay();

    static void DescribeFields(engine::FieldList<NewKVExplosion>& f) {
        f.Add("mAnimator", &NewKVExplosion::animObject_);
        f.Add("aniName", &NewKVExplosion::aniName);
        f.Method("SetAniPlay", &NewKVExplosion::SetAniPlay);
    }

private:
    engine::GameObject* animObject_ = nullptr;
};

}  // namespace stage
