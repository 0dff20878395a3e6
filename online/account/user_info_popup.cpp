// The sign-in popup's controls and sign-in actions (the answers are in user_info_popup_answers.cpp).
#include "online/account/user_info_popup.h"

#include <algorithm>
#include <cstring>

#include "base/preference_store.h"
#include "content/db_mgr.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "online/account/focus_keys.h"
#include "online/account/forget_sign_in.h"
#include "online/account/login.h"
#include "online/account/nickname_rules.h"
#include "online/game/game_mgr.h"
#include "online/protocol/request_records.h"
#include "online/web/common_error.h"
#include "online/web/web_manager.h"

namespace online {

namespace {

engine::Button* ButtonOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Button>() : nullptr; }

void Popup(const std::string& key) {
    if (auto* game = GameMgr::Ins()) game->OpenErrorPopup(key);
}

}  // namespace

engine::GameObject* UserInfoPopUp::Child(const char* path) const {
    engine::GameObject* child = gameObject().Find(path);
    if (!child) engine::LogError("UserInfoPopUp: no child \"" + std::string(path) + "\"");
    return child;
}

base::PreferenceStore* UserInfoPopUp::Store() const {
    const GameMgr* game = GameMgr::Ins();
    return game ? game->preferenceStore() : nullptr;
}

void UserInfoPopUp::Awake() {
    background_ = Child("Background");
    signIn_ = Child("SignIn");
    account_ = Child("Account");
    nickName_ = Child("NickName");
    auto input = [this](const char* path) {
        engine::GameObject* o = Child(path);
        return o ? o->GetComponent<engine::TextInput>() : nullptr;
    };
    email_ = input("Account/Email");
    password_ = input("Account/Password");
    nickInput_ = input("NickName/Input");
    if (password_) password_->password = true;  // masked whatever the template says
    if (engine::GameObject* o = Child("Account/SaveID")) saveId_ = o->GetComponent<engine::Toggle>();
    nickConfirm_ = ButtonOf(Child("NickName/Confirm"));
    for (engine::GameObject* panel : {background_, signIn_, account_, nickName_})
        if (panel) panel->SetActive(false);
    // Wired at once, not at Start: the controls may be pressed in the frame the popup is made.
    Wire();
}

void UserInfoPopUp::Wire() {
    auto on = [this](const char* path, auto action) {
        if (engine::Button* b = ButtonOf(gameObject().Find(path))) b->on_click.Connect(liveness_.Guard(action));
        else engine::LogError("UserInfoPopUp: no button \"" + std::string(path) + "\"");
    };
    on("SignIn/Google", [this] { OnClick_SignInWithGoogle(); });
    on("SignIn/Email", [this] { OnClick_SignInWithZEBGame(); });
    on("SignIn/Guest", [this] { OnClick_SignInGuest(); });
    on("Account/SignIn", [this] { ZEBLogin(); });
    on("Account/Back", [this] { ReturnLoginButtonList(); });
    on("NickName/Check", [this] { OnClick_CheckNickName(); });
    on("NickName/Confirm", [this] { OnClick_ConfirmNickName(); });
    on("NickName/Back", [this] { ReturnLoginButtonList(); });
    // The keyboard reaches an input or a toggle through the Button on the same object: pressing it
    // gives the input the keyboard, or flips the toggle. Enter in an input goes on to the next control.
    auto focusOf = [this](const char* panel, const char* next) {
        return [this, panel, next](const std::string&) {
            engine::GameObject* p = gameObject().Find(panel);
            auto* group = p ? p->GetComponent<engine::UiFocusGroup>() : nullptr;
            if (group) group->Focus(ButtonOf(gameObject().Find(next)));
        };
    };
    for (auto [input, path, next, panel] :
         {std::tuple{email_, "Account/Email", "Account/Password", "Account"},
          std::tuple{password_, "Account/Password", "Account/SignIn", "Account"},
          std::tuple{nickInput_, "NickName/Input", "NickName/Check", "NickName"}}) {
        if (!input) continue;
        if (engine::Button* b = ButtonOf(gameObject().Find(path)))
            b->on_click.Connect(liveness_.Guard([input] { input->Focus(); }));
        input->on_submit.Connect(liveness_.Guard(focusOf(panel, next)));
    }
    if (saveId_) {
        saveId_->on_change.Connect(liveness_.Guard([this](bool v) { OnChangeToggle(v); }));
        if (engine::Button* b = ButtonOf(&saveId_->gameObject()))
            b->on_click.Connect(liveness_.Guard([this] { saveId_->set_value(!saveId_->value()); }));
    }
    const auto& strings = content::DBMgr::Ins();
    if (email_) email_->placeholder = strings.GetString("Login.EmailPlaceholder");
    if (password_) password_->placeholder = strings.GetString("Login.PasswordPlaceholder");
    if (nickInput_) nickInput_->placeholder = strings.GetString("Login.NickNamePlaceholder");
    if (nickInput_) {
        nickInput_->validator = [](const std::u32string&, char32_t c) { return NicknameRules::Accepts(c); };
        nickInput_->on_change.Connect(liveness_.Guard([this](const std::string& t) { OnChange_InputNickName(t); }));
    }
}

void UserInfoPopUp::OnDestroy() {
    WipePendingPassword();
    liveness_.End();
}

void UserInfoPopUp::Update() {
    for (engine::GameObject* panel : {signIn_, account_, nickName_})
        if (panel && panel->activeInHierarchy()) TabMovesFocus(panel->GetComponent<engine::UiFocusGroup>(), input());
}

void UserInfoPopUp::WipePendingPassword() {
    if (!pendingPassword_.empty()) std::memset(pendingPassword_.data(), 0, pendingPassword_.size());
    pendingPassword_.clear();
}

void UserInfoPopUp::ShowSignInChoice() {
    isAutoLogin = false;
    if (background_) background_->SetActive(true);
    if (signIn_) signIn_->SetActive(true);
    ShowAccountForm(false);
    ShowNickNameForm(false);
}

void UserInfoPopUp::ShowAccountForm(bool shown) {
    if (account_) account_->SetActive(shown);
    if (shown && signIn_) signIn_->SetActive(false);
}

void UserInfoPopUp::ShowNickNameForm(bool shown) {
    if (nickName_) nickName_->SetActive(shown);
    if (shown) {
        if (signIn_) signIn_->SetActive(false);
        ShowAccountForm(false);
        SetConfirmEnabled(false);
    }
}

void UserInfoPopUp::SetConfirmEnabled(bool enabled) {
    if (nickConfirm_) nickConfirm_->set_isEnabled(enabled);
}

void UserInfoPopUp::AutoLogin() {
    const Login* login = Login::Ins();
    if (login && login->setup->setMusicVolume) login->setup->setMusicVolume(0.5f);
    if (background_) background_->SetActive(true);
    base::PreferenceStore* store = Store();
    const int kind = store ? store->GetInt("LoginType", 0) : 0;
    const std::string id = store ? store->GetString("ZEB_ID", "") : "";
    const std::string pw = store ? store->GetString("ZEB_PW", "") : "";
    switch (static_cast<Data::LOGIN_TYPE>(kind)) {
    case Data::LOGIN_TYPE::None:
    case Data::LOGIN_TYPE::iOS:  // no sign-in of that kind on this platform: choose again
        ShowSignInChoice();
        break;
    case Data::LOGIN_TYPE::ZEB:
        if (id.empty() || pw.empty()) {
            OpenLogin();
            break;
        }
        if (email_) email_->set_value(id);
        if (password_) password_->set_value(pw);
        // The toggle as stored, so that the saved password is saved again after this sign-in.
        if (saveId_) saveId_->SetValueWithoutNotify(store && store->GetInt("SaveID", 0) == 1);
        isAutoLogin = true;
        ZEBLogin();
        break;
    case Data::LOGIN_TYPE::Google:
        isAutoLogin = true;
        GoogleLogin();
        break;
    case Data::LOGIN_TYPE::Guest:
        if ((store ? store->GetString("GUEST_PW", "") : "").size() > 1) {
            isAutoLogin = true;
            GuestLogin();
        } else {
            ShowSignInChoice();
        }
        break;
    default: OpenLogin(); break;
    }
}

void UserInfoPopUp::OpenLogin() {
    loginType = Data::LOGIN_TYPE::None;
    base::PreferenceStore* store = Store();
    if (background_) background_->SetActive(true);
    if (saveId_) saveId_->SetValueWithoutNotify(store && store->GetInt("SaveID", 0) == 1);
    if (email_) email_->set_value(store ? store->GetString("ZEB_ID", "") : "");
    if (password_) password_->set_value(store ? store->GetString("ZEB_PW", "") : "");
    ShowAccountForm(true);
    if (engine::GameObject* panel = account_)
        if (auto* group = panel->GetComponent<engine::UiFocusGroup>()) group->Focus(ButtonOf(gameObject().Find("Account/Email")));
}

void UserInfoPopUp::OnClick_SignInWithZEBGame() {
    if (signIn_) signIn_->SetActive(false);
    OpenLogin();
}

void UserInfoPopUp::OnClick_SignInWithGoogle() { GoogleLogin(); }

void UserInfoPopUp::OnClick_SignInGuest() { GuestLogin(); }

void UserInfoPopUp::OnChangeToggle(bool saveId) {
    if (base::PreferenceStore* store = Store()) store->SetInt("SaveID", saveId ? 1 : 0);
}

void UserInfoPopUp::ReturnLoginButtonList() {
    auto* web = WebManager::Ins();
    if ((web && web->IsWaitingPopup()) || isAutoLogin) return;
    ForgetSignIn();
    if (password_) password_->set_value("");
    WipePendingPassword();
    loginType = Data::LOGIN_TYPE::None;
    ShowSignInChoice();
}

void UserInfoPopUp::SendPK(Data::PROTOCOLDATA kind, const std::string& endpoint, const std::string& body) {
    auto* web = WebManager::Ins();
    if (!web) {
        engine::LogError("UserInfoPopUp: no web manager for " + endpoint);
        return;
    }
    web->Send(WebManager::MakePacket(kind, body), endpoint, liveness_.Guard([this](const Data::RecvPacket& p) { ReceivePK(p); }),
              true);
}

void UserInfoPopUp::ZEBLogin() {
    std::string id = email_ ? email_->value() : "";
    id.erase(std::remove(id.begin(), id.end(), ' '), id.end());
    if (id.empty()) return;
    auto* web = WebManager::Ins();
    const Login* login = Login::Ins();
    if (!web || !login) {
        engine::LogError("UserInfoPopUp: no web manager or login scene for the account sign-in");
        return;
    }
    base::PreferenceStore* store = Store();
    if (store) store->SetString("ZEB_ID", id);
    loginType = Data::LOGIN_TYPE::ZEB;
    std::string password = password_ ? password_->value() : "";
    WipePendingPassword();
    if (saveId_ && saveId_->value()) pendingPassword_ = password;
    // The field forgets it at once; the web manager forgets its copy once the request is built.
    if (password_) password_->set_value("");
    web->StartRoutine(web->SendHttpsLogin(
        id, std::move(password), login->setup->deviceId, liveness_.Guard([this](const Data::RecvPacket& p) { ReceivePK(p); }),
        liveness_.Guard([this] {
            WipePendingPassword();
            ShowSignInChoice();
        })));
}

void UserInfoPopUp::SendGuestSignUp() {
    const GameMgr* game = GameMgr::Ins();
    const Login* login = Login::Ins();
    const int country = game ? static_cast<int>(game->CurrentCountry) : 1;
    SendPK(Data::PROTOCOLDATA::SIGNUP, "sign_up_guest.php",
           WebManager::MakeSignUpDataToJson("", "", country, login ? login->setup->deviceId : ""));
}

void UserInfoPopUp::SendGuestLogin(const std::string& guestId) {
    const GameMgr* game = GameMgr::Ins();
    const Login* login = Login::Ins();
    const std::string device = login ? login->setup->deviceId : "";
    SendPK(Data::PROTOCOLDATA::LOGIN, "login_guest.php",
           WebManager::MakeLogInDataToJson(guestId, device, device, game && game->PlaySettingInfo.IsPortraitMode()));
}

void UserInfoPopUp::GuestLogin() {
    loginType = Data::LOGIN_TYPE::Guest;
    base::PreferenceStore* store = Store();
    const std::string guestId = store ? store->GetString("GUEST_PW", "") : "";
    // A guest id of one character or none counts as no guest account: sign up anew.
    if (guestId.size() > 1) SendGuestLogin(guestId);
    else SendGuestSignUp();
}

void UserInfoPopUp::GoogleLogin() {
    auto* web = WebManager::Ins();
    const Login* login = Login::Ins();
    engine::SignInService* service = login ? login->setup->signIn : nullptr;
    loginType = Data::LOGIN_TYPE::Google;
    if (!service) {
        engine::LogError("UserInfoPopUp: no games sign-in service");
        Popup("Login Fail.");
        ShowSignInChoice();
        return;
    }
    if (web) web->SetWaitingPopup(true);
    auto sendLogin = [this, service] {
        const GameMgr* game = GameMgr::Ins();
        const Login* l = Login::Ins();
        Data::LogInData body;
        body.strID = service->UserId();
        body.strUUID = l ? l->setup->deviceId : "";
        body.strEmail = service->Email();
        body.Portrait = game && game->PlaySettingInfo.IsPortraitMode();
        body.strProof = service->IdToken();  // the server checks it and takes the user id from it
        SendPK(Data::PROTOCOLDATA::LOGIN, "login_google.php", engine::WriteRecord(body));
    };
    // Signed in already (a second try, or the platform kept the session): go on as after the sign-in.
    if (service->IsSignedIn()) {
        sendLogin();
        StartRoutine(FetchProfilePicture(service));
        return;
    }
    service->Authenticate(liveness_.Guard([this, sendLogin, service](bool success) {
        if (success) {
            sendLogin();
            StartRoutine(FetchProfilePicture(service));
            return;
        }
        if (auto* w = WebManager::Ins()) w->SetWaitingPopup(false);
        Popup("Login Fail.");
        ShowSignInChoice();
    }));
}

engine::Routine UserInfoPopUp::FetchProfilePicture(engine::SignInService* service) {
    const double until = clocks().time + kProfilePictureSeconds;
    while (clocks().time < until) {
        if (auto picture = service->ProfileImage()) {
            if (auto* game = GameMgr::Ins()) game->MyPic = std::move(picture);
            co_return;
        }
        auto frame = engine::NextFrame();
        co_await frame;
    }
    engine::LogWarning("UserInfoPopUp: no profile picture came from the sign-in service");
}

void UserInfoPopUp::OnChange_InputNickName(const std::string&) { SetConfirmEnabled(false); }

bool UserInfoPopUp::NicknameLocalCheck(const std::string& nick) {
    switch (NicknameRules::Check(nick, content::DBMgr::Ins().FilterTable)) {
    case NicknameRules::Verdict::Count: Popup(ErrorKey(Data::ERRORCODE::NICKNAME_Count)); return false;
    case NicknameRules::Verdict::Slang:
        SetConfirmEnabled(false);
        Popup(ErrorKey(Data::ERRORCODE::NICKNAME_SLANG));
        return false;
    case NicknameRules::Verdict::Ok: return true;
    }
    return false;
}

void UserInfoPopUp::OnClick_CheckNickName() {
    const std::string nick = nickInput_ ? nickInput_->value() : "";
    if (!NicknameLocalCheck(nick)) return;
    SendPK(Data::PROTOCOLDATA::CHECK_NICKNAME, "check_nickname.php", WebManager::MakeNickNameDataToJson(nick));
}

void UserInfoPopUp::OnClick_ConfirmNickName() {
    const std::string nick = nickInput_ ? nickInput_->value() : "";
    if (!NicknameLocalCheck(nick)) return;
    SendPK(Data::PROTOCOLDATA::SET_NICKNAME, "sign_up_nickname.php", WebManager::MakeNickNameDataToJson(nick));
}

}  // namespace online
