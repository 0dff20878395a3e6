// Focus order, the default and cancel buttons, and the focus highlight.
#include "engine/ui/focus_group.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_navigation.h"

namespace engine {

// Keeps a list of buttons, works out which of them has the focus and moves the highlight to match.
// Paths are turned into buttons once, on first use, and each button is held as a Ref that reads as
// null after the button is destroyed. The focus is computed on request from focus_, the default
// and the list, while shown_ remembers which button is lit, so ShowFocus has to run after a
// change; Update does so each frame.
UiFocusGroup::Ref UiFocusGroup::MakeRef(Button* button) {
    Ref r;
    r.button = button;
    if (button) r.token = button->token();
    return r;
}

bool UiFocusGroup::Usable(const Button* button) {
    return button && button->IsActiveAndEnabled() && button->interactable();
}

Button* UiFocusGroup::FindButton(const std::string& path, const char* field) {
    GameObject* o = path == "." ? &gameObject() : gameObject().Find(path);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b)
        LogWarning("UiFocusGroup on '" + gameObject().name() + "': " + field + " \"" + path +
                   "\" is no button under it");
    return b;
}

void UiFocusGroup::Resolve() {
    if (resolved_) return;
    // Set before the lookups, so a path that finds nothing is warned about once and not tried
    // again.
    resolved_ = true;
    for (const auto& path : button_paths)
        if (Button* b = FindButton(path, "buttons")) buttons_.push_back(MakeRef(b));
    // A live button set from code before the first use wins over the path.
    if (!default_path.empty() && !default_.get()) default_ = MakeRef(FindButton(default_path, "default"));
    if (!cancel_path.empty() && !cancel_.get()) cancel_ = MakeRef(FindButton(cancel_path, "cancel"));
}

void UiFocusGroup::AddButton(Button* button) {
    if (button) buttons_.push_back(MakeRef(button));
}

void UiFocusGroup::set_default_button(Button* button) { default_ = MakeRef(button); }

void UiFocusGroup::set_cancel_button(Button* button) { cancel_ = MakeRef(button); }

std::vector<Button*> UiFocusGroup::buttons() {
    Resolve();
    std::vector<Button*> out;
    for (const Ref& r : buttons_)
        if (Button* b = r.get(); Usable(b)) out.push_back(b);
    return out;
}

Button* UiFocusGroup::default_button() {
    Resolve();
    Button* b = default_.get();
    return Usable(b) ? b : nullptr;
}

Button* UiFocusGroup::cancel_button() {
    Resolve();
    Button* b = cancel_.get();
    return Usable(b) ? b : nullptr;
}

Button* UiFocusGroup::focused() {
    Resolve();
    // An unusable focus_ is skipped, not cleared, so the button gets the focus back if it becomes
    // usable again while the group stays shown.
    if (Button* b = focus_.get(); Usable(b)) return b;
    if (Button* b = default_button()) return b;
    const auto list = buttons();
    return list.empty() ? nullptr : list.front();
}

void UiFocusGroup::Focus(Button* button) {
    focus_ = MakeRef(button);
    // Lights focused() and not the argument, which may be null or unusable. A disabled group shows
    // no highlight, so it only remembers the choice.
    if (IsActiveAndEnabled()) ShowFocus(focused());
}

bool UiFocusGroup::MoveFocus(int step) {
    const auto list = buttons();
    Button* now = focused();
    if (list.empty() || step == 0) return false;
    const auto it = std::find(list.begin(), list.end(), now);
    // A focused default that is not in the list moves onto the list's first (or last) button.
    const int count = static_cast<int>(list.size());
    int index = it == list.end() ? (step > 0 ? -1 : count) : static_cast<int>(it - list.begin());
    index += step;
    // The second modulo handles negatives. With 3 buttons, a step of 1 from index 2 gives 3 and
    // wraps to 0, and -1 from index 0 gives -1 and wraps to 2. Without wrap the ends hold, and the
    // call returns false there.
    if (wrap) index = ((index % count) + count) % count;
    else index = std::clamp(index, 0, count - 1);
    Button* next = list[static_cast<size_t>(index)];
    if (next == now) return false;
    Focus(next);
    return true;
}

bool UiFocusGroup::Submit() {
    Button* b = focused();
    if (!b) return false;
    b->Click();
    return true;
}

bool UiFocusGroup::Back() {
    if (Button* b = cancel_button()) {
        b->Click();
        return true;
    }
    // False tells the caller that the key was not used here.
    if (on_back.empty()) return false;
    on_back.Emit();
    return true;
}

bool UiFocusGroup::HasKeys() {
    return navigation_ && IsActiveAndEnabled() && navigation_->HasKeys(this, clocks().frame);
}

void UiFocusGroup::ShowFocus(Button* want) {
    Button* was = shown_.get();
    // Makes the call from Update cheap: SetFocused runs only when the lit button changes.
    if (want == was) return;
    if (was) was->SetFocused(false);
    if (want) want->SetFocused(true);
    shown_ = MakeRef(want);
}

void UiFocusGroup::OnEnable() {
    // Shown again, a popup starts from its default button.
    focus_ = {};
    // With no event system yet, nothing happens here; UiEventSystem::Awake enrolls the active
    // groups later.
    if (auto* events = world().service<UiEventSystem>()) events->navigation().Enroll(this);
    ShowFocus(focused());
}

// Buttons can be hidden or disabled without telling the group, so the highlight is checked again
// each frame.
void UiFocusGroup::Update() { ShowFocus(focused()); }

void UiFocusGroup::OnDisable() {
    if (navigation_) navigation_->Withdraw(this);
    ShowFocus(nullptr);
}

void UiFocusGroup::OnDestroy() {
    if (navigation_) navigation_->Withdraw(this);
}

}  // namespace engine
