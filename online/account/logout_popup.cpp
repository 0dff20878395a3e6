// Signing out.
#include "online/account/logout_popup.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/services/sign_in_service.h"
#include "engine/ui/button.h"
#include "online/account/forget_sign_in.h"

namespace online {

void LogoutPopup::Awake() {
    if (engine::GameObject* o = gameObject().Find("Frame/Logout"))
        if (auto* b = o->GetComponent<engine::Button>()) b->on_click.Connect(liveness_.Guard([this] { OnClick_Logout(); }));
    if (engine::GameObject* o = gameObject().Find("Frame/Cancel"))
        if (auto* b = o->GetComponent<engine::Button>()) b->on_click.Connect(liveness_.Guard([this] { OnClick_Cancel(); }));
}

void LogoutPopup::Open() { gameObject().SetActive(true); }

void LogoutPopup::OnDestroy() { liveness_.End(); }

void LogoutPopup::OnClick_Logout() {
    if (signIn) signIn->SignOut();
    online::ForgetSignIn();
    gameObject().SetActive(false);
    if (backToLogin) backToLogin();
    else engine::LogError("LogoutPopup: signed out with no way back to the login scene");
}

void LogoutPopup::OnClick_Cancel() { gameObject().SetActive(false); }

}  // namespace online
