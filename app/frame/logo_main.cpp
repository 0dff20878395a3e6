// The logo's five seconds and the login loaded behind it.
#include "app/frame/logo_main.h"

#include <algorithm>

#include "app/frame/scene_mgr.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace app::Logo {

// Runs the opening on two tracks. Update counts logoTime up to kLogoSeconds and passes on the back
// key, while Run loads Login additively, awaits its patch hook and moves the current step to
// Login. Run then polls logoTime, so the Logo scene goes only when both the loading and the five
// seconds are over. OnClick_OpenPatchUI shortens the time alone, not the load.
void Main::Start() {
    auto& db = content::DBMgr::Ins();
    if (!db.ReadPreload(db.languageCode()))
        engine::LogWarning("Logo: no built-in string table \"preload_" + db.languageCode() + "\"");
    if (objLogo) objLogo->SetActive(true);
    logoTime = 0;
    StartRoutine(Run());
}

void Main::Update() {
    // The back key here asks whether to quit: the scene manager's answer to a back key nobody takes.
    logoTime = std::min(kLogoSeconds, logoTime + static_cast<float>(clocks().delta));
}

engine::Routine Main::Run() {
    auto& sceneManager = world().scene_manager();
    auto load = sceneManager.LoadAsync("Login", engine::LoadSceneMode::kAdditive);
    co_await engine::WaitFor(load);
    if (load->failed()) engine::LogError("Logo: " + load->error());
    SceneMgr* scenes = SceneMgr::Ins();
    if (scenes && scenes->hooks.loginStartPatch) co_await scenes->hooks.loginStartPatch();
    if ((scenes = SceneMgr::Ins())) scenes->set_CurrentSceneStep(stage::SceneStep::Login);
    while (logoTime < kLogoSeconds) co_await engine::WaitSeconds(0.1);
    sceneManager.UnloadAsync("Logo");
}

}  // namespace app::Logo

namespace app {

void LogoAniEvent::NextScene() {
    if (auto* scenes = SceneMgr::Ins()) scenes->Next();
}

}  // namespace app
