// Scroll panel movement, and the popup stack.
#include <algorithm>
#include <cmath>

#include "engine/input/input_state.h"
#include "engine/render/panel.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/popup.h"
#include "engine/ui/scroll_panel.h"

namespace engine {

// Moves scroll content and keeps the stack of open popups. Drags and set_position change offset_,
// held between 0 and Range(), and Apply turns it into the content's local position. Popups enter
// and leave the world's PopupStack as they open, close or are destroyed; each change renumbers the
// panel depths, and the back key goes to the last entry.
float ScrollPanel::position() const { return Range() > 0 ? offset_ / Range() : 0; }

void ScrollPanel::set_position(float normalized) {
    // NaN is replaced first because clamp would let it through. With content 300 and view 100,
    // 0.25 gives an offset of 50.
    offset_ = std::clamp(std::isnan(normalized) ? 0.0f : normalized, 0.0f, 1.0f) * Range();
    Apply();
}

bool ScrollPanel::OnDrag(const PointerEvent& e) {
    // Content follows the finger: dragging up shows what lies further down a vertical list.
    const Vec3 s = transform().localToWorld().Inverse().TransformVector({e.world_delta.x, e.world_delta.y, 0});
    const float before = offset_;
    offset_ = std::clamp(offset_ + (vertical ? s.y : -s.x), 0.0f, Range());
    if (offset_ != before) {
        Apply();
        on_scroll.Emit(position());
    }
    return true;
}

void ScrollPanel::Apply() {
    if (!content) return;
    Vec3 p = content->transform().localPosition();
    // A view of 100 has its top at 50; an offset of 30 lifts the content to 80.
    if (vertical) p.y = view_length / 2 + offset_;
    else p.x = -view_length / 2 - offset_;
    content->transform().set_localPosition(p);
}

void Popup::Awake() {
    if (!gameObject().GetComponent<Panel>()) gameObject().AddComponent<Panel>();
    open_ = false;
}

void Popup::Open() {
    gameObject().SetActive(true);
    if (open_) return;
    open_ = true;
    if (auto* stack = PopupStack::Of(world())) stack->Push(this);
}

void Popup::Close() {
    if (!open_) return;
    open_ = false;
    if (auto* stack = PopupStack::Of(world())) stack->Remove(this);
    gameObject().SetActive(false);
    on_closed.Emit();
}

void Popup::OnDestroy() {
    if (!open_) return;
    open_ = false;
    if (auto* stack = PopupStack::Of(world())) stack->Remove(this);
}

PopupStack* PopupStack::Of(World& world) { return world.FindObjectOfType<PopupStack>(); }

void PopupStack::Push(Popup* p) {
    // Pushing a popup already in the stack moves it to the top.
    Remove(p);
    stack_.push_back(p);
    Restack();
}

void PopupStack::Remove(Popup* p) {
    std::erase(stack_, p);
    Restack();
}

void PopupStack::Restack() {
    // With the default 5 and 10, three popups get 5, 15 and 25; removing the middle one brings the
    // last down to 15.
    for (size_t i = 0; i < stack_.size(); ++i)
        if (auto* panel = stack_[i]->gameObject().GetComponent<Panel>())
            panel->depth = start_depth + static_cast<int>(i) * depth_step;
}

bool PopupStack::HandleBack() {
    Popup* top = Top();
    if (!top) return false;
    if (top->close_on_back) top->Close();
    else top->on_back.Emit();
    return true;
}

void PopupStack::Update() {
    if (handle_back_key && input().BackPressed()) HandleBack();
}

}  // namespace engine
