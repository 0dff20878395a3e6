// Showing the size, and the two answers.
#include "content/patch/patch_popup.h"

#include "content/patch/patch_progress.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace content {

// Asks for a yes or no to a download of the given size. Set stores the callback, shows the object
// and fills the labels; OK then runs the callback, while Cancel drops it and calls onQuit. Both
// hide the popup first, so a second click finds it hidden and does nothing.
void PatchPopup::Set(long size, std::function<void()> callback) {
    callback_ = std::move(callback);
    sizeText_ = PatchSizeText(size);
    gameObject().SetActive(true);
    ShowText(sizeLabel, sizeText_);
    ShowText(descLabel, Text("Patch.Size"));
    ShowText(okLabel, Text("Popup.OK"));
    ShowText(cancelLabel, Text("Popup.Cancel"));
}

void PatchPopup::OnClick_OK() {
    if (!IsShown()) return;
    gameObject().SetActive(false);
    // Taken first: the callback may set the popup again.
    if (auto callback = std::move(callback_)) callback();
}

void PatchPopup::OnClick_Cancel() {
    if (!IsShown()) return;
    gameObject().SetActive(false);
    callback_ = nullptr;
    // Called through a copy, so onQuit stays set for a later Cancel and the handler may replace it
    // while it runs.
    if (auto quit = onQuit) quit();
}

bool PatchPopup::IsShown() const { return attached() && gameObject().activeInHierarchy(); }

void PatchPopup::Start() {
    if (auto* button = okButton ? okButton->GetComponent<engine::Button>() : nullptr)
        okClick_ = button->on_click.Connect([this] { OnClick_OK(); });
    if (auto* button = cancelButton ? cancelButton->GetComponent<engine::Button>() : nullptr)
        cancelClick_ = button->on_click.Connect([this] { OnClick_Cancel(); });
}

// A missing object or one without a Label is skipped, so a template may leave labels out.
void PatchPopup::ShowText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->set_text(text);
}

std::string PatchPopup::Text(const std::string& key) const { return getString ? getString(key) : key; }

}  // namespace content
