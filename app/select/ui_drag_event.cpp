// The drag source of the song ring.
#include "app/select/ui_drag_event.h"

#include <cmath>

#include "app/frame/scene_mgr.h"
#include "engine/input/input_state.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics.h"
#include "engine/ui/event_system.h"
#include "online/web/web_manager.h"

namespace app {

void UIDragEvent::DescribeFields(engine::FieldList<UIDragEvent>& f) {
    // The kind is stored in templates by name, through the getter and setter, and not as the
    // enum's number.
    f.Add("type", &UIDragEvent::TypeName, &UIDragEvent::SetTypeName);
    f.Add("sceneCamera", &UIDragEvent::sceneCamera);
    f.Add("surface", &UIDragEvent::surface);
}

std::string UIDragEvent::TypeName() const {
    switch (type) {
    case TYPE::Vertical: return "Vertical";
    case TYPE::Both: return "Both";
    default: return "Horizontal";
    }
}

// The match is exact, including case. An unknown name returns an error and leaves the kind as it
// was.
engine::Status UIDragEvent::SetTypeName(const std::string& name) {
    if (name == "Horizontal") type = TYPE::Horizontal;
    else if (name == "Vertical") type = TYPE::Vertical;
    else if (name == "Both") type = TYPE::Both;
    else return engine::Error{"UIDragEvent: type \"" + name + "\" is none of Horizontal, Vertical, Both"};
    return {};
}

// Drops the movement across the kind's axis: {5, -2} becomes {5, 0} for Horizontal and {0, -2} for
// Vertical.
engine::Vec2 UIDragEvent::Axis(engine::Vec2 d) const {
    switch (type) {
    case TYPE::Horizontal: return {d.x, 0};
    case TYPE::Vertical: return {0, d.y};
    default: return d;
    }
}

// The comparison is strict: a horizontal move of exactly 3 pixels is still a tap. Both compares
// the squared length, which saves a square root: {2, 1} gives 5 and does not start, {2, 2} gives 8
// and does.
bool UIDragEvent::PastThreshold(engine::Vec2 d) const {
    switch (type) {
    case TYPE::Horizontal: return std::abs(d.x) > kStartPixels;
    case TYPE::Vertical: return std::abs(d.y) > kStartPixels;
    default: return d.x * d.x + d.y * d.y > kStartSquaredBoth;
    }
}

bool UIDragEvent::PressArms(engine::Vec2 screen) const {
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return false;
    if (auto* scenes = SceneMgr::Ins(); scenes && scenes->IsLoading()) return false;
    if (auto* web = online::WebManager::Ins(); web && web->IsWaitingPopup()) return false;
    auto* camera = sceneCamera ? sceneCamera->GetComponent<engine::Camera>() : nullptr;
    const engine::GameObject* surfaceObject = surface ? surface : &gameObject();
    auto* collider = surfaceObject->GetComponent<engine::BoxCollider>();
    if (!camera || !collider || !camera->IsActiveAndEnabled()) return false;
    // The first camera (by depth) that hits anything takes the press: UI in front of the ring keeps it.
    const engine::UiEventSystem::Hit front = engine::UiEventSystem::HitTest(world(), screen);
    // No camera in the hit means nothing was hit there, and the ray test below decides alone.
    if (front.camera && front.camera != camera) return false;
    const engine::Vec2 viewport = camera->ScreenToViewport(screen);
    if (std::isnan(viewport.x) || std::isnan(viewport.y)) return false;
    const auto hits = engine::RaycastAll(world(), camera->ScreenPointToRay(screen), camera->far_clip - camera->near_clip,
                                         camera->culling_mask);
    // The surface may be any of the hits, not just the nearest, so other colliders seen by the
    // same camera do not block the drag.
    for (const auto& hit : hits)
        if (hit.collider == collider) return true;
    return false;
}

void UIDragEvent::Update() {
    const engine::InputState& in = input();
    for (const engine::Touch& t : in.touches) {
        if (t.phase == engine::TouchPhase::kBegan) {
            draggedThisPress_ = false;
            // While one touch is armed, further fingers cannot take over the drag. Their later
            // phases are dropped by the id check below.
            if (!touch_ && PressArms(t.position)) {
                touch_ = t.id;
                previous_ = t.position;
                dragging_ = false;
            }
            continue;
        }
        if (!touch_ || t.id != *touch_) continue;
        const engine::Vec2 delta{t.position.x - previous_.x, t.position.y - previous_.y};
        switch (t.phase) {
        case engine::TouchPhase::kMoved:
        case engine::TouchPhase::kStationary:
            if (!dragging_) {
                // previous_ stays at the press point until the drag starts, so slow movement adds
                // up: at 1 pixel a frame the drag starts in the fourth frame.
                if (PastThreshold(delta)) {
                    dragging_ = draggedThisPress_ = true;
                    // previous_ is not moved here, so the first onDrag also carries the distance
                    // covered before the start and nothing is lost.
                    onDragStart.Emit();
                }
            } else if (delta.x != 0 || delta.y != 0) {
                onDrag.Emit(Axis(delta));
                // Moved on only after a report, so each onDrag holds just the movement since the
                // one before.
                previous_ = t.position;
            }
            break;
        case engine::TouchPhase::kEnded:
            // Touch and drag flags are cleared before the signal, so a listener that asks IsArmed
            // or IsDragging already sees the drag as over.
            touch_.reset();
            if (dragging_) {
                dragging_ = false;
                // Carries the movement since the last report. A press that never became a drag
                // ends without a signal.
                onDragEnd.Emit(Axis(delta));
            }
            break;
        case engine::TouchPhase::kCancelled:
            // A cancelled touch is no release and flings nothing, but a started drag must still end, or
            // the ring would wait under a finger that is gone.
            touch_.reset();
            if (dragging_) {
                dragging_ = false;
                onDragEnd.Emit({0, 0});
            }
            break;
        default: break;
        }
    }
}

// A disabled component gets no Update and would miss the release, so a running drag is ended here
// with no movement. Otherwise listeners would get a start without an end.
void UIDragEvent::OnDisable() {
    touch_.reset();
    if (dragging_) {
        dragging_ = false;
        onDragEnd.Emit({0, 0});
    }
}

}  // namespace app
