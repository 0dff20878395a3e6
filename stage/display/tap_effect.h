// A particle where a touch begins: each frame, the first touch in the frame it began (or, with no
// touch at all, a press of the primary mouse button) moves the particle system there and emits one.
#pragma once

#include "engine/render/particle_system.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class TapEffect final : public engine::Component {
public:
    static constexpr int kPrimaryButton = 1;

    engine::ParticleSystem* tapEffect = nullptr;
    // Converts the screen point; unset, the camera above this object, else the first of its scene, else
    // the first anywhere.
    engine::Camera* _camera = nullptr;

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldList<TapEffect>& f) {
        f.Add("tapEffect", &TapEffect::effectObject_);
        f.Add("_camera", &TapEffect::cameraObject_);
    }

private:
    void Resolve();
    engine::GameObject* effectObject_ = nullptr;
    engine::GameObject* cameraObject_ = nullptr;
};

}  // namespace stage
