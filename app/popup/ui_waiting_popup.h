// UIWaitingPopup: the busy indicator. While its object is shown the spinner steps through its sprites
// every 100 ms; hiding the object stops it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/delayed_calls.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UIWaitingPopup : public engine::Component {
public:
    static constexpr double kFrameSeconds = 0.1;

    engine::GameObject* ui = nullptr;  // the spinner's SpriteRenderer; default this object's
    std::vector<std::string> spriteNames{"001", "002", "003", "004"};
    int index = 0;
    bool isStarted = false;

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<UIWaitingPopup>& f) {
        f.Add("ui", &UIWaitingPopup::ui);
        f.Add("spriteNames", &UIWaitingPopup::spriteNames);
    }

private:
    void ShowFrame();
    void NextFrame();
    engine::DelayedCall timer_;
};

}  // namespace app
