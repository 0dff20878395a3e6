// The client's start-up, its frames and its end.
#include "app/root/client_root.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/attend/attend_components.h"
#include "app/frame/animation_mgr.h"
#include "app/frame/frame_components.h"
#include "app/frame/scene_mgr.h"
#include "app/frame/ui_loading.h"
#include "app/popup/popup_components.h"
#include "app/popup/ui_choice_popup.h"
#include "app/popup/ui_exit_popup.h"
#include "app/popup/ui_notice_popup.h"
#include "app/program/client_settings.h"
#include "app/program/content_patch.h"
#include "app/program/content_location.h"
#include "app/program/embedded_server.h"
#include "app/program/error_popup_adapter.h"
#include "app/program/failing_error_view.h"
#include "app/program/game_stage_services.h"
#include "app/program/program_ticker.h"
#include "app/program/road_driver.h"
#include "app/program/run_overlay_store.h"
#include "app/program/song_bundle_clips.h"
#include "app/program/stage_session.h"
#include "app/root/attend_road.h"
#include "app/root/login_road.h"
#include "app/root/scene_road.h"
#include "app/root/result_road.h"
#include "app/root/select_road.h"
#include "app/ads/ads_components.h"
#include "app/coupon/coupon_components.h"
#include "app/quest/quest_components.h"
#include "app/shop/shop_components.h"
#include "app/result/result_components.h"
#include "app/result/result_popup_components.h"
#include "app/result/timing_components.h"
#include "app/select/info_components.h"
#include "app/select/music_select_components.h"
#include "app/select/select_components.h"
#include "app/start/start_components.h"
#include "app/widgets/widget_components.h"
#include "content/asset_bundle_mgr.h"
#include "content/builtin_strings.h"
#include "content/bundle_assets.h"
#include "content/db_mgr.h"
#include "content/music_download/music_download_components.h"
#include "content/patch/patch_components.h"
#include "content/patch/patch_system.h"
#include "content/language_code.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/loop_audio_clock.h"
#include "engine/core/log.h"
#include "engine/io/device.h"
#include "engine/io/encrypted_preference_store.h"
#include "engine/io/key_file.h"
#include "engine/services/local_notification_service.h"
#include "engine/services/local_sign_in_service.h"
#include "engine/render/host.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_components.h"
#include "online/account/login.h"
#include "online/account/login_scene.h"
#include "online/game/game_mgr.h"
#include "online/notify/notification_mgr.h"
#include "online/protocol/signed_token.h"
#include "online/web/web_manager.h"
#include "stage/input/new_kv_key_input_script.h"
#include "stage/input/pad_key_bindings.h"
#include "stage/manager/new_kv_main_stage_game_mgr.h"
#include "stage/sound_mgr.h"
#include "stage/stage_components.h"

#ifndef RHYTHM_DEFAULT_CONTENT
#define RHYTHM_DEFAULT_CONTENT "build/content"
#endif

namespace app {
namespace {

// --until-scene gives up after this many seconds of wall time unless --quit-after sets the end.
constexpr double kUntilSceneSeconds = 300;

// A persistent object at the root, alive for the whole run.
engine::GameObject* Persistent(engine::World& world, const std::string& name) {
    auto* object = world.CreateObject(name);
    world.DontDestroyOnLoad(object);
    return object;
}

// The UI's own camera (1080 units high, the UI layer only, over every stage camera) and its events.
engine::GameObject* MakeUiRoot(engine::World& world, engine::GameObject* root) {
    root->AddComponent<engine::UiEventSystem>();
    auto* cameraObject = world.CreateObject("UICamera", root);
    cameraObject->transform().set_localPosition({0, 0, -100});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->design_height = 1080;
    // A portrait window shows the whole width of every popup.
    camera->design_min_width = 1080;
    camera->depth = 100;
    camera->culling_mask = engine::Layers::GetMask({"UI"});
    return cameraObject;
}

// The player the desktop sign-in stand-in signs in as: one per device, with an id token our server checks.
engine::LocalSignInSettings StandInProfile(const std::string& deviceId, const std::string& key) {
    engine::LocalSignInSettings profile;
    profile.fail = key.empty();
    profile.userId = "desktop-" + deviceId;
    profile.email = "player-" + deviceId.substr(0, 8) + "@desktop.invalid";
    profile.userName = "Player";
    Data::IdentityClaims claims;
    claims.iss = "rhythm-signin-standin";
    claims.aud = "rhythm-game";
    claims.sub = profile.userId;
    claims.email = profile.email;
    claims.exp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() +
                 24 * 3600;
    if (!key.empty()) profile.idToken = Data::SignIdentityToken(claims, key);
    // Its picture: a disc in a colour of this device's own, ringed in white.
    auto picture = std::make_shared<engine::ProfilePicture>();
    picture->width = picture->height = 96;
    picture->rgba.resize(96 * 96 * 4);
    const std::size_t hash = std::hash<std::string>{}(deviceId);
    const std::uint8_t r = 80 + hash % 160, g = 80 + (hash >> 8) % 160, b = 80 + (hash >> 16) % 160;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const float d = std::hypot(x - 47.5f, y - 47.5f);
            std::uint8_t* px = &picture->rgba[(y * 96 + x) * 4];
            const bool ring = d > 40 && d <= 46, inside = d <= 40;
            px[0] = ring ? 255 : r;
            px[1] = ring ? 255 : g;
            px[2] = ring ? 255 : b;
            px[3] = ring || inside ? 255 : 0;
        }
    profile.picture = std::move(picture);
    return profile;
}

}  // namespace

// What the root owns, declared in the order it is built: each part may use those above it.
struct ClientRoot::Parts {
    std::unique_ptr<engine::Device> device;
    std::string deviceId;
    std::unique_ptr<EmbeddedServer> embedded;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::Host> host;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::LoopAudioClock> audioClock;
    std::unique_ptr<content::AssetBundleMgr> bundles;
    std::unique_ptr<engine::EncryptedPreferenceStore> saved;
    std::unique_ptr<RunOverlayStore> preferences;
    std::unique_ptr<GameStageServices> services;
    ErrorPopupAdapter popupView;
    std::unique_ptr<FailingErrorView> failingView;
    SongBundleClips clips;
    std::unique_ptr<stage::SoundMgr> sound;
    std::string signInKey;  // the desktop sign-in stand-in signs its id tokens with it
    std::unique_ptr<engine::LocalSignInService> signIn;
    std::unique_ptr<engine::LocalNotificationService> notifications;
};

ClientRoot::ClientRoot(const ProgramOptions& options) : options_(options), parts_(std::make_unique<Parts>()) {}

ClientRoot::~ClientRoot() {
    // Components hold the services, the sound manager and the preferences: the objects go first.
    if (parts_ && parts_->host) {
        stage::StageServices::ClearIns(parts_->services.get());
        UIExitPopup::quitGame = nullptr;
        UINoticePopup::hooks = {};
        ClearSelectScene();
        ClearResultScene();
        ClearDailyCheckScene();
        parts_->host->world().DestroyAll();
    }
    parts_.reset();
}

engine::World& ClientRoot::world() { return host_->world(); }

EmbeddedServer* ClientRoot::embeddedServer() { return parts_ ? parts_->embedded.get() : nullptr; }

engine::Result<std::unique_ptr<ClientRoot>> ClientRoot::Create(const ProgramOptions& options) {
    std::unique_ptr<ClientRoot> root(new ClientRoot(options));
    if (engine::Status built = root->Build(); !built) {
        // Build marks the server's failures; everything else is the set-up's.
        const int code = built.error().code == kExitServer ? kExitServer : kExitSetup;
        return engine::Error{built.error().message, code};
    }
    return root;
}

engine::Status ClientRoot::Build() {
    Parts& p = *parts_;
    ProgramOptions& options = options_;
    const bool stageMode = options.stage.has_value();
    // A run before this one in the same process (tests) left its managers marked destroyed.
    SceneMgr::ResetRun();
    AnimationMgr::ResetRun();
    // A run reads its own tables (tests build several clients in one process, each over its own folder).
    content::DBMgr::Release();
    content::DBMgr::IsReadTable = false;
    // The package's own string tables serve until the patched ones are read.
    static const bool preloads = (content::RegisterBuiltinPreloads(), true);
    (void)preloads;

    // Where things are.
    engine::DeviceSettings deviceSettings;
    if (options.dataDir) deviceSettings.dataFolder = std::filesystem::path(*options.dataDir);
    p.device = std::make_unique<engine::Device>(deviceSettings);
    auto dataDir = p.device->DataFolder();
    if (!dataDir) return engine::Error{"data folder: " + dataDir.error().message};
    dataDir_ = *dataDir;
    const std::filesystem::path settingsFile =
        options.settingsFile ? std::filesystem::path(*options.settingsFile) : dataDir_ / "settings.json";
    auto settings = ClientSettings::Load(settingsFile);
    if (!settings) return settings.error();
    if (settings->fixedHz && !options.fixedHzGiven) options.host.fixed_hz = *settings->fixedHz;
    auto location = ContentLocation::Find(options.contentDir ? *options.contentDir : RHYTHM_DEFAULT_CONTENT);
    if (!location) return engine::Error{"content: " + location.error().message};
    location->Apply(dataDir_);
    auto deviceId = p.device->DeviceId();
    if (!deviceId) return engine::Error{"device id: " + deviceId.error().message};
    p.deviceId = *deviceId;

    // The desktop stand-in of the games sign-in signs with a key of this data folder's, which our own
    // server trusts.
    if (auto key = engine::LoadOrCreateKeyFile(dataDir_ / "signin.key")) p.signInKey = key->ToHex();
    else engine::LogWarning("sign-in stand-in: " + key.error().message + "; Google sign-in will be refused");

    // The game server: a remote one when set, else our own.
    online::WebSettings web;
    // Under virtual time a frame does not wait for the wall clock; an answer then takes no game time,
    // so a run reaches the same frames however busy the machine is.
    web.finishTransfersWithinFrame = options.host.virtual_time;
    if (options.serverUrl || settings->server) {
        web.gameServerUrl = options.serverUrl ? *options.serverUrl : *settings->server;
        web.allowLoopbackHttp = web.gameServerUrl.rfind("http://", 0) == 0;
    } else {
        auto started = EmbeddedServer::Start(dataDir_, location->root, location->cdnIndex, options.serverConfig, p.signInKey,
                                             options.serverTablesFile.value_or(""), options.serverClock);
        if (!started) return engine::Error{started.error().message, kExitServer};
        p.embedded = std::move(*started);
        web.gameServerUrl = p.embedded->baseUrl();
        web.caFile = p.embedded->caFile();
    }

    // The engine.
    engine::RegisterEngineComponents(p.registry);
    stage::RegisterStageComponents(p.registry);
    RegisterFrameComponents(p.registry);
    RegisterPopupComponents(p.registry);
    RegisterWidgetComponents(p.registry);
    content::RegisterPatchComponents(p.registry);
    content::RegisterMusicDownloadComponents(p.registry);
    RegisterSelectComponents(p.registry);
    RegisterStartComponents(p.registry);
    RegisterSelectInfoComponents(p.registry);
    RegisterMusicSelectComponents(p.registry);
    RegisterQuestComponents(p.registry);
    RegisterShopComponents(p.registry);
    RegisterCouponComponents(p.registry);
    RegisterAdsComponents(p.registry);
    RegisterResultComponents(p.registry);
    RegisterAttendComponents(p.registry);
    RegisterResultPopupComponents(p.registry);
    RegisterTimingReportComponents(p.registry);
    online::RegisterAccountComponents(p.registry);
    auto host = engine::Host::Create(options.host, &p.registry);
    if (!host) return host.error();
    p.host = std::move(*host);
    host_ = p.host.get();
    engine::World& world = host_->world();

    if (!options.host.headless && !options.host.virtual_time) {
        auto sdl = engine::AudioSystem::OpenSdl();
        if (sdl) p.audio = std::move(*sdl);
        else engine::LogWarning("audio: " + sdl.error().message + "; playing silently");
    }
    if (!p.audio) p.audio = engine::AudioSystem::OpenVirtual();
    if (p.audio->virtualOutput())
        p.audioClock = std::make_unique<engine::LoopAudioClock>(host_->loop(), *p.audio->virtualOutput());

    // Content and settings.
    p.bundles = std::make_unique<content::AssetBundleMgr>();
    // The tables come from the data folder once the patch has brought it up to date (the login scene,
    // or --stage's own preparation); until then the built-in strings of the language serve.
    content::DBMgr::Ins().set_languageCode(content::LanguageCode(online::GameMgr::ChooseLanguage(p.device->Language())));
    p.saved = engine::EncryptedPreferenceStore::OpenInFolder(dataDir_, std::nullopt);
    p.preferences = std::make_unique<RunOverlayStore>(*p.saved);
    preferences_ = p.preferences.get();
    if (stageMode && options.stage->portrait) preferences_->PinBool("PS_PortraitMode", *options.stage->portrait);
    if (stageMode && options.stage->btnType) preferences_->PinInt("PS_BtnType", *options.stage->btnType);
    if (stageMode && options.stage->function)
        preferences_->PinString("PS_Function", std::to_string(*options.stage->function));
    {
        std::vector<std::string> errors;
        const auto keys = stage::PadKeyBindings::FromJson(settings->keys, settingsFile.string() + ": keys", errors);
        for (const auto& e : errors) engine::LogWarning(e);
        stage::NewKVKeyInputScript::keyOverrides = keys;
    }

    // The managers' object and the UI over every scene.
    engine::GameObject* managers = Persistent(world, ManagersHolder::kObjectName);
    p.services = std::make_unique<GameStageServices>(*host_, *managers, dataDir_ / "fonts");
    stage::StageServices::SetIns(p.services.get());
    engine::GameObject* uiRoot = Persistent(world, "UIRoot");
    engine::GameObject* uiCamera = MakeUiRoot(world, uiRoot);

    p.failingView = std::make_unique<FailingErrorView>([this](const std::string& text) {
        if (session_) session_->Fail(StageSession::kServerFailed, content::DBMgr::Ins().GetString(text));
    });

    engine::GameObject* gameObject = world.CreateObject("_GameMgr", managers);
    gameObject->SetActive(false);
    game_ = gameObject->AddComponent<online::GameMgr>();
    game_->SetDevice(p.device.get());
    game_->SetPreferenceStore(preferences_);
    game_->errorPopUp = stageMode ? static_cast<online::ErrorPopupView*>(p.failingView.get()) : &p.popupView;
    engine::Host* hostPtr = host_;
    game_->quitHook = [hostPtr] { hostPtr->Quit(); };
    gameObject->SetActive(true);

    auto* webManager = world.CreateObject("_WebManager", managers)->AddComponent<online::WebManager>();
    webManager->SetSettings(web);

    // The daily reminders (scheduled on pause and on quit) and the push registration, which goes to
    // the game server's "push/" (HTTPS). A --stage run has no player to remind.
    if (!stageMode) {
        p.notifications = std::make_unique<engine::LocalNotificationService>();
        engine::GameObject* notifyObject = world.CreateObject("_NotificationMgr", managers);
        notifyObject->SetActive(false);
        auto* notify = notifyObject->AddComponent<online::NotificationMgr>();
        notify->SetService(p.notifications.get());
        notify->SetPreferenceStore(preferences_);
        std::string push = web.gameServerUrl;
        while (!push.empty() && push.back() == '/') push.pop_back();
        notify->serverText = push + "/push";
        notifyObject->SetActive(true);
        game_->beforeQuit = [] {
            if (auto* n = online::NotificationMgr::Ins()) n->SetLocalNotification();
        };
    }

    p.services->LoadAtlases("ui");  // the popups' frames and buttons
    if (engine::GameObject* popup = p.services->Instantiate("commonpopup", "ErrorPopup", uiRoot)) {
        p.popupView.set_popup(popup->GetComponent<ErrorPopup>());
        popup->SetActive(false);
    }
    UIChoicePopup* choice = nullptr;
    if (engine::GameObject* popup = p.services->Instantiate("commonpopup", "ChoicePopup", uiRoot)) {
        choice = popup->GetComponent<UIChoicePopup>();
        popup->SetActive(false);
    }
    // The patcher's transfers trust what the game's requests trust; a run without a player asks nobody.
    content::PatchSystem::WebAddress.clear();
    content::PatchSystem::settings = ContentPatch::Settings(web.ToHttpSettings(), stageMode ? nullptr : choice, stageMode);
    if (engine::GameObject* waiting = p.services->Instantiate("commonpopup", "WaitingPopup", uiRoot)) {
        waiting->SetActive(false);
        webManager->goWaitingPopup = waiting;
    }

    engine::GameObject* loadingScreen = p.services->Instantiate("loading", "LoadingScreen", uiRoot);
    scenes_ = loadingScreen ? loadingScreen->GetComponent<SceneMgr>() : nullptr;
    if (!scenes_) return engine::Error{"the loading screen (template LoadingScreen of bundle \"loading\") did not load"};
    scenes_->uiCam = uiCamera;
    scenes_->hooks.preferences = preferences_;
    scenes_->hooks.country = [] {
        return online::GameMgr::Ins() ? static_cast<int>(online::GameMgr::Ins()->CurrentCountry) : 1;
    };
    scenes_->hooks.isPortrait = [] {
        auto* g = online::GameMgr::Ins();
        return g && g->PlaySettingInfo.IsPortraitMode();
    };
    scenes_->hooks.playSongIndex = [] {
        auto* g = online::GameMgr::Ins();
        return g ? g->PlaySongInfo.Index : std::string();
    };
    scenes_->hooks.prepareStage = []() -> engine::Routine {
        if (auto* stageMgr = stage::NewKVMainStageGameMgr::Ins()) return stageMgr->PrevLoad();
        return {};
    };
    RegisterLoadingScene(world.scene_manager());
    // The quit question, for the back key that no screen or popup takes.
    if (engine::GameObject* exit = p.services->Instantiate("commonpopup", "ExitPopup", uiRoot)) {
        exit->SetActive(false);
        scenes_->exitPopup = exit;
    }
    UIExitPopup::quitGame = [] {
        if (auto* g = online::GameMgr::Ins()) g->QuitGame();
    };
    engine::Device* device = p.device.get();
    const auto openPage = [device](const std::string& url) {
        if (auto opened = device->OpenUrl(url); !opened) engine::LogWarning(opened.error().message);
    };
    UINoticePopup::hooks = {settings->tutorialPage, openPage, nullptr};
    // A scene is the player's once the loading screen over it is down.
    world.scene_manager().set_change_running([] {
        auto* scenes = SceneMgr::Ins();
        return scenes && scenes->IsLoading();
    });

    SceneMgr* scenes = scenes_;
    stage::SoundMgrSetup soundSetup;
    soundSetup.isMusicChangeScene = [scenes] {
        return scenes->CurrentSceneStep() == stage::SceneStep::SelectMusic && !scenes->IsLoading();
    };
    soundSetup.isLandscapeStage = [scenes] { return scenes->CurrentSceneStep() == stage::SceneStep::MainStage; };
    p.sound = std::make_unique<stage::SoundMgr>(*p.audio, game_->PlaySettingInfo, &p.clips, soundSetup);
    // The menus' click (buttons without a sound of their own, the ring's front card).
    if (auto* bundles = content::AssetBundleMgr::Ins())
        if (content::Bundle ui = bundles->LoadAssetBundle("ui")) {
            if (auto click = content::LoadAudioClip(*ui, "button_click")) p.sound->set_effButton(*click);
            else engine::LogWarning("the ui bundle has no click sound: " + click.error().message);
        }
    auto* ticker = managers->AddComponent<ProgramTicker>();
    ticker->sound = p.sound.get();

    session_ = world.CreateObject("_StageSession", managers)->AddComponent<StageSession>();
    session_->interactive = !stageMode;
    if (stageMode) session_->request = *options.stage;
    session_->deviceId = p.deviceId;
    session_->host = host_;
    session_->services = p.services.get();
    session_->preferences = preferences_;
    if (stageMode) {
        GameStageServices* services = p.services.get();
        engine::World* w = &world;
        const bool loopbackHttp = web.allowLoopbackHttp;
        session_->prepareContent = [services, w, loopbackHttp](std::string& error) {
            return ContentPatch::PrepareWithoutPlayer(*services, *w, loopbackHttp, error);
        };
    }
    // The song screen: where every play starts, --stage's too (its driver walks it).
    SelectRoadParts select;
    select.services = p.services.get();
    select.world = &world;
    select.scenes = scenes_;
    select.http = web.ToHttpSettings();
    if (auto status = RegisterSelectScene(select); !status) return status.error();
    if (stageMode)
        session_->walkSongScreen = [hostPtr](engine::GameObject& parent, const StageRequest& request,
                                             std::function<void(const std::string&)> fail) {
            WalkSongScreen(*hostPtr, parent, request, std::move(fail));
        };
    session_->sceneRoad = [this] { return road_ ? road_->scenes() : std::vector<std::string>{}; };
    // The screens after a play.
    if (auto status = RegisterResultScene(*p.services, *host_); !status) return status.error();
    if (stageMode)
        session_->walkResultScreen = [hostPtr, accept = options.stage->acceptOffset](
                                         engine::GameObject& parent, std::function<void(nlohmann::ordered_json)> done,
                                         std::function<void(const std::string&)> fail) {
            WalkResultScreen(*hostPtr, parent, accept, std::move(done), std::move(fail));
        };

    if (!stageMode) {
        // After the sign-in: the attendance board of a new day.
        if (auto status = RegisterDailyCheckScene(*p.services, *host_); !status) return status.error();
        // The road in: the logo, while the login loads behind it.
        p.services->LoadAtlases("logo");
        const engine::TemplateLibrary* logo = p.services->Templates("logo");
        const engine::Template* logoScene = logo ? logo->Find("Logo") : nullptr;
        if (!logoScene) return engine::Error{"the opening scene (template Logo of bundle \"logo\") did not load"};
        world.scene_manager().Register("Logo", *logoScene);
        p.signIn = std::make_unique<engine::LocalSignInService>(StandInProfile(p.deviceId, p.signInKey));
        ticker->signIn = p.signIn.get();
        LoginRoadParts road;
        road.services = p.services.get();
        road.world = &world;
        road.device = p.device.get();
        road.signIn = p.signIn.get();
        road.scenes = scenes_;
        road.sound = p.sound.get();
        road.settings = &*settings;
        road.deviceId = p.deviceId;
        road.allowLoopbackHttp = web.allowLoopbackHttp;
        online::RegisterLoginScene(world.scene_manager(), MakeLoginSetup(road));
        scenes_->hooks.loginStartPatch = []() -> engine::Routine {
            auto* login = online::Login::Ins();
            return login ? login->StartPatch() : engine::Routine{};
        };
        // Test aids: with --until-scene the road's own questions (patch, consent, touch to start) are
        // answered too, so a run of a known player reaches its scene unattended.
        if (options.signIn || options.nickname || options.untilScene) {
            std::string password;
            if (options.signIn && options.signIn->kind == SignInRequest::Kind::Email) {
                // Never from the command line, where every process listing shows it.
                if (!std::getline(std::cin, password) || password.empty())
                    return engine::Error{"--sign-in email: the password is read from standard input, which gave none"};
            }
            auto* driver = world.CreateObject("_RoadDriver", managers)->AddComponent<RoadDriver>();
            driver->rules = RoadDriver::RulesFor(options.signIn, options.nickname, password);
            std::fill(password.begin(), password.end(), '\0');
            driver->sink = [hostPtr](const engine::InputEvent& e) { hostPtr->QueueInput(e); };
        }
        auto opening = world.scene_manager().LoadAsync("Logo", engine::LoadSceneMode::kSingle);
        (void)opening;
    }

    road_ = world.CreateObject("_SceneRoad", managers)->AddComponent<SceneRoad>();
    road_->host = host_;
    road_->until = options.untilScene;
    if (options.untilScene && options.host.quit_after < 0) road_->giveUpAfter = kUntilSceneSeconds;
    return {};
}

void ClientRoot::Step() { host_->RunFrames(1); }

int ClientRoot::Run() {
    const int loopCode = host_->Run();
    // A window closed by the player ends the run without QuitGame: the reminders are set all the same.
    if (auto* notify = online::NotificationMgr::Ins(); notify && !notify->scheduled()) notify->SetLocalNotification();
    return Finish(loopCode);
}

int ClientRoot::Finish(int loopCode) {
    if (options_.untilScene) {
        const std::string& target = *options_.untilScene;
        if (road_->reachedAt()) {
            nlohmann::ordered_json line;
            line["scene"] = target;
            line["scenes"] = road_->scenes();
            std::vector<int64_t> at;
            for (double t : road_->times()) at.push_back(static_cast<int64_t>(std::llround(t * 1000)));
            line["sceneMs"] = at;
            line["ms"] = static_cast<int64_t>(std::llround(*road_->reachedAt() * 1000));
            std::cout << line.dump() << std::endl;
            return 0;
        }
        std::string why;
        if (const auto& error = host_->script_error()) why = "the input script failed: " + error->message;
        else if (road_->gaveUp()) why = "not current after " + std::to_string(static_cast<int>(road_->giveUpAfter)) + " s";
        else why = "the run ended first";
        const std::string now = road_->current();
        why += "; the current scene is " + (now.empty() ? std::string("none (a change is running)") : now);
        why += "; scenes so far: " + nlohmann::json(road_->scenes()).dump();
        for (const auto& wait : host_->script_waits()) why += "; the input script still waits at " + wait;
        std::cerr << "rhythm: --until-scene " << target << ": not reached: " << why << std::endl;
        return kExitNotReached;
    }
    if (options_.stage) {
        if (session_->exitCode) return *session_->exitCode;
        std::cerr << "rhythm: the run ended before the stage handed over its result" << std::endl;
        return kExitServer;
    }
    return loopCode;
}

}  // namespace app
