// Opening, cancelling and confirming the quit popup.
#include "app/popup/ui_exit_popup.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace app {

// Shows and hides the quit popup through its object's active flag, which is also the only record
// of whether it is open. Open stores the callback, cancelling hides the popup and then runs it,
// and confirming just calls the quit hook.
void UIExitPopup::Open(std::function<void()> callback) {
    onReceive = std::move(callback);
    gameObject().SetActive(true);
}

void UIExitPopup::Check() {
    if (IsShown()) OnClick_Cancel();
    else Open(onReceive);
}

void UIExitPopup::OnClick_Cancel() {
    if (!IsShown()) return;
    // Hidden before the callback runs, so a callback that calls Check finds the popup closed.
    gameObject().SetActive(false);
    // Kept: the next Check opens the popup with the same callback.
    if (auto callback = onReceive) callback();
}

void UIExitPopup::OnClick_Confirm() {
    if (quitGame) quitGame();
}

void UIExitPopup::Start() {
    if (auto* button = confirmButton ? confirmButton->GetComponent<engine::Button>() : nullptr)
        confirmClick_ = button->on_click.Connect([this] { OnClick_Confirm(); });
    if (auto* button = cancelButton ? cancelButton->GetComponent<engine::Button>() : nullptr)
        cancelClick_ = button->on_click.Connect([this] { OnClick_Cancel(); });
}

bool UIExitPopup::IsShown() const { return gameObject().activeSelf(); }

}  // namespace app
