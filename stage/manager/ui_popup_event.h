// A two-button popup's actions: the confirm and the cancel button each run their callback, but only
// while the popup is shown. The owner sets the callbacks; they die with the popup.
#pragma once

#include <functional>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class GameObject;
}

namespace Common {

class UIPopupEvent final : public engine::Component {
public:
    std::function<void()> onCancel;
    std::function<void()> onConfirm;
    // The popup's buttons (engine Buttons), connected when it starts.
    engine::GameObject* btnConfirm = nullptr;
    engine::GameObject* btnCancel = nullptr;

    void OnClick_Cancel();
    void OnClick_Confirm();
    bool IsShown() const;

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UIPopupEvent>& f) {
        f.Add("btnConfirm", &UIPopupEvent::btnConfirm);
        f.Add("btnCancel", &UIPopupEvent::btnCancel);
        f.Method("OnClick_Cancel", &UIPopupEvent::OnClick_Cancel);
        f.Method("OnClick_Confirm", &UIPopupEvent::OnClick_Confirm);
    }

private:
    engine::ScopedConnection confirm_, cancel_;
};

}  // namespace Common
