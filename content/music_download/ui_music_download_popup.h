// UIMusicDownloadPopup: the size of one song's music bundle, before it is fetched. OK hides the popup and
// calls `onConfirm` with the song index (the song screen then runs MusicDownload::Download); Cancel hides
// it and calls `onCancel` (the song screen clears the game state's batch flag there).
#pragma once

#include <functional>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace content {

class UIMusicDownloadPopup : public engine::Component {
public:
    // Shows the popup with the size text of `size` bytes (PatchSizeText).
    void Open(std::string songIndex, long size, std::function<void(const std::string& songIndex)> onConfirm);
    void OnClick_OK();
    void OnClick_Cancel();
    bool IsShown() const;
    const std::string& SizeText() const { return sizeText_; }

    std::string songindex;
    std::function<void(const std::string& songIndex)> onConfirm;
    std::function<void()> onCancel;
    // The string table; unset: the keys are shown.
    std::function<std::string(const std::string&)> getString;

    engine::GameObject* label_PatchSize = nullptr;
    engine::GameObject* descLabel = nullptr;  // "MusicDownload.Size"
    engine::GameObject* okButton = nullptr;
    engine::GameObject* cancelButton = nullptr;
    engine::GameObject* okLabel = nullptr;      // "Popup.OK"
    engine::GameObject* cancelLabel = nullptr;  // "Popup.Cancel"

    void Start() override;

    static void DescribeFields(engine::FieldList<UIMusicDownloadPopup>& f) {
        f.Add("label_PatchSize", &UIMusicDownloadPopup::label_PatchSize);
        f.Add("descLabel", &UIMusicDownloadPopup::descLabel);
        f.Add("okButton", &UIMusicDownloadPopup::okButton);
        f.Add("cancelButton", &UIMusicDownloadPopup::cancelButton);
        f.Add("okLabel", &UIMusicDownloadPopup::okLabel);
        f.Add("cancelLabel", &UIMusicDownloadPopup::cancelLabel);
        f.Method("OnClick_OK", &UIMusicDownloadPopup::OnClick_OK);
        f.Method("OnClick_Cancel", &UIMusicDownloadPopup::OnClick_Cancel);
    }

private:
    std::string Text(const std::string& key) const { return getString ? getString(key) : key; }

    std::string sizeText_;
    engine::ScopedConnection okClick_, cancelClick_;
};

// Sets a label's text; nothing when the object or its label is missing.
void ShowLabelText(engine::GameObject* object, const std::string& text);

}  // namespace content
