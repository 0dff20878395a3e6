// The combo caption: shown and re-animated ("ComboText") with every combo count the dispatcher sends,
// tinted white for a combo and red for a miss run.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class NewKVComboTextScript final : public engine::Component {
public:
    engine::SpriteRenderer* mSpriteRenderer = nullptr;
    engine::Animator* mAnimator = nullptr;

    void Start() override;
    void OnDestroy() override;
    void Colorhandler(engine::Color color);
    void ComboCountHandeler(int count);

    static void DescribeFields(engine::FieldList<NewKVComboTextScript>& f) {
        f.Add("mSpriteRenderer", &NewKVComboTextScript::sprObject_);
        f.Add("mAnimator", &NewKVComboTextScript::animObject_);
    }

private:
    engine::GameObject* sprObject_ = nullptr;
    engine::GameObject* animObject_ = nullptr;
    bool shown_ = false;
    engine::ScopedConnection colorSubscription_;
    engine::ScopedConnection countSubscription_;
};

}  // namespace stage
