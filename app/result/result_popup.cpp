// The result sequence's popups.
#include "app/result/result_popup.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace app {

void ResultPopup::Show() {
    gameObject().SetActive(true);
    shownAt_ = clocks().time;
    // A tap meant for the screen behind must not close it at once.
    if (auto* button = closeControl ? closeControl->GetComponent<engine::Button>() : nullptr) button->set_interactable(false);
}

bool ResultPopup::IsShown() const { return gameObject().activeInHierarchy(); }

bool ResultPopup::CanClose() const { return IsShown() && shownAt_ >= 0 && clocks().time - shownAt_ >= kCloseDelaySeconds; }

bool ResultPopup::Close() {
    if (!IsShown()) return false;
    gameObject().SetActive(false);
    shownAt_ = -1;
    if (onClose) {
        // The next step may show this popup again: the callback is taken before it runs.
        auto next = onClose;
        next();
    }
    return true;
}

void ResultPopup::Update() {
    if (!closeControl || shownAt_ < 0 || !CanClose()) return;
    if (auto* button = closeControl->GetComponent<engine::Button>(); button && !button->interactable())
        button->set_interactable(true);
}

}  // namespace app
