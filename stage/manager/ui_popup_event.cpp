// The two actions of a confirm popup.
#include "stage/manager/ui_popup_event.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace Common {

bool UIPopupEvent::IsShown() const { return attached() && gameObject().activeInHierarchy(); }

void UIPopupEvent::OnClick_Cancel() {
    // A copy: the action may hide or destroy the popup.
    if (!IsShown() || !onCancel) return;
    auto action = onCancel;
    action();
}

void UIPopupEvent::OnClick_Confirm() {
    if (!IsShown() || !onConfirm) return;
    auto action = onConfirm;
    action();
}

void UIPopupEvent::Start() {
    if (auto* b = btnConfirm ? btnConfirm->GetComponent<engine::Button>() : nullptr)
        confirm_ = b->on_click.Connect([this] { OnClick_Confirm(); });
    if (auto* b = btnCancel ? btnCancel->GetComponent<engine::Button>() : nullptr)
        cancel_ = b->on_click.Connect([this] { OnClick_Cancel(); });
}

void UIPopupEvent::OnDestroy() {
    onCancel = nullptr;
    onConfirm = nullptr;
    confirm_ = {};
    cancel_ = {};
}

}  // namespace Common
