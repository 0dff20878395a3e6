// ShinyFX: a moving highlight over a sprite. A bright band (a plain quad in `color`, its alpha the
// intensity, `size` of the sprite's width wide and as high as the sprite) is drawn just above the sprite
// of `tex` (default this object's) and moves across it from left to right once every 1 / speed seconds.
// Parts of the band beyond the sprite's edges are cut by shrinking the quad, so nothing shows outside it.
#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace app {

class ShinyFX : public engine::Component {
public:
    engine::GameObject* tex = nullptr;
    float speed = 1;
    float size = 0.25f;
    engine::Color color{1, 1, 1, 0.55f};

    void Start() override;
    void Update() override;
    engine::GameObject* band() const { return band_; }
    float move() const { return move_; }

    static void DescribeFields(engine::FieldList<ShinyFX>& f) {
        f.Add("tex", &ShinyFX::tex);
        f.Add("speed", &ShinyFX::speed);
        f.Add("size", &ShinyFX::size);
        f.Add("color", &ShinyFX::color);
    }

private:
    engine::SpriteRenderer* Sprite() const;
    engine::GameObject* band_ = nullptr;
    double start_ = 0;
    float move_ = 0;
};

}  // namespace app
