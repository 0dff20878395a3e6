/*
 * Polls the input each frame for a new press, turns its screen point into a world position through
 * a camera, moves the particle system there and emits one particle. Both references are looked up
 * in Start and again on a press while either is missing.
 */
#include "stage/display/tap_effect.h"

#include <optional>

#include "engine/input/input_state.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "stage/display/display_refs.h"

namespace stage {

void TapEffect::Resolve() {
    if (!tapEffect) {
        tapEffect = effectObject_ ? effectObject_->GetComponent<engine::ParticleSystem>()
                                  : gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    }
    if (!_camera) {
        // A camera object that is named but has no Camera leaves _camera null; the wider search
        // below runs only when none is named.
        if (cameraObject_) {
            _camera = cameraObject_->GetComponent<engine::Camera>();
        } else {
            // The stage's own camera comes before those of other scenes (the UI's, say).
            _camera = gameObject().GetComponentInParent<engine::Camera>();
            if (engine::Scene* scene = gameObject().scene(); !_camera && scene) {
                for (const auto& root : scene->roots())
                    if ((_camera = root->GetComponentInChildren<engine::Camera>())) break;
            }
            if (!_camera) _camera = world().FindObjectOfType<engine::Camera>();
        }
    }
}

void TapEffect::Start() { Resolve(); }

void TapEffect::Update() {
    const engine::InputState& in = input();
    std::optional<engine::Vec2> point;
    // Any current touch shuts the mouse out, and only the front touch counts: a second finger put
    // down while the first is held emits nothing.
    if (in.touches.empty()) {
        if (in.buttons_pressed.count(kPrimaryButton)) point = in.mouse_position;
    } else if (in.touches.front().phase == engine::TouchPhase::kBegan) {
        point = in.touches.front().position;
    }
    if (!point) return;
    Resolve();
    if (!tapEffect || !_camera) return;
    const engine::Vec3 world = _camera->ScreenToWorld({point->x, point->y, 0});
    engine::Transform& t = tapEffect->transform();
    // Only x and y follow the press; the effect keeps its own depth.
    t.set_position({world.x, world.y, t.position().z});
    tapEffect->Emit(1);
}

}  // namespace stage
