// PatchPopup: the download size the player confirms before a patch. OK runs the callback and hides the
// popup; Cancel hides it and quits the game through `onQuit` (the patcher sets it).
#pragma once

#include <functional>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace content {

class PatchPopup : public engine::Component {
public:
    // Shows the popup with the size text of `size` bytes (see PatchSizeText).
    void Set(long size, std::function<void()> callback);
    void OnClick_OK();
    void OnClick_Cancel();
    bool IsShown() const;
    const std::string& SizeText() const { return sizeText_; }

    // How texts are looked up (the patcher passes its own); unset: the keys are shown.
    std::function<std::string(const std::string&)> getString;
    std::function<void()> onQuit;

    engine::GameObject* sizeLabel = nullptr;
    engine::GameObject* descLabel = nullptr;  // "Patch.Size"
    engine::GameObject* okButton = nullptr;
    engine::GameObject* cancelButton = nullptr;
    engine::GameObject* okLabel = nullptr;      // "Popup.OK"
    engine::GameObject* cancelLabel = nullptr;  // "Popup.Cancel"

    void Start() override;

    static void DescribeFields(engine::FieldList<PatchPopup>& f) {
        f.Add("sizeLabel", &PatchPopup::sizeLabel);
        f.Add("descLabel", &PatchPopup::descLabel);
        f.Add("okButton", &PatchPopup::okButton);
        f.Add("cancelButton", &PatchPopup::cancelButton);
        f.Add("okLabel", &PatchPopup::okLabel);
        f.Add("cancelLabel", &PatchPopup::cancelLabel);
        f.Method("OnClick_OK", &PatchPopup::OnClick_OK);
        f.Method("OnClick_Cancel", &PatchPopup::OnClick_Cancel);
    }

private:
    void ShowText(engine::GameObject* object, const std::string& text);
    std::string Text(const std::string& key) const;

    std::function<void()> callback_;
    std::string sizeText_;
    engine::ScopedConnection okClick_, cancelClick_;
};

}  // namespace content
