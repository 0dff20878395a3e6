// A sprite of scene content whose image and tint code can set.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class NumberScript final : public engine::Component {
public:
    engine::SpriteRenderer* m2DSpr = nullptr;

    // The sprite shows `image` (a sprite name).
    void SetAniPlay(const std::string& image);
    void spriteColor(engine::Color color);

    static void DescribeFields(engine::FieldList<NumberScript>& f) { f.Add("m2DSpr", &NumberScript::sprObject_); }

private:
    engine::SpriteRenderer* Sprite();
    engine::GameObject* sprObject_ = nullptr;
};

}  // namespace stage
