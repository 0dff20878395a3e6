/*
 * Sets the image and tint of one sprite renderer, kept once found; while there is none, both
 * setters do nothing and the next call looks again.
 */
#include "stage/display/number_script.h"

#include "engine/scene/game_object.h"
#include "stage/display/display_refs.h"

namespace stage {

engine::SpriteRenderer* NumberScript::Sprite() {
    m2DSpr = DisplayRefs::Resolve(m2DSpr, sprObject_, gameObject());
    return m2DSpr;
}

void NumberScript::SetAniPlay(const std::string& image) {
    if (auto* sprite = Sprite()) sprite->set_sprite(image);
}

void NumberScript::spriteColor(engine::Color color) {
    if (auto* sprite = Sprite()) sprite->color = color;
}

}  // namespace stage
