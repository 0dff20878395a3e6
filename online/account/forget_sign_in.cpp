// Forgetting the signed-in player.
#include "online/account/forget_sign_in.h"

#include "base/preference_store.h"
#include "online/game/game_mgr.h"
#include "online/web/web_manager.h"

namespace online {

// Resets the stored sign-in, then the session key, then the player held in memory. Without a game
// instance only the session key is reset; without a store the preferences are left as they are.
void ForgetSignIn() {
    GameMgr* game = GameMgr::Ins();
    if (base::PreferenceStore* store = game ? game->preferenceStore() : nullptr) {
        store->SetInt("LoginType", 0);
        store->SetString("iOS_PW", "");
        store->SetString("ZEB_PW", "");
        if (store->GetInt("SaveID", 0) != 1) store->SetString("ZEB_ID", "");
    }
    WebManager::SetSessionKey(Data::LOGIN_TYPE::None, "", 0);
    if (game) {
        game->MyInfo.Clear();
        game->MyPic = nullptr;
    }
}

}  // namespace online
