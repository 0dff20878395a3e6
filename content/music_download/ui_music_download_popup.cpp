// Showing the size, and the two answers; each answer is taken once.
#include "content/music_download/ui_music_download_popup.h"

#include "content/patch/patch_progress.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace content {

// Fills and shows the size popup, then passes the player's answer to a callback. Open stores the
// song and the confirm handler before the object is activated, and Start connects the two buttons
// to the same methods that templates can bind by name. Both answers hide the popup first, and
// their IsShown check makes a second tap do nothing.
void ShowLabelText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->set_text(text);
}

void UIMusicDownloadPopup::Open(std::string songIndex, long size,
                                std::function<void(const std::string& songIndex)> confirm) {
    songindex = std::move(songIndex);
    onConfirm = std::move(confirm);
    sizeText_ = PatchSizeText(size);
    gameObject().SetActive(true);
    ShowLabelText(label_PatchSize, sizeText_);
    ShowLabelText(descLabel, Text("MusicDownload.Size"));
    ShowLabelText(okLabel, Text("Popup.OK"));
    ShowLabelText(cancelLabel, Text("Popup.Cancel"));
}

void UIMusicDownloadPopup::OnClick_OK() {
    if (!IsShown()) return;
    gameObject().SetActive(false);
    // Taken first: the handler may open the popup again.
    if (auto confirm = std::move(onConfirm)) confirm(songindex);
}

void UIMusicDownloadPopup::OnClick_Cancel() {
    if (!IsShown()) return;
    gameObject().SetActive(false);
    // The confirm handler belongs to one opening and is dropped, while `onCancel` stays set for
    // later ones. It is called through a copy, so the handler may replace the member while it
    // runs.
    onConfirm = nullptr;
    if (auto cancel = onCancel) cancel();
}

bool UIMusicDownloadPopup::IsShown() const { return attached() && gameObject().activeInHierarchy(); }

void UIMusicDownloadPopup::Start() {
    // A missing object or Button leaves only that answer unconnected.
    if (auto* button = okButton ? okButton->GetComponent<engine::Button>() : nullptr)
        okClick_ = button->on_click.Connect([this] { OnClick_OK(); });
    if (auto* button = cancelButton ? cancelButton->GetComponent<engine::Button>() : nullptr)
        cancelClick_ = button->on_click.Connect([this] { OnClick_Cancel(); });
}

}  // namespace content
