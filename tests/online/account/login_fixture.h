// The login scene in a stepped world against a real rhythm-server in-process (SQLite in a temporary
// folder, dev TLS): the game state, the web manager, the templates of assets/templates, a recording
// error popup, the games sign-in stand-in, and helpers that press controls by their object paths.
#pragma once

#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/popup/popup_components.h"
#include "content/db_mgr.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/services/local_sign_in_service.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_components.h"
#include "online/account/login.h"
#include "online/account/login_popup.h"
#include "online/account/login_scene.h"
#include "online/account/logout_popup.h"
#include "online/account/ui_agreement_popup.h"
#include "online/account/user_info_popup.h"
#include "online/protocol/account_records.h"
#include "online/protocol/signed_token.h"
#include "server/server_runtime.h"
#include "server/service/version_service.h"
#include "server/store/open_store.h"
#include "tests/online/online_fixture.h"

namespace online::test {

// The server's settings and GoogleToken both use this key; a token signed with another one would
// not match what the server checks against.
inline constexpr const char* kGoogleKey = "stand-in-signing-key-for-tests";

// A rhythm-server of its own for one test.
class TestServer {
public:
    TestServer() {
        // mkdtemp needs the six X's at the end and writes the chosen name over them, so the
        // pattern is a string of its own that can be changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "rhythm-login-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~TestServer() {
        // The server is stopped first, as its store and its TLS files lie in the folder about to
        // be removed.
        Stop();
        std::filesystem::remove_all(dir_);
    }
    // SetConfig and Start both open this address, which is how a value set before the start
    // reaches the running server.
    std::string storeAddress() const { return "sqlite:" + (dir_ / "store.sqlite").string(); }
    // Before Start: a configuration value of the server's store ("version", "maintenance", ...).
    void SetConfig(const std::string& key, const std::string& value) {
        auto store = server::OpenStore(storeAddress(), 1);
        // An ASSERT in a helper leaves only the helper. The failure is recorded, but the calling
        // test goes on.
        ASSERT_TRUE(store) << store.error().message;
        ASSERT_TRUE(store.value()->SetConfig(key, value).ok());
    }
    void Start() {
        server::RuntimeOptions options;
        options.store = storeAddress();
        options.devTlsDir = (dir_ / "tls").string();
        // The lowered argon2 limits keep password hashing cheap, so that making accounts and
        // signing in do not slow the tests.
        options.settings.argon2_opslimit = 1;
        options.settings.argon2_memlimit = 8192;
        options.settings.google_signin_key = kGoogleKey;
        options.settings.threads = 8;
        // The server writes through this pointer while it runs. The log is declared before the
        // runtime, so it is destroyed after it.
        options.log = &log_;
        auto runtime = server::ServerRuntime::Start(std::move(options));
        ASSERT_TRUE(runtime) << runtime.error().message;
        runtime_ = std::move(runtime.value());
    }
    // Stops serving; the request log can be read after.
    void Stop() {
        // Makes a second call harmless: a test may stop the server to read the log, and the
        // destructor calls Stop again.
        if (!runtime_) return;
        runtime_->Stop();
        runtime_->Wait();
        runtime_.reset();
    }
    std::string log() const { return log_.str(); }
    // Like caFile and CreateAccount, this needs a running server: the runtime exists only between
    // a successful Start and Stop. The reference belongs to the runtime, so copy it if it is
    // needed after that.
    const std::string& base() const { return runtime_->baseUrl(); }
    std::string caFile() const { return runtime_->tls().caCertificate; }
    // An e-mail account made at the account service, as its own sign-up page would.
    bool CreateAccount(const std::string& email, const std::string& password, int country = 104) {
        httplib::SSLClient client("127.0.0.1", runtime_->port());
        // The server's development certificate is not known to the system, so its own CA file is
        // given and verification can stay on.
        client.set_ca_cert_path(caFile().c_str());
        client.enable_server_certificate_verification(true);
        const httplib::Params form{{"work_type", "SIGN_UP"}, {"mb_email", email}, {"mb_password", password},
                                   {"mb_country", std::to_string(country)}};
        const auto reply = client.Post("/zeb.module.Series9/zeb.Series9.basic.php", form);
        // No reply at all, or a status other than 200, gives false.
        if (!reply || reply->status != 200) return false;
        const auto answer = engine::ReadRecord<Data::PacketHttps>(reply->body);
        // Status 200 alone does not mean an account was made; the record in the body must read
        // well and carry a result of 1.
        return answer && answer->main_data.result_status == 1;
    }
    static std::string GoogleToken(const std::string& userId, const std::string& email) {
        // The expiry is in seconds since the epoch, so it comes from the system clock; the token
        // is good for 3600 seconds, one hour from now.
        const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::system_clock::now().time_since_epoch()).count();
        return Data::SignIdentityToken({"rhythm-signin-standin", "rhythm-game", userId, email, now + 3600}, kGoogleKey);
    }

private:
    std::filesystem::path dir_;
    std::ostringstream log_;
    std::unique_ptr<server::ServerRuntime> runtime_;
};

// The world is given this function when it is built, so that the templates can be instantiated
// with engine, popup and account components alike.
inline void RegisterForLogin(engine::ComponentRegistry& r) {
    engine::RegisterEngineComponents(r);
    app::RegisterPopupComponents(r);
    RegisterAccountComponents(r);
}

// One run of the game's login scene. The preference store is the test's, so that a second run sees
// what the first one stored.
struct LoginWorld {
    ::test::SteppedWorld stepped{::test::WorldOptions{60, 1000, {&RegisterForLogin}}};
    engine::World& world = stepped.world();
    engine::TemplateLibrary library{stepped.registry()};
    RecordingPopup popup;
    ::test::MemoryPreferences& store;
    std::unique_ptr<engine::LocalSignInService> google;
    // Shared with the Login component, so a test that changes a field here after construction
    // changes what the login reads. The hooks capture this object's address, so a LoginWorld must
    // stay where it was made.
    std::shared_ptr<LoginSetup> setup = std::make_shared<LoginSetup>();
    engine::GameObject* managers = nullptr;
    GameMgr* game = nullptr;
    WebManager* web = nullptr;
    Login* login = nullptr;
    int nextCalls = 0;
    int quits = 0;
    std::vector<std::string> opened;
    std::string contentAddress;

    LoginWorld(::test::MemoryPreferences& prefs, const std::string& serverBase, const std::string& caFile,
               engine::LocalSignInSettings googleProfile = {})
        : store(prefs) {
        // The flag is static and outlives a LoginWorld. Clearing it lets a second run in the same
        // process start with its tables unread.
        content::DBMgr::IsReadTable = false;
        for (const auto& [name, file] : {std::pair{"Login", "login/Login.json"}, {"AgreementPopup", "login/AgreementPopup.json"},
                                         {"UserInfoPopup", "userinfopopup/UserInfoPopup.json"},
                                         {"LogoutPopup", "logoutpopup/LogoutPopup.json"}}) {
            const auto added = library.AddFile(name, std::string(RHYTHM_TEMPLATES_DIR) + "/" + file);
            // EXPECT is used because an ASSERT returns from its function and cannot be used in a
            // constructor.
            EXPECT_TRUE(added) << added.error().message;
        }
        auto* ui = world.CreateObject("UI");
        ui->AddComponent<engine::UiEventSystem>();
        managers = world.CreateObject("Managers");
        world.DontDestroyOnLoad(managers);
        // Inactive while the web settings, preference store, popup and quit hook are set, so that
        // nothing in Managers becomes active half configured.
        managers->SetActive(false);
        web = managers->AddComponent<WebManager>();
        web->goWaitingPopup = world.CreateObject("WaitingPopup", managers);
        WebSettings settings;
        settings.gameServerUrl = serverBase;
        settings.caFile = caFile;
        // Shorter than RunUntil's default limit of 8000 ms, so a request that times out can still
        // show its result within the wait.
        settings.totalTimeout = std::chrono::milliseconds(5000);
        web->SetSettings(settings);
        game = managers->AddComponent<GameMgr>();
        game->SetPreferenceStore(&store);
        game->errorPopUp = &popup;
        game->quitHook = [this] { ++quits; };
        managers->SetActive(true);
        google = std::make_unique<engine::LocalSignInService>(std::move(googleProfile));

        // Templates are found by the asset name they were added under above; the first argument is
        // not used. An unknown name or a failed instantiation gives null.
        setup->instantiate = [this](const std::string&, const std::string& asset, engine::GameObject* parent) -> engine::GameObject* {
            const engine::Template* t = library.Find(asset);
            if (!t) return nullptr;
            auto made = t->Instantiate(world, parent);
            return made ? made.value() : nullptr;
        };
        // Stands in for reading the real tables: it fills the nickname filter with one word, which
        // a test can type to be refused.
        setup->readTables = [](std::string&) {
            content::DBMgr::Ins().FilterTable = {"slangword"};
            return true;
        };
        setup->next = [this] { ++nextCalls; };
        setup->deviceId = "device-under-test";
        // The client version rule reads this as 108, so a server version of 109 or more makes this
        // client too old.
        setup->appVersion = "1.0.8";
        setup->storeUrl = "https://store.example.test/rhythm";
        // The trailing slash matters, because the policy's name is appended directly to this text.
        setup->policyBaseUrl = "https://policy.example.test/";
        setup->openUrl = [this](const std::string& url) { opened.push_back(url); };
        setup->setContentAddress = [this](const std::string& address) { contentAddress = address; };
        setup->signIn = google.get();
        // The same UTC+9 in which maintenance times are given, so they are shown here unchanged
        // whatever zone the machine is in.
        setup->timeZone = engine::TimeZone::Fixed(std::chrono::hours(9));
        setup->introSeconds = 0.1;

        auto* root = world.CreateObject("Login");
        // The component is added to an inactive object so that the test's setup replaces its
        // default one before the login becomes active.
        root->SetActive(false);
        login = root->AddComponent<Login>();
        login->setup = setup;
        root->SetActive(true);
        stepped.Frame();
    }
    // Objects in the world point at the popup, the sign-in service and this object's hooks.
    // Members declared after the world would be destroyed before it, so the objects must go first.
    ~LoginWorld() { world.DestroyAll(); }

    // Runs frames until the condition holds, and gives false when the limit passes first. The
    // transfers are real, so between checks the sign-in service is stepped and the web client gets
    // up to 2 ms to move its traffic; frames alone would not bring the answers in.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(8000)) {
        return stepped.WaitUntil(done, limit, [this] {
            google->Step();
            web->client().Wait(std::chrono::milliseconds(2));
        });
    }
    // Settles: no transfer out and no routine of the web manager left.
    bool Idle() {
        return RunUntil([this] { return web->client().active() == 0 && !web->IsWaitingPopup(); });
    }

    // An object by its path from the scene root, "Login/LoginPopup/TouchToStart".
    engine::GameObject* At(const std::string& path) const {
        const std::string prefix = "Login/";
        EXPECT_EQ(path.rfind(prefix, 0), 0u) << path;
        // Find starts at the Login object itself, so "Login/" is cut off. A path without that
        // prefix is recorded as a failure and still loses its first six characters.
        return login->gameObject().Find(path.substr(prefix.size()));
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* o = At(path);
        // A missing object counts as not shown, and so does an active one under an inactive
        // parent.
        return o && o->activeInHierarchy();
    }
    // Presses a control as the app's test aids do: by path, only when it is shown.
    void Press(const std::string& path) {
        engine::GameObject* o = At(path);
        ASSERT_TRUE(o) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not shown";
        auto* button = o->GetComponent<engine::Button>();
        ASSERT_TRUE(button) << path;
        ASSERT_TRUE(button->isEnabled()) << path << " is disabled";
        button->Click();
    }
    // Unlike Press, this does not ask whether the control is shown: a hidden button can be
    // enabled.
    bool Enabled(const std::string& path) const {
        engine::GameObject* o = At(path);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        return button && button->isEnabled();
    }
    void Type(const std::string& path, const std::string& text) {
        engine::GameObject* o = At(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        auto* input = o->GetComponent<engine::TextInput>();
        ASSERT_TRUE(input) << path;
        // Cleared first, so the new text replaces what was there instead of following it.
        input->set_value("");
        input->Type(text);
    }
    std::string Value(const std::string& path) const {
        engine::GameObject* o = At(path);
        auto* input = o ? o->GetComponent<engine::TextInput>() : nullptr;
        return input ? input->value() : "<none>";
    }
    void SetToggle(const std::string& path, bool value) {
        engine::GameObject* o = At(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        // Sets the state instead of flipping it, so the earlier state of the toggle does not
        // matter.
        o->GetComponent<engine::Toggle>()->set_value(value);
    }
    std::string LastPopup() const { return popup.texts.empty() ? std::string() : popup.texts.back(); }

    // The road to the touch to start: version check, the consent on a first run, the intro step.
    void StartToTouch() {
        login->StartRoutine(login->StartPatch());
        // A popup also ends the wait, so an error is reported with its text at once instead of
        // after the full time limit.
        ASSERT_TRUE(RunUntil([this] { return Shown("Login/AgreementPopup") || Shown("Login/LoginPopup/TouchToStart") || popup.shown; }))
            << "no consent, touch to start or popup";
        ASSERT_FALSE(popup.shown) << LastPopup();
        // Skipped when the preference store already holds a consent, as on a second run. Only the
        // two required marks are set; the third is optional.
        if (Shown("Login/AgreementPopup")) {
            SetToggle("Login/AgreementPopup/Frame/Toggle1", true);
            SetToggle("Login/AgreementPopup/Frame/Toggle2", true);
            Press("Login/AgreementPopup/Frame/Confirm");
        }
        ASSERT_TRUE(RunUntil([this] { return Shown("Login/LoginPopup/TouchToStart"); }));
    }
    // Touch to start, and wait for the sign-in choice or whatever the stored sign-in leads to.
    void Touch() { Press("Login/LoginPopup/TouchToStart"); }
    bool WaitForNickname() {
        // The wait ends on a popup too, so the nickname page is checked once more: false means a
        // popup came instead or the time ran out.
        return RunUntil([this] { return Shown("Login/LoginPopup/UserInfoPopup/NickName") || popup.shown; }) &&
               Shown("Login/LoginPopup/UserInfoPopup/NickName");
    }
    // Picks a nickname that the server takes, and waits for the hand-over.
    void ChooseNickname(const std::string& nick) {
        // No popup may be open at this point, or the wait after the check would end at once on the
        // old one.
        Type("Login/LoginPopup/UserInfoPopup/NickName/Input", nick);
        Press("Login/LoginPopup/UserInfoPopup/NickName/Check");
        ASSERT_TRUE(RunUntil([this] { return popup.shown; }));
        ASSERT_EQ(LastPopup(), "THIS IS A ID YOU CAN USE.");
        // The popup must be closed before Confirm, because the next wait takes any open popup as a
        // refusal.
        popup.Close();
        Press("Login/LoginPopup/UserInfoPopup/NickName/Confirm");
        // The count is not reset here, so in a world that has already handed over this wait ends
        // at once.
        ASSERT_TRUE(RunUntil([this] { return nextCalls > 0 || popup.shown; })) << "no hand-over";
        ASSERT_FALSE(popup.shown) << LastPopup();
    }
};

// Fresh tables and nobody signed in, for each test.
struct LoginTest : ::testing::Test {
    OnlineTables tables;
    // Made but not started, so that a test can first call SetConfig. The store below outlives any
    // LoginWorld in the test's body, which lets two runs share what was saved.
    TestServer server;
    ::test::MemoryPreferences store;
};

}  // namespace online::test
