// UIExitPopup: the quit confirmation that the back key toggles. Cancelling runs its callback; confirming
// quits the game through the quit hook the app sets.
#pragma once

#include <functional>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UIExitPopup : public engine::Component {
public:
    void Open(std::function<void()> callback);
    // The back key: hides (cancels) a shown popup, else opens it with its current callback.
    void Check();
    void OnClick_Cancel();
    void OnClick_Confirm();
    bool IsShown() const;

    // How the game quits (GameMgr.QuitGame); unset: nothing happens.
    static inline std::function<void()> quitGame = nullptr;

    engine::GameObject* confirmButton = nullptr;
    engine::GameObject* cancelButton = nullptr;

    void Start() override;

    static void DescribeFields(engine::FieldList<UIExitPopup>& f) {
        f.Add("confirmButton", &UIExitPopup::confirmButton);
        f.Add("cancelButton", &UIExitPopup::cancelButton);
        f.Method("OnClick_Cancel", &UIExitPopup::OnClick_Cancel);
        f.Method("OnClick_Confirm", &UIExitPopup::OnClick_Confirm);
    }

private:
    std::function<void()> onReceive;
    engine::ScopedConnection confirmClick_, cancelClick_;
};

}  // namespace app
