// Login: the login scene's controller. StartPatch loads the title popup and sends the version check;
// the answer sets the content address, stops on maintenance or a too old client, and otherwise (after
// the terms consent) runs the intro step: the patcher, the sign-in popup, the tables once per run,
// and the touch to start. The sign-in itself is the UserInfoPopUp's.
//
// The scene's root object is "Login"; the popups come from common bundles through the setup:
//   Login/LoginPopup                     bundle "login", asset "Login"
//   Login/AgreementPopup                 bundle "login", asset "AgreementPopup"
//   Login/LoginPopup/UserInfoPopup       bundle "userinfopopup", asset "UserInfoPopup"
#pragma once

#include <memory>
#include <string>

#include "engine/core/liveness.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "engine/scene/component.h"
#include "online/account/login_setup.h"
#include "online/protocol/packets.h"

namespace online {

class LoginPopup;
class UIAgreementPopup;
class UserInfoPopUp;

class Login final : public engine::Component, public engine::SingleInstance<Login> {
public:
    enum class STATE : int { None = -1, Patch_Start = 0, Patch_End = 1, LoadResource_Start = 2, LoadResource_End = 3, End = 4 };

    std::shared_ptr<LoginSetup> setup = std::make_shared<LoginSetup>();
    STATE mState = STATE::None;

    // Loads the title popup (once), shows it, and sends the version check; ends once it is sent.
    engine::Routine StartPatch();
    void ReceivePK(const Data::RecvPacket& packet);
    // After the consent: patch, sign-in popup, tables, touch to start.
    engine::Routine IntroStep();

    LoginPopup* loginPopup() const { return loginPopup_; }
    UIAgreementPopup* agreementPopup() const { return agreementPopup_; }
    UserInfoPopUp* userInfoPopup() const { return userInfoPopup_; }
    // The tables were read in this run (a second pass after a logout skips them).
    static bool TablesRead();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnVersion(const Data::RecvPacket& packet);
    void OnCheckingInfo(const Data::RecvPacket& packet);
    void AfterVersionAccepted();
    // Tables through the setup's hook or from the data folder; the reason when they cannot be read.
    bool ReadTables(std::string& error);
    void Send(Data::PROTOCOLDATA kind, const std::string& endpoint);
    void Quit();

    LoginPopup* loginPopup_ = nullptr;
    UIAgreementPopup* agreementPopup_ = nullptr;
    UserInfoPopUp* userInfoPopup_ = nullptr;
    bool introStarted_ = false;
    bool rePatched_ = false;  // the content was fetched again once for tables that could not be read
    engine::Liveness liveness_;
};

}  // namespace online
