// Signing out.
#include "online/account/logout_popup.h"

#include "base/preference_store.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/services/sign_in_service.h"
#include "engine/ui/button.h"
#include "online/game/game_mgr.h"
#include "online/web/web_manager.h"

namespace online {

void LogoutPopup::Awake() {
    if (engine::GameObject* o = gameObject().Find("Frame/Logout"))
        if (auto* b = o->GetComponent<engine::Button>()) b->on_click.Connect(liveness_.Guard([this] { OnClick_Logout(); }));
    if (engine::GameObject* o = gameObject().Find("Frame/Cancel"))
        if (auto* b = o->GetComponent<engine::Button>()) b->on_click.Connect(liveness_.Guard([this] { OnClick_Cancel(); }));
}

void LogoutPopup::Open() { gameObject().SetActive(true); }

void LogoutPopup::OnDestroy() { liveness_.End(); }

void LogoutPopup::ForgetSignIn() {
    GameMgr* game = GameMgr::Ins();
    if (base::PreferenceStore* store = game ? game->preferenceStore() : nullptr) {
        store->SetInt("LoginType", 0);
        store->SetString("iOS_PW", "");
        store->SetString("ZEB_ID", "");
        store->SetString("ZEB_PW", "");
        // "GUEST_PW" stays: a guest account has no other key, and the guest button finds it again.
    }
    WebManager::SetSessionKey(Data::LOGIN_TYPE::None, "", 0);
    if (game) {
        game->MyInfo.Clear();
        game->MyPic = nullptr;
    }
}

void LogoutPopup::OnClick_Logout() {
    if (signIn) signIn->SignOut();
    ForgetSignIn();
    gameObject().SetActive(false);
    if (backToLogin) backToLogin();
    else engine::LogError("LogoutPopup: signed out with no way back to the login scene");
}

void LogoutPopup::OnClick_Cancel() { gameObject().SetActive(false); }

}  // namespace online
