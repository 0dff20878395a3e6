// One combo number display (of a fixed number of digits): shown, renumbered and re-animated
// ("ComboNumber") with each count it is given.
#pragma once

#include "engine/anim/animator.h"
#include "stage/display/image_number_script.h"

namespace stage {

class NewKVComboNumberScript final : public ImageNumberScript {
public:
    engine::Animator* mAnimator = nullptr;

    void Start() override;
    void ComboCountHandeler(int count);

    static void DescribeFields(engine::FieldList<NewKVComboNumberScript>& f) {
        ImageNumberScript::DescribeFields(f);
        f.Add("mAnimator", &NewKVComboNumberScript::animObject_);
    }

private:
    void ResolveAnimator();
    engine::GameObject* animObject_ = nullptr;
    bool shown_ = false;
};

}  // namespace stage
