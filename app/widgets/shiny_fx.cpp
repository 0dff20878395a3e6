// The shine effect.
#include "app/widgets/shiny_fx.h"

#include <algorithm>

#include "app/widgets/shine_sweep.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace app {

// Start hangs a quad under the target sprite's object, and Update works out its place, width and
// colour again each frame from the clock and the sprite's current size. Both look the sprite up
// through Sprite() and do nothing without one; Update also needs the band that Start creates.
engine::SpriteRenderer* ShinyFX::Sprite() const {
    engine::GameObject& target = tex ? *tex : gameObject();
    return target.GetComponent<engine::SpriteRenderer>();
}

void ShinyFX::Start() {
    auto* sprite = Sprite();
    if (!sprite) return;
    band_ = world().CreateObject("_ShinyFX", &sprite->gameObject());
    auto* quad = band_->AddComponent<engine::SpriteRenderer>();
    quad->color = color;
    quad->order = sprite->order + 1;
    start_ = clocks().real_time;
    Update();
}

void ShinyFX::Update() {
    auto* sprite = Sprite();
    if (!band_ || !sprite) return;
    move_ = ShineSweep::Move(clocks().real_time - start_, speed);
    const engine::Vec2 area = sprite->DrawSize();
    // Positions are relative to the sprite's pivot: a pivot of (0, 0) puts the centre half the
    // size to the right and up.
    const engine::Vec2 centre{(0.5f - sprite->pivot().x) * area.x, (0.5f - sprite->pivot().y) * area.y};
    const float band = area.x * size;
    const float x = ShineSweep::CentreX(move_, area.x, band);
    // The part of the band inside the sprite.
    const float left = std::max(x - band / 2, -area.x / 2), right = std::min(x + band / 2, area.x / 2);
    auto* quad = band_->GetComponent<engine::SpriteRenderer>();
    quad->color = color;
    // For a sprite 100 wide and a size of 0.25, a band centred at -50 spans -62.5 to -37.5 and is
    // cut to -50 to -37.5, so the quad is 12.5 wide with its centre at -43.75.
    quad->set_size({std::max(right - left, 0.0f), area.y});
    band_->SetActive(right > left);
    band_->transform().set_localPosition({centre.x + (left + right) / 2, centre.y, -0.01f});
}

}  // namespace app
