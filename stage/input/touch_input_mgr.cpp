// Touch processing: ray casts per touch, then releases and presses of the buttons.
#include "stage/input/touch_input_mgr.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "chart/debug.h"
#include "engine/input/input_state.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/physics.h"
#include "engine/scene/world.h"
#include "stage/input/new_touch_button.h"
#include "stage/stage_services.h"

namespace stage {
namespace {

// Each step rebuilds every button's CurState from the current touches and compares it with
// PreState, the state last reported to the button. Up and Down therefore go out on changes alone,
// and two fingers on one button count as one press. Buttons sit in one list per panel, and a ray
// tests one panel's layer and marks entries of that panel's list. Start must have set the camera
// and layer masks before a ray can find a button.
std::string Number(float v) {
    if (std::isnan(v)) return "NaN";
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

void TouchInputMgr::Awake() { SetIns(this); }

void TouchInputMgr::OnDestroy() {
    ClearIns(this);
}

void TouchInputMgr::Start() {
    // With a parent, the camera search begins at the parent; without one, it looks on this object
    // alone. A camera already set is kept.
    if (!currentCamera) {
        auto* parent = gameObject().parent();
        currentCamera = parent ? parent->GetComponentInParent<engine::Camera>() : GetComponent<engine::Camera>();
    }
    if (auto* services = StageServices::Ins()) isPortraitMode = services->PlaySetting().IsPortraitMode();
    layer1 = engine::Layers::GetMask({"Touch1"});
    layer2 = engine::Layers::GetMask({"Touch2"});
    world().ForEachActive<NewTouchButton>([this](NewTouchButton& b) { AddButton(&b); });
}

void TouchInputMgr::AddButton(NewTouchButton* button) {
    auto has = [button](const STATE& s) { return s.Btn == button; };
    // A button in either list is refused, so Start may offer buttons that have already joined.
    // Both flags begin false: a button added under a resting finger goes down at the next
    // ProcessTouches.
    if (std::any_of(list1.begin(), list1.end(), has) || std::any_of(list2.begin(), list2.end(), has)) return;
    (button->OnRightPanel() ? list2 : list1).push_back({button, false, false});
}

void TouchInputMgr::RemoveButton(NewTouchButton* button) {
    auto gone = [button](const STATE& s) { return s.Btn == button; };
    std::erase_if(list1, gone);
    std::erase_if(list2, gone);
}

void TouchInputMgr::ProcessTouches() {
    for (auto& s : list1) s.CurState = false;
    for (auto& s : list2) s.CurState = false;

    const engine::InputState& in = input();
    if (in.touches.empty()) {
        // The mouse normally arrives as a touch already; this covers input fed without that adapter.
        if (in.buttons_pressed.count(1) || in.buttons_held.count(1)) Raycast(in.mouse_position);
    } else {
        const auto count = static_cast<int32_t>(in.touches.size());
        // oldCount is not touched while there are no touches, so counts of 1, 0, 1 log once.
        if (count != oldCount) {
            oldCount = count;
            Utility::Debug::Log("!!! Touch count = " + std::to_string(count));
        }
        for (const auto& t : in.touches)
            if (t.Active()) Raycast(t.position);
    }

    // Up and Down run while the lists are being walked, so their handlers must not add or remove
    // buttons.
    for (auto* list : {&list1, &list2})
        for (auto& s : *list)
            if (s.PreState && !s.CurState) {
                s.PreState = false;
                s.Btn->Up();
            }
    for (auto* list : {&list1, &list2})
        for (auto& s : *list)
            if (!s.PreState && s.CurState) {
                s.PreState = true;
                s.Btn->Down();
            }
}

bool TouchInputMgr::Raycast(engine::Vec2 point) {
    if (!currentCamera) return false;
    const engine::Vec2 vp = currentCamera->ScreenToViewport(point);
    if (std::isnan(vp.x) || std::isnan(vp.y)) {
        Utility::Debug::Log("!!! ProcessTouches IsNaN = " + Number(point.x) + ", " + Number(point.y) + " : " +
                            Number(vp.x) + ", " + Number(vp.y));
        return false;
    }
    // A touch on the left half only ever tests the left panel, even where the right panel reaches over.
    const bool left = isPortraitMode || vp.x < 0.5f;
    // A viewport x of exactly 0.5 belongs to the right panel. In portrait list1 is used at any x.
    std::vector<STATE>& list = left ? list1 : list2;
    const auto hit = engine::RaycastFromCamera(*currentCamera, point, left ? layer1 : layer2);
    if (hit)
        for (auto& s : list)
            if (s.Btn->Col == hit->collider) s.CurState = true;
    // A ray that hits nothing still returns true.
    return true;
}

}  // namespace stage
