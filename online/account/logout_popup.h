// LogoutPopup: the sign-out question of the options screen. Logout signs out of the games service,
// forgets the stored sign-in (kind, e-mail account, session, player), and goes back to the login
// scene through `backToLogin` (the app's: ReturnToLogin of login_scene.h); Cancel hides the popup.
//
// Children of "Frame": "Logout", "Cancel"; Escape = Cancel.
#pragma once

#include <functional>

#include "engine/core/liveness.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class SignInService;
}  // namespace engine

namespace online {

class LogoutPopup final : public engine::Component {
public:
    engine::SignInService* signIn = nullptr;  // set by whoever opens it
    std::function<void()> backToLogin;

    void Open();
    void OnClick_Logout();
    void OnClick_Cancel();

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<LogoutPopup>& f) {
        f.Method("OnClick_Logout", &LogoutPopup::OnClick_Logout);
        f.Method("OnClick_Cancel", &LogoutPopup::OnClick_Cancel);
    }

private:
    engine::Liveness liveness_;
};

}  // namespace online
