// The login scene's version check, maintenance window, consent and intro step.
#include "online/account/login.h"

#include <filesystem>

#include "content/asset_bundle.h"
#include "content/asset_bundle_mgr.h"
#include "content/db_mgr.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "online/account/client_version.h"
#include "online/account/consent_rules.h"
#include "online/account/content_address.h"
#include "online/account/login_popup.h"
#include "online/account/maintenance_window.h"
#include "online/account/ui_agreement_popup.h"
#include "online/account/user_info_popup.h"
#include "online/game/game_mgr.h"
#include "online/protocol/answer_records.h"
#include "online/web/common_error.h"
#include "online/web/web_manager.h"

namespace online {

namespace {

// Drives the login scene from the version request to the touch-to-start prompt. StartPatch sets up
// the title popup and sends the request; the answer returns through ReceivePK and leads to the
// maintenance message, to an error that retries or quits, or through the consent to IntroStep,
// which runs the patch, creates the sign-in popup and reads the tables. Replies and popup
// callbacks may come after this controller is destroyed, so they are tied to liveness_, which
// OnDestroy ends.
void ShowError(const std::string& key, std::function<void()> onClose = {}) {
    if (auto* game = GameMgr::Ins()) game->OpenErrorPopup(key, std::move(onClose));
    else engine::LogError("Login: no game state to show \"" + key + "\"");
}

}  // namespace

bool Login::TablesRead() { return content::DBMgr::IsReadTable; }

void Login::Awake() {
    if (Ins() && Ins() != this) engine::LogWarning("Login: a second login controller woke; the first stays the instance");
    else SetIns(this);
}

void Login::OnDestroy() {
    // Ended first, so that callbacks still held by the web manager or an open popup find the
    // controller gone and do not use their captured this.
    liveness_.End();
    ClearIns(this);
}

void Login::Quit() {
    if (auto* game = GameMgr::Ins()) game->QuitGame();
}

void Login::Send(Data::PROTOCOLDATA kind, const std::string& endpoint) {
    auto* web = WebManager::Ins();
    if (!web) {
        engine::LogError("Login: no web manager for " + endpoint);
        return;
    }
    // The lambda captures a bare this and the answer comes later; Guard ties the call to
    // liveness_.
    web->Send(WebManager::MakePacket(kind, ""), endpoint,
              liveness_.Guard([this](const Data::RecvPacket& p) { ReceivePK(p); }), true);
}

engine::Routine Login::StartPatch() {
    if (!loginPopup_ && setup->instantiate) {
        if (engine::GameObject* object = setup->instantiate("login", "Login", &gameObject())) {
            // Kept inactive while the patch runs from here; IntroStep activates the object once
            // the patch step is over.
            object->SetActive(false);
            loginPopup_ = object->GetComponent<LoginPopup>();
            if (!loginPopup_) engine::LogError("Login: the template login/Login has no LoginPopup");
        }
    }
    if (!loginPopup_) {
        engine::LogError("Login: no title popup (bundle \"login\", asset \"Login\")");
    } else {
        loginPopup_->StartPatch();
    }
    // Sent even when the title popup could not be made, so the version, maintenance and consent
    // steps do not depend on it.
    Send(Data::PROTOCOLDATA::CHECKVERSION, "version_check.php");
    co_return;
}

void Login::ReceivePK(const Data::RecvPacket& packet) {
    switch (packet.eDType) {
    case Data::PROTOCOLDATA::CHECKVERSION: OnVersion(packet); break;
    case Data::PROTOCOLDATA::CHECKING_INFO: OnCheckingInfo(packet); break;
    case Data::PROTOCOLDATA::ERROR: ShowCommonError(packet); break;
    default: break;
    }
}

void Login::OnVersion(const Data::RecvPacket& packet) {
    const auto answer = engine::ReadRecord<Data::CheckVersion>(packet.strJson);
    if (!answer) {
        engine::LogError("Login: the version answer is not a record: " + packet.strJson.substr(0, 200));
        // Closing the error sends the same request again, so an unreadable answer can be retried
        // as often as the player likes.
        ShowError("server error", liveness_.Guard([this] { Send(Data::PROTOCOLDATA::CHECKVERSION, "version_check.php"); }));
        return;
    }
    if (auto* game = GameMgr::Ins()) game->isAlpha = answer->isAlpha;
    // Version 0 means maintenance: the window is asked for instead, and neither the content
    // address nor the client version of this answer is looked at.
    if (answer->version == 0) {
        Send(Data::PROTOCOLDATA::CHECKING_INFO, "CheckingInfo.php");
        return;
    }
    // Content from elsewhere than HTTPS (or the loopback of a test) is never fetched.
    const auto address = ContentAddress::Make(answer->CDN, answer->CDNIndex, setup->allowLoopbackHttpContent);
    if (!address) {
        engine::LogError("Login: " + address.error().message);
        ShowError("server error", [this, life = liveness_.watch()] {
            if (life.alive()) Quit();
        });
        return;
    }
    if (setup->setContentAddress) setup->setContentAddress(*address);
    // With appVersion "1.0.8" the number is 108: a server version of 109 ends in the store page
    // and Quit, while 108 or lower goes on to the consent.
    if (ClientVersion::TooOld(setup->appVersion, answer->version)) {
        // TooOld is also true for text that is no number; reading it again tells that case apart
        // in the log, though the player sees the same message.
        if (!ClientVersion::Number(setup->appVersion))
            engine::LogError("Login: the app version \"" + setup->appVersion + "\" is not a version number");
        ShowError(ErrorKey(Data::ERRORCODE::DIFFERENT_VERSION), [this, life = liveness_.watch()] {
            if (!life.alive()) return;
            if (setup->openUrl && !setup->storeUrl.empty()) setup->openUrl(setup->storeUrl);
            Quit();
        });
        return;
    }
    AfterVersionAccepted();
}

void Login::AfterVersionAccepted() {
    auto* game = GameMgr::Ins();
    base::PreferenceStore* store = game ? game->preferenceStore() : nullptr;
    // Shared by both ways past the consent. introStarted_ lets it start the step once, even if the
    // popup calls it again; the retry after a table failure starts IntroStep directly and so is
    // not held back by the flag.
    auto intro = [this, life = liveness_.watch()] {
        if (!life.alive() || introStarted_) return;
        introStarted_ = true;
        StartRoutine(IntroStep());
    };
    if (store && ConsentRules::Given(*store)) {
        intro();
        return;
    }
    if (!agreementPopup_ && setup->instantiate) {
        if (engine::GameObject* object = setup->instantiate("login", "AgreementPopup", &gameObject()))
            agreementPopup_ = object->GetComponent<UIAgreementPopup>();
    }
    if (!agreementPopup_) {
        engine::LogError("Login: no agreement popup (bundle \"login\", asset \"AgreementPopup\"); the consent cannot be asked");
        // Leaving without calling intro means that no patch or table read starts while the consent
        // is not given.
        return;
    }
    agreementPopup_->Open(intro);
}

void Login::OnCheckingInfo(const Data::RecvPacket& packet) {
    const auto answer = engine::ReadRecord<Data::CheckingInfo>(packet.strJson);
    auto* game = GameMgr::Ins();
    const auto now = game ? game->UtcNow() : std::chrono::system_clock::now();
    // Empty in two cases, an answer that is no record and times that Local cannot turn into a
    // window; both end in the general maintenance message below.
    const auto times = answer ? MaintenanceWindow::Local(answer->start, answer->end, setup->timeZone, now) : std::nullopt;
    auto quit = [this, life = liveness_.watch()] {
        if (life.alive()) Quit();
    };
    if (!times) {
        // The window cannot be told; the maintenance itself can.
        engine::LogError("Login: the maintenance window \"" + (answer ? answer->start + "\" - \"" + answer->end : packet.strJson) +
                         "\" cannot be read");
        ShowError(ErrorKey(Data::ERRORCODE::CHECK_MAINTENANCE), quit);
        return;
    }
    const std::string message = MaintenanceWindow::Message(content::DBMgr::Ins().GetString("Checking"), *times);
    ShowError(message, quit);
}

bool Login::ReadTables(std::string& error) {
    // A supplied readTables replaces the default reader entirely, and its result and error text
    // are passed on unchanged.
    if (setup->readTables) return setup->readTables(error);
    if (auto read = content::DBMgr::Ins().ReadFromDataFolder(); !read) {
        error = read.error().message;
        return false;
    }
    return true;
}

engine::Routine Login::IntroStep() {
    mState = STATE::Patch_Start;
    // Without a runPatch hook the step passes straight on to loading; with one, nothing below runs
    // until the patch routine has finished.
    if (setup->runPatch) {
        engine::Routine patch = setup->runPatch();
        co_await std::move(patch);
    }
    mState = STATE::Patch_End;

    mState = STATE::LoadResource_Start;
    if (loginPopup_) loginPopup_->gameObject().SetActive(true);
    // The sign-in popup is made as a child of the title popup, so without that one it is not
    // created. One left by an earlier run of this step is used again.
    if (!userInfoPopup_ && setup->instantiate && loginPopup_) {
        if (engine::GameObject* object = setup->instantiate("userinfopopup", "UserInfoPopup", &loginPopup_->gameObject()))
            userInfoPopup_ = object->GetComponent<UserInfoPopUp>();
    }
    if (!userInfoPopup_) engine::LogError("Login: no sign-in popup (bundle \"userinfopopup\", asset \"UserInfoPopup\")");

    // The flag is static, so tables read earlier are not read again. It is set only after a
    // successful read, which makes a repeated step try once more.
    if (!TablesRead()) {
        std::string error;
        if (!ReadTables(error)) {
            // The game never runs on empty tables. The first time the content is fetched again at
            // once; if even that cannot be read, at the next start, and the game quits.
            engine::LogError("Login: the tables cannot be read: " + error);
            // Taken before the flag changes and captured by value: the first failure gives true
            // and restarts the step when the popup closes, the second gives false and quits. Both
            // call rePatch first.
            const bool again = !rePatched_;
            rePatched_ = true;
            const std::string key = again ? "Login.TablesRepatch" : "Login.TablesFailed";
            ShowError(content::DBMgr::Ins().GetString(key) + "\n" + error, [this, again, life = liveness_.watch()] {
                if (!life.alive()) return;
                if (setup->rePatch) setup->rePatch();
                if (again) StartRoutine(IntroStep());
                else Quit();
            });
            // Ends this run with mState still at LoadResource_Start and no touch prompt; only a
            // restarted step can get to the end.
            co_return;
        }
        content::DBMgr::IsReadTable = true;
    }
    if (loginPopup_) loginPopup_->ShowTouchToStart(true);
    mState = STATE::LoadResource_End;
}

}  // namespace online
