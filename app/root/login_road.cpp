// The login scene's hooks.
#include "app/root/login_road.h"

#include "app/frame/scene_mgr.h"
#include "app/program/client_settings.h"
#include "app/program/content_patch.h"
#include "app/program/game_stage_services.h"
#include "content/asset_bundle_mgr.h"
#include "content/patch/patch_system.h"
#include "engine/core/log.h"
#include "engine/io/device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "online/account/login.h"
#include "online/account/login_setup.h"
#include "stage/sound_mgr.h"

namespace app {
namespace {

// The patch with its screen under the login scene; a failure is the patcher's to show (retry or quit),
// so what is left here is only a line in the log.
engine::Routine PatchOnScreen(GameStageServices* services, engine::World* world) {
    engine::GameObject* parent = nullptr;
    // With no login scene present, parent stays null and is handed to the patch that way.
    if (auto* login = online::Login::Ins()) parent = &login->gameObject();
    std::string error;
    // error lives in this routine's own frame, so it stays valid for as long as the patch is
    // awaited. It is read only after the await, when an empty string means there is nothing to
    // log.
    engine::Routine patch = ContentPatch::Run(*services, *world, parent, error);
    co_await std::move(patch);
    if (!error.empty()) engine::LogError("Login: " + error);
}

}  // namespace

// The pointers are copied out of parts before the hooks capture them, so no hook refers to parts
// itself and the caller may pass a temporary.
std::shared_ptr<online::LoginSetup> MakeLoginSetup(const LoginRoadParts& parts) {
    auto setup = std::make_shared<online::LoginSetup>();
    GameStageServices* services = parts.services;
    engine::World* world = parts.world;
    setup->instantiate = [services](const std::string& bundle, const std::string& asset, engine::GameObject* parent) {
        return services->Instantiate(bundle, asset, parent);
    };
    // This lambda is not a coroutine: it passes both pointers as arguments into the routine's
    // frame, so a running patch does not lean on the lambda's captures.
    setup->runPatch = [services, world] { return PatchOnScreen(services, world); };
    // Only forgets the recorded patch; it starts no new one. A failure is logged and the caller is
    // not told.
    setup->rePatch = [] {
        if (auto forgot = content::PatchSystem::ForgetPatch(content::AssetBundleMgr::GetDatasPath()); !forgot)
            engine::LogError("Login: " + forgot.error().message);
    };
    stage::SoundMgr* sound = parts.sound;
    // A clip that does not load returns before the sound manager is touched, so this call leaves
    // whatever was playing as it was.
    setup->playMusic = [services, sound](const std::string& clip, bool loop) {
        const engine::SharedClip music = services->LoadClip("login", clip);
        if (!music) return;
        if (loop) sound->PlayBGMSound(music);
        else sound->PlayBGMSoundOnce(music);
    };
    setup->stopMusic = [sound] { sound->StopBGMSound(); };
    setup->setMusicVolume = [sound](float scale) { sound->SetBGMVolumeScale(scale); };
    SceneMgr* scenes = parts.scenes;
    setup->next = [scenes] { scenes->Next(); };
    // The cast is unchecked, so step has to be the number of a stage::SceneStep value.
    setup->setCurrentStep = [scenes](int step) { scenes->set_CurrentSceneStep(static_cast<stage::SceneStep>(step)); };
    setup->unloadScene = [world](const std::string& scene) {
        auto unload = world->scene_manager().UnloadAsync(scene);
        (void)unload;
    };
    setup->signIn = parts.signIn;
    setup->deviceId = parts.deviceId;
    // settings is read during this call and must not be null, unlike the services, world, scenes,
    // sound and device pointers, which are only stored here.
    setup->storeUrl = parts.settings->storePage;
    setup->policyBaseUrl = parts.settings->policyPages;
    engine::Device* device = parts.device;
    setup->openUrl = [device](const std::string& url) {
        if (auto opened = device->OpenUrl(url); !opened) engine::LogWarning("Login: " + opened.error().message);
    };
    setup->allowLoopbackHttpContent = parts.allowLoopbackHttp;
    // WebAddress is static, so an address set here applies to the whole program and outlasts this
    // setup.
    setup->setContentAddress = [](const std::string& address) { content::PatchSystem::WebAddress = address; };
    return setup;
}

}  // namespace app
