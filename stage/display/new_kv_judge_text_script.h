// The judgement caption: on each judging step it shows the caption of the last judgement (perfect,
// great, …) and restarts its "JudgeText" animation.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/signal.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class NewKVJudgeTextScript final : public engine::Component {
public:
    engine::SpriteRenderer* mSprRenderer = nullptr;
    engine::Animator* mAnimator = nullptr;

    // The caption sprite of a judgement code (0 perfect1 … 5 miss); empty for any other.
    static std::string SpriteName(int judgement);

    void Start() override;
    void OnDestroy() override;
    void JudgeTextUpdate();

    static void DescribeFields(engine::FieldList<NewKVJudgeTextScript>& f) {
        f.Add("mSprRenderer", &NewKVJudgeTextScript::sprObject_);
        f.Add("mAnimator", &NewKVJudgeTextScript::animObject_);
        f.Method("JudgeTextUpdate", &NewKVJudgeTextScript::JudgeTextUpdate);
    }

private:
    engine::GameObject* sprObject_ = nullptr;
    engine::GameObject* animObject_ = nullptr;
    bool shown_ = false;
    engine::ScopedConnection subscription_;
};

}  // namespace stage
