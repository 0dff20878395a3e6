// The program's start-up and shutdown.
#include "app/program/rhythm_program.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/frame/frame_components.h"
#include "app/frame/scene_mgr.h"
#include "app/frame/ui_loading.h"
#include "app/popup/popup_components.h"
#include "app/popup/ui_exit_popup.h"
#include "app/program/client_settings.h"
#include "app/program/content_location.h"
#include "app/program/embedded_server.h"
#include "app/program/error_popup_adapter.h"
#include "app/program/failing_error_view.h"
#include "app/program/game_stage_services.h"
#include "app/program/program_options.h"
#include "app/program/program_ticker.h"
#include "app/program/run_overlay_store.h"
#include "app/program/song_bundle_clips.h"
#include "app/program/song_list_screen.h"
#include "app/program/stage_session.h"
#include "content/asset_bundle_mgr.h"
#include "content/db_mgr.h"
#include "content/language_code.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/loop_audio_clock.h"
#include "engine/core/log.h"
#include "engine/io/device.h"
#include "engine/io/encrypted_preference_store.h"
#include "engine/render/host.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_components.h"
#include "online/game/game_mgr.h"
#include "online/web/web_manager.h"
#include "stage/input/new_kv_key_input_script.h"
#include "stage/input/pad_key_bindings.h"
#include "stage/manager/new_kv_main_stage_game_mgr.h"
#include "stage/sound_mgr.h"
#include "stage/stage_components.h"

#ifndef RHYTHM_DEFAULT_CONTENT
// Builds the client step by step in one function, runs it and turns the outcome into an exit code.
// Options and settings come first, then content and a server address, then the host with its
// world, audio and tables, and last the persistent objects that live in that world. Components
// receive raw pointers to locals of Main, so those locals must still exist when the world is
// emptied at the end. A failure the game cannot start without returns through Fail before the loop
// runs; a missing popup or sound device is only logged.
#define RHYTHM_DEFAULT_CONTENT "build/content"
#endif

namespace app {
namespace {

constexpr int kExitServer = 1;
constexpr int kExitSetup = 2;

// Hands the code back so that a caller can report and leave in one statement. The message goes to
// standard error, which keeps standard output for the usage text and the stage result.
int Fail(int code, const std::string& message) {
    std::cerr << "rhythm: " << message << std::endl;
    return code;
}

// A persistent object at the root, alive for the whole run.
engine::GameObject* Persistent(engine::World& world, const std::string& name) {
    // A new scene replaces the old one's objects; this mark keeps the managers and the UI root out
    // of that.
    auto* object = world.CreateObject(name);
    world.DontDestroyOnLoad(object);
    return object;
}

// The UI's own camera (1080 units high, the UI layer only, over every stage camera) and its events.
void MakeUiRoot(engine::World& world, engine::GameObject* root) {
    root->AddComponent<engine::UiEventSystem>();
    auto* cameraObject = world.CreateObject("UICamera", root);
    cameraObject->transform().set_localPosition({0, 0, -100});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->design_height = 1080;
    camera->depth = 100;
    camera->culling_mask = engine::Layers::GetMask({"UI"});
}

// Creates a template of a common bundle under the parent. A missing library, a missing template
// and a failed instantiation are each logged and give nullptr, so every caller has to test the
// result and decide whether the run can go on without the object.
engine::GameObject* Instantiate(GameStageServices& services, engine::World& world, const std::string& bundle,
                                const std::string& asset, engine::GameObject* parent) {
    services.LoadAtlases(bundle);
    const engine::TemplateLibrary* library = services.Templates(bundle);
    const engine::Template* t = library ? library->Find(asset) : nullptr;
    if (!t) {
        engine::LogError("common bundle \"" + bundle + "\" has no template \"" + asset + "\"");
        return nullptr;
    }
    auto made = t->Instantiate(world, parent);
    if (!made) {
        engine::LogError(made.error().message);
        return nullptr;
    }
    return *made;
}

}  // namespace

int RhythmProgram::Main(int argc, char** argv) {
    ProgramOptions options;
    // Bad arguments print the usage to standard error and end with 2, while a requested help text
    // goes to standard output and ends with 0.
    if (auto parsed = ProgramOptions::Parse(argc, argv, options); !parsed) {
        std::cerr << "rhythm: " << parsed.error().message << "\n" << ProgramOptions::Usage();
        return kExitSetup;
    }
    if (options.help) {
        std::cout << ProgramOptions::Usage();
        return 0;
    }
    const bool stageMode = options.stage.has_value();
    // The result line is the program's output in --stage mode; the log keeps to warnings there.
    // RHYTHM_VERBOSE=1 keeps the whole log.
    const char* verbose = std::getenv("RHYTHM_VERBOSE");
    // An unset, empty or "0" variable counts as off. The null and empty tests come first because a
    // std::string must not be built from a null pointer.
    if (stageMode && !(verbose && *verbose && std::string(verbose) != "0")) engine::SetLogLevel(engine::LogLevel::kWarning);

    // Where things are.
    engine::DeviceSettings deviceSettings;
    if (options.dataDir) deviceSettings.dataFolder = std::filesystem::path(*options.dataDir);
    engine::Device device(deviceSettings);
    auto dataDir = device.DataFolder();
    if (!dataDir) return Fail(kExitSetup, "data folder: " + dataDir.error().message);
    // The default settings file lies inside the data folder, so that folder has to be resolved
    // first. An explicit settings file is used as given and does not move the data folder.
    const std::filesystem::path settingsFile =
        options.settingsFile ? std::filesystem::path(*options.settingsFile) : *dataDir / "settings.json";
    auto settings = ClientSettings::Load(settingsFile);
    if (!settings) return Fail(kExitSetup, settings.error().message);
    // The command line wins: with 60 in the settings and --fixed-hz 120 given, the host keeps 120.
    // The separate flag is needed because the value alone does not tell whether it was typed.
    if (settings->fixedHz && !options.fixedHzGiven) options.host.fixed_hz = *settings->fixedHz;
    auto location = ContentLocation::Find(options.contentDir ? *options.contentDir : RHYTHM_DEFAULT_CONTENT);
    if (!location) return Fail(kExitSetup, "content: " + location.error().message);
    location->Apply();
    auto deviceId = device.DeviceId();
    if (!deviceId) return Fail(kExitSetup, "device id: " + deviceId.error().message);

    // The game server: a remote one when set, else our own.
    std::unique_ptr<EmbeddedServer> embedded;
    online::WebSettings web;
    web.finishTransfersWithinFrame = options.host.virtual_time;
    // The command line's address goes before the one in the settings. With either present the
    // embedded server is not started, and its certificate file is not set either.
    if (options.serverUrl || settings->server) {
        web.gameServerUrl = options.serverUrl ? *options.serverUrl : *settings->server;
        web.allowLoopbackHttp = web.gameServerUrl.rfind("http://", 0) == 0;
    } else {
        auto started = EmbeddedServer::Start(*dataDir, location->root);
        if (!started) return Fail(kExitServer, started.error().message);
        // Owned at function level and declared before the host, so the server is destroyed after
        // the host and everything built on it.
        embedded = std::move(*started);
        web.gameServerUrl = embedded->baseUrl();
        web.caFile = embedded->caFile();
    }

    // The engine.
    engine::ComponentRegistry registry;
    // All four component sets are registered before the host is created, because it takes a
    // pointer to the registry. The registry is declared first and therefore outlives the host.
    engine::RegisterEngineComponents(registry);
    stage::RegisterStageComponents(registry);
    RegisterFrameComponents(registry);
    RegisterPopupComponents(registry);
    auto host = engine::Host::Create(options.host, &registry);
    if (!host) return Fail(kExitSetup, host.error().message);
    engine::World& world = (*host)->world();

    std::unique_ptr<engine::AudioSystem> audio;
    // A real sound device is tried only with a window and in real time. If it cannot be opened the
    // run goes on with the virtual output, so a machine without sound can still play.
    if (!options.host.headless && !options.host.virtual_time) {
        auto sdl = engine::AudioSystem::OpenSdl();
        if (sdl) audio = std::move(*sdl);
        else engine::LogWarning("audio: " + sdl.error().message + "; playing silently");
    }
    if (!audio) audio = engine::AudioSystem::OpenVirtual();
    std::unique_ptr<engine::LoopAudioClock> audioClock;
    // Made only when the audio system has a virtual output, which is then tied to the host's loop.
    // The clock refers to both the loop and the output, so it is declared after them and destroyed
    // before them.
    if (audio->virtualOutput()) audioClock = std::make_unique<engine::LoopAudioClock>((*host)->loop(), *audio->virtualOutput());

    // Content and settings.
    content::AssetBundleMgr bundles;
    // The language is chosen from the device's and set before the tables are read. ReadTable's
    // outcome is taken from LastError, where an empty text means success.
    content::DBMgr::Ins().set_languageCode(content::LanguageCode(online::GameMgr::ChooseLanguage(device.Language())));
    content::DBMgr::Ins().ReadTable();
    if (!content::DBMgr::Ins().LastError().empty())
        return Fail(kExitSetup, "tables: " + content::DBMgr::Ins().LastError());
    auto saved = engine::EncryptedPreferenceStore::OpenInFolder(*dataDir, std::nullopt);
    RunOverlayStore preferences(*saved);
    // Pinned before the store is handed to GameMgr below, so its reads find the run's values from
    // the start. An option that was not given pins nothing, and the player's saved setting
    // applies.
    if (stageMode && options.stage->portrait) preferences.PinBool("PS_PortraitMode", *options.stage->portrait);
    if (stageMode && options.stage->btnType) preferences.PinInt("PS_BtnType", *options.stage->btnType);
    if (stageMode && options.stage->function)
        preferences.PinString("PS_Function", std::to_string(*options.stage->function));
    {
        std::vector<std::string> errors;
        // Faulty key bindings are reported as warnings and do not stop the start. The file name
        // passed along lets a message say where the entry is.
        const auto keys = stage::PadKeyBindings::FromJson(settings->keys, settingsFile.string() + ": keys", errors);
        for (const auto& e : errors) engine::LogWarning(e);
        stage::NewKVKeyInputScript::keyOverrides = keys;
    }

    // The managers' object and the UI over every scene.
    engine::GameObject* managers = Persistent(world, ManagersHolder::kObjectName);
    GameStageServices services(**host, *managers, *dataDir / "fonts");
    // Components reach the services through this global pointer to a local, which is why it is
    // cleared before Main returns.
    stage::StageServices::SetIns(&services);
    engine::GameObject* uiRoot = Persistent(world, "UIRoot");
    MakeUiRoot(world, uiRoot);

    // Declared this early because the failing view's lambda captures the variable by reference: it
    // sees the session once that is created further down. An error reported before then finds null
    // and is dropped.
    StageSession* session = nullptr;
    ErrorPopupAdapter popupView;
    FailingErrorView failingView([&session](const std::string& text) {
        if (session) session->Fail(StageSession::kServerFailed, content::DBMgr::Ins().GetString(text));
    });

    engine::GameObject* gameObject = world.CreateObject("_GameMgr", managers);
    // The object stays inactive while its component is filled in, so GameMgr becomes active with
    // its device, preferences, error view and quit hook already in place. Keep new settings
    // between the two SetActive calls.
    gameObject->SetActive(false);
    auto* game = gameObject->AddComponent<online::GameMgr>();
    game->SetDevice(&device);
    game->SetPreferenceStore(&preferences);
    // In stage mode nobody is there to press a popup's button, so an error fails the session
    // instead. The cast gives both branches of the conditional a common pointer type.
    game->errorPopUp = stageMode ? static_cast<online::ErrorPopupView*>(&failingView) : &popupView;
    engine::Host* hostPtr = host->get();
    game->quitHook = [hostPtr] { hostPtr->Quit(); };
    gameObject->SetActive(true);

    auto* webManager = world.CreateObject("_WebManager", managers)->AddComponent<online::WebManager>();
    webManager->SetSettings(web);

    services.LoadAtlases("ui");  // the popups' frames and buttons
    // The popups are optional: without the template the failure is logged and the start goes on.
    // Each one is wired up and then hidden until it is needed.
    if (engine::GameObject* popup = Instantiate(services, world, "commonpopup", "ErrorPopup", uiRoot)) {
        popupView.set_popup(popup->GetComponent<ErrorPopup>());
        popup->SetActive(false);
    }
    if (engine::GameObject* waiting = Instantiate(services, world, "commonpopup", "WaitingPopup", uiRoot)) {
        waiting->SetActive(false);
        webManager->goWaitingPopup = waiting;
    }

    engine::GameObject* loadingScreen = Instantiate(services, world, "loading", "LoadingScreen", uiRoot);
    SceneMgr* scenes = loadingScreen ? loadingScreen->GetComponent<SceneMgr>() : nullptr;
    // Unlike the popups, the loading screen is required, because its SceneMgr drives the scene
    // changes and the hooks below are stored in it.
    if (!scenes) return Fail(kExitSetup, "the loading screen (template LoadingScreen of bundle \"loading\") did not load");
    scenes->hooks.preferences = &preferences;
    // The hooks look GameMgr up at each call instead of keeping a pointer, and each has an answer
    // for when there is none: country 1, not portrait, an empty song index.
    scenes->hooks.country = [] { return online::GameMgr::Ins() ? static_cast<int>(online::GameMgr::Ins()->CurrentCountry) : 1; };
    scenes->hooks.isPortrait = [] {
        auto* g = online::GameMgr::Ins();
        return g && g->PlaySettingInfo.IsPortraitMode();
    };
    scenes->hooks.playSongIndex = [] {
        auto* g = online::GameMgr::Ins();
        return g ? g->PlaySongInfo.Index : std::string();
    };
    // Hands over the stage manager's own preparation routine; with no stage manager present the
    // routine is empty and there is nothing to wait for.
    scenes->hooks.prepareStage = []() -> engine::Routine {
        if (auto* stageMgr = stage::NewKVMainStageGameMgr::Ins()) return stageMgr->PrevLoad();
        return {};
    };
    RegisterLoadingScene(world.scene_manager());
    // The quit question, for the back key that no screen or popup takes.
    if (engine::GameObject* exit = Instantiate(services, world, "commonpopup", "ExitPopup", uiRoot)) {
        exit->SetActive(false);
        scenes->exitPopup = exit;
    }
    UIExitPopup::quitGame = [] {
        if (auto* g = online::GameMgr::Ins()) g->QuitGame();
    };

    SongBundleClips clips;
    stage::SoundMgrSetup soundSetup;
    // The song list counts only once loading has finished, so during the change into or out of it
    // the answer is false.
    soundSetup.isMusicChangeScene = [scenes] {
        return scenes->CurrentSceneStep() == stage::SceneStep::SelectMusic && !scenes->IsLoading();
    };
    soundSetup.isLandscapeStage = [scenes] { return scenes->CurrentSceneStep() == stage::SceneStep::MainStage; };
    // The ticker keeps a raw pointer to this local. It stays valid because the world is emptied
    // before Main returns and its locals go.
    stage::SoundMgr sound(*audio, game->PlaySettingInfo, &clips, soundSetup);
    managers->AddComponent<ProgramTicker>()->sound = &sound;

    // The session sits under the persistent managers object, so it survives the scene changes
    // between the list and a stage. The song list's scene registration below keeps the same
    // pointer.
    session = world.CreateObject("_StageSession", managers)->AddComponent<StageSession>();
    session->interactive = !stageMode;
    if (stageMode) session->request = *options.stage;
    session->deviceId = *deviceId;
    session->host = hostPtr;
    session->services = &services;
    session->preferences = &preferences;
    SongListScreen::RegisterScene(world.scene_manager(), session);

    const int loopCode = (*host)->Run();
    int code = loopCode;
    // A finished loop is not enough in stage mode. If the loop returns 0 but the session has set
    // no exit code, for instance because the window was closed early, the run still ends with 1.
    if (stageMode) {
        if (session && session->exitCode) code = *session->exitCode;
        else code = Fail(kExitServer, "the run ended before the stage handed over its result");
    }
    // The order matters: the globals are reset first, then the objects are destroyed while the
    // services, sound manager and preferences they point to still exist. Left to the host's
    // destructor, the objects would go after those later-declared locals.
    stage::StageServices::ClearIns(&services);
    UIExitPopup::quitGame = nullptr;
    world.DestroyAll();
    return code;
}

}  // namespace app
