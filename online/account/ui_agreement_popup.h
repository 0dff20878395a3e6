// UIAgreementPopup: the terms consent. Three toggles (the first two required), a "look" button per
// policy page and Confirm, enabled once both required marks are set; the marks are stored on Confirm.
//
// Children of "Frame": "Toggle1".."Toggle3" (Toggle + Button, child "Check"), "Look1".."Look3",
// "Confirm". The keyboard presses a toggle's Button, which flips it.
#pragma once

#include <array>
#include <functional>

#include "engine/core/liveness.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace online {

class UIAgreementPopup final : public engine::Component {
public:
    // Shows the popup with all three marks cleared; `onConfirm` runs once the player confirms.
    void Open(std::function<void()> onConfirm);
    void OnChange_Toggle(int index, bool value);
    void OnClick_Look(int index);
    void OnClick_Confirm();
    const std::array<bool, 3>& marks() const { return marks_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UIAgreementPopup>&) {}

private:
    void Refresh();

    std::array<engine::Toggle*, 3> toggles_{};
    engine::Button* confirm_ = nullptr;
    std::array<bool, 3> marks_{};
    std::function<void()> onConfirm_;
    engine::Liveness liveness_;
};

}  // namespace online
