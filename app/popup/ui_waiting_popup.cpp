// The spinner's cadence: a repeating delayed call of the main thread's frame loop.
#include "app/popup/ui_waiting_popup.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace app {

// Drives the spinner from a repeating timer that runs only between OnEnable and OnDisable.
// Enabling rewinds to the first sprite and shows it at once, since the first tick comes a full
// interval later.
void UIWaitingPopup::OnEnable() {
    index = 0;
    isStarted = true;
    ShowFrame();
    timer_.Cancel();
    timer_ = InvokeRepeating(kFrameSeconds, kFrameSeconds, [this] { NextFrame(); });
}

void UIWaitingPopup::OnDisable() {
    timer_.Cancel();
    isStarted = false;
}

void UIWaitingPopup::NextFrame() {
    if (spriteNames.empty()) return;
    // Four names give 0, 1, 2, 3, 0; the check above prevents a division by zero.
    index = (index + 1) % static_cast<int>(spriteNames.size());
    ShowFrame();
}

void UIWaitingPopup::ShowFrame() {
    if (spriteNames.empty()) return;
    engine::GameObject* target = ui ? ui : &gameObject();
    if (auto* sprite = target->GetComponent<engine::SpriteRenderer>()) sprite->set_sprite(spriteNames[index]);
}

}  // namespace app
