// Choosing the top-most focus group and handing it the keys.
#include "engine/ui/ui_navigation.h"

#include <algorithm>

#include "engine/input/input_state.h"
#include "engine/render/panel.h"
#include "engine/scene/game_object.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/widget.h"

namespace engine {

UiNavigation::~UiNavigation() {
    for (UiFocusGroup* g : groups_) g->navigation_ = nullptr;
}

void UiNavigation::Enroll(UiFocusGroup* group) {
    std::erase(groups_, group);
    groups_.push_back(group);
    group->navigation_ = this;
}

void UiNavigation::Withdraw(UiFocusGroup* group) {
    std::erase(groups_, group);
    if (group->navigation_ == this) group->navigation_ = nullptr;
}

UiFocusGroup* UiNavigation::Top() const {
    UiFocusGroup* top = nullptr;
    int top_depth = 0;
    for (UiFocusGroup* g : groups_) {
        const int depth = Panel::DepthOf(g->gameObject());
        // Later groups win ties: the popup shown last is the one in front.
        if (!top || (g->modal && !top->modal) || (g->modal == top->modal && depth >= top_depth)) {
            top = g;
            top_depth = depth;
        }
    }
    return top;
}

Button* UiNavigation::FocusedButton() const {
    UiFocusGroup* top = Top();
    return top ? top->focused() : nullptr;
}

uint64_t UiNavigation::KeyOwner(int64_t frame) {
    if (frame != owner_frame_) {
        owner_frame_ = frame;
        const UiFocusGroup* top = Top();
        owner_serial_ = top ? top->serial() : 0;
    }
    return owner_serial_;
}

UiFocusGroup* UiNavigation::Find(uint64_t serial) const {
    if (serial == 0) return nullptr;
    for (UiFocusGroup* g : groups_)
        if (g->serial() == serial) return g;
    return nullptr;
}

bool UiNavigation::HasKeys(const UiFocusGroup* group, int64_t frame) {
    return group && KeyOwner(frame) == group->serial();
}

void UiNavigation::Route(const InputState& in, int64_t frame) {
    const uint64_t owner = KeyOwner(frame);
    // Each step looks the owner up again: pressing a button may close (disable) its group.
    auto group = [&] { return Find(owner); };
    if (group()) {
        if (in.KeyPressed(kKeyUp) || in.KeyPressed(kKeyLeft)) group()->MoveFocus(-1);
        if (group() && (in.KeyPressed(kKeyDown) || in.KeyPressed(kKeyRight))) group()->MoveFocus(1);
        if (group() && (in.KeyPressed(kKeyReturn) || in.KeyPressed(kKeyKeypadEnter))) group()->Submit();
    }
    if (!in.BackPressed()) return;
    // A group that was on top when the frame began and has gone since keeps the back key to itself.
    if (owner != 0 && !group()) return;
    if (UiFocusGroup* g = group(); g && g->Back()) return;
    on_back.Emit();
}

bool UiNavigation::Reachable(const Widget* widget) const {
    const UiFocusGroup* top = Top();
    if (!top || !top->modal) return true;
    if (!widget) return false;
    const GameObject& root = top->gameObject();
    return &widget->gameObject() == &root || widget->gameObject().IsChildOf(root);
}

}  // namespace engine
