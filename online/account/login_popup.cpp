// The title popup: intro, title, version label and the touch to start.
#include "online/account/login_popup.h"

#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"
#include "online/account/focus_keys.h"
#include "online/account/login.h"
#include "online/account/user_info_popup.h"

namespace online {

engine::GameObject* LoginPopup::Child(const char* path) const {
    engine::GameObject* child = gameObject().Find(path);
    if (!child) engine::LogError("LoginPopup: no child \"" + std::string(path) + "\"");
    return child;
}

void LoginPopup::Awake() {
    intro_ = Child("Intro");
    title_ = Child("Title");
    touchToStart_ = Child("TouchToStart");
    if (intro_) intro_->SetActive(false);
    if (title_) title_->SetActive(false);
    ShowTouchToStart(false);
    if (touchToStart_)
        if (auto* button = touchToStart_->GetComponent<engine::Button>())
            button->on_click.Connect(liveness_.Guard([this] { OpenTouchToStart(); }));
    if (engine::GameObject* label = gameObject().Find("TouchToStart/Label"))
        if (auto* text = label->GetComponent<engine::Label>()) text->set_text(content::DBMgr::Ins().GetString("TouchToStart"));
}

void LoginPopup::Start() {
    const Login* login = Login::Ins();
    if (engine::GameObject* version = gameObject().Find("Version"))
        if (auto* label = version->GetComponent<engine::Label>()) label->set_text(login ? login->setup->appVersion : std::string());
}

void LoginPopup::OnDestroy() { liveness_.End(); }

void LoginPopup::Update() { TabMovesFocus(GetComponent<engine::UiFocusGroup>(), input()); }

void LoginPopup::StartPatch() {
    gameObject().SetActive(true);
    if (introStarted_) return;
    introStarted_ = true;
    StartRoutine(Intro());
}

engine::Routine LoginPopup::Intro() {
    const Login* login = Login::Ins();
    const std::shared_ptr<LoginSetup> setup = login ? login->setup : std::make_shared<LoginSetup>();
    if (intro_) intro_->SetActive(true);
    if (setup->playMusic) setup->playMusic("login_intro", false);
    auto wait = engine::WaitSeconds(setup->introSeconds);
    co_await wait;
    if (intro_) intro_->SetActive(false);
    if (title_) title_->SetActive(true);
    if (setup->playMusic) setup->playMusic("login_title", true);
    introDone_ = true;
}

void LoginPopup::ShowTouchToStart(bool shown) {
    if (touchToStart_) touchToStart_->SetActive(shown);
}

void LoginPopup::OpenTouchToStart() {
    ShowTouchToStart(false);
    Login* login = Login::Ins();
    UserInfoPopUp* popup = login ? login->userInfoPopup() : nullptr;
    if (!popup) {
        engine::LogError("LoginPopup: touched to start with no sign-in popup");
        return;
    }
    popup->AutoLogin();
}

}  // namespace online
