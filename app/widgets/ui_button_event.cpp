// The 3D tap detector.
#include "app/widgets/ui_button_event.h"

#include "engine/input/input_state.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/physics.h"
#include "engine/scene/world.h"

namespace app {

namespace {

// Turns touches into taps on a box collider. Update follows one touch id and passes its start to
// Down and its end to Up. Both cast rays through SomethingInFront and HitsOwn, while gate_ carries
// the armed state and the press position from one to the other. A camera object that is null or
// inactive in the hierarchy counts as no camera.
const engine::Camera* CameraOf(engine::GameObject* o) {
    return o && o->activeInHierarchy() ? o->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

void UIButtonEvent::Start() {
    // Replaces any value set before Start; a screen 1000 pixels wide gives 50, which is about 7
    // pixels of movement.
    limitDis = TapGate::LimitFor(world().screen_size().x);
    gate_.limit = limitDis;
}

bool UIButtonEvent::SomethingInFront(engine::Vec2 screen) const {
    const engine::GameObject& target = col ? *col : gameObject();
    const auto* own = target.GetComponent<engine::BoxCollider>();
    // Its own collider seen by those cameras is not in front of itself.
    const auto blocks = [own](const std::optional<engine::RaycastHit>& hit) { return hit && hit->collider != own; };
    if (const auto* ui = CameraOf(uiCamera); ui && blocks(engine::RaycastFromCamera(*ui, screen, ui->culling_mask)))
        return true;
    const auto* front = CameraOf(frontCamera);
    // A zero mask skips the front camera's check altogether.
    const uint32_t layer = engine::Layers::GetMask({mask});
    return front && layer && blocks(engine::RaycastFromCamera(*front, screen, layer));
}

bool UIButtonEvent::HitsOwn(engine::Vec2 screen) const {
    const auto* cam = CameraOf(currentCamera);
    if (!cam) return false;
    const engine::GameObject& target = col ? *col : gameObject();
    const auto* own = target.GetComponent<engine::BoxCollider>();
    const auto hit = engine::RaycastFromCamera(*cam, screen, cam->culling_mask);
    return own && hit && hit->collider == own;
}

void UIButtonEvent::Down(engine::Vec2 screen) {
    // A press refused below must not leave an earlier one armed.
    gate_.Disarm();
    if (SomethingInFront(screen)) return;
    if (HitsOwn(screen)) gate_.Down(screen);
}

void UIButtonEvent::Up(engine::Vec2 screen) {
    // limitDis is public and may have changed since Start, so the gate takes it again before
    // judging the distance.
    gate_.limit = limitDis;
    // The gate disarms itself here, so a release ends the press even if a later check refuses the
    // tap.
    if (!gate_.Up(screen)) return;
    if (SomethingInFront(screen)) return;
    if (HitsOwn(screen)) onClick.Emit();
}

void UIButtonEvent::Update() {
    const engine::InputState& in = input();
    // The single touch (the mouse arrives as a touch too); a second finger cancels the tap.
    if (in.touches.size() > 1) {
        gate_.Disarm();
        // Forgetting the id means the finger that stays down cannot finish a tap; a new kBegan is
        // needed.
        pointer_.reset();
        return;
    }
    if (in.touches.empty()) return;
    const engine::Touch& t = in.touches.front();
    if (t.phase == engine::TouchPhase::kBegan) {
        pointer_ = t.id;
        Down(t.position);
    } else if (pointer_ && *pointer_ == t.id && t.phase == engine::TouchPhase::kEnded) {
        pointer_.reset();
        Up(t.position);
    } else if (t.phase == engine::TouchPhase::kCancelled) {
        gate_.Disarm();
        pointer_.reset();
    }
}

}  // namespace app
