// The button's animator.
#include "app/widgets/ui_button_animation.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace app {

// Clicks on the Button beside this component, and each enabling, end in SetTrigger, which hands
// the name to the target's Animator.
void UIButtonAnimation::Start() {
    if (auto* button = GetComponent<engine::Button>()) click_ = button->on_click.Connect([this] { OnClick(); });
}

void UIButtonAnimation::SetTrigger(const std::string& name) {
    // Recorded before the lookup, so it is kept even when the target has no Animator.
    lastTrigger = name;
    engine::GameObject& target = animator ? *animator : gameObject();
    if (auto* a = target.GetComponent<engine::Animator>()) a->SetTrigger(name);
}

}  // namespace app
