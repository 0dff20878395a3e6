// The scene manager's steps, its change sequence and the end of a change.
#include "app/frame/scene_mgr.h"

#include "app/frame/animation_mgr.h"
#include "app/frame/object_slots.h"
#include "app/frame/scene_step.h"
#include "app/popup/ui_exit_popup.h"
#include "content/asset_bundle_mgr.h"
#include "engine/core/log.h"
#include "engine/render/fill_image.h"
#include "engine/scene/camera.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "online/game/game_mgr.h"
#include "stage/manager/new_kv_main_stage_game_mgr.h"
#include "stage/sound_mgr.h"

namespace app {
namespace {

void Debug(const std::string& line) { engine::Log(engine::LogLevel::kDebug, line); }

// Tolerates null, so a template may leave any of these object fields unset.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// A hook, when set, replaces the game manager as the source, as in the getters below. Without
// either the result is null, which callers must check.
base::PreferenceStore* SceneMgr::Preferences() const {
    if (hooks.preferences) return hooks.preferences;
    auto* game = online::GameMgr::Ins();
    return game ? game->preferenceStore() : nullptr;
}

int SceneMgr::Country() const {
    if (hooks.country) return hooks.country();
    auto* game = online::GameMgr::Ins();
    return game ? static_cast<int>(game->CurrentCountry) : 0;
}

bool SceneMgr::Portrait() const {
    if (hooks.isPortrait) return hooks.isPortrait();
    auto* game = online::GameMgr::Ins();
    return game && game->PlaySettingInfo.IsPortraitMode();
}

// Empty when there is neither a hook nor a game manager.
std::string SceneMgr::SongIndex() const {
    if (hooks.playSongIndex) return hooks.playSongIndex();
    auto* game = online::GameMgr::Ins();
    return game ? game->PlaySongInfo.Index : std::string();
}

// Hands back the routine for the caller to run; with no hook and no stage manager it is an empty
// one.
engine::Routine SceneMgr::PrepareStage() const {
    if (hooks.prepareStage) return hooks.prepareStage();
    if (auto* stageMgr = stage::NewKVMainStageGameMgr::Ins()) return stageMgr->PrevLoad();
    return {};
}

void SceneMgr::DescribeFields(engine::FieldList<SceneMgr>& f) {
    f.Add("Loading", &SceneMgr::Loading);
    f.Add("waiting", &SceneMgr::waiting);
    AddObjectSlots(f, "orientationGO", &SceneMgr::orientationGO);
    AddObjectSlots(f, "mainTexture", &SceneMgr::mainTexture);
    AddObjectSlots(f, "tip", &SceneMgr::tip);
    AddObjectSlots(f, "SideGO", &SceneMgr::SideGO);
    AddObjectSlots(f, "progressBar", &SceneMgr::progressBar);
    f.Add("landscapeTipColumns", &SceneMgr::landscapeTipColumns);
    f.Add("portraitTipColumns", &SceneMgr::portraitTipColumns);
    f.Add("uiCam", &SceneMgr::uiCam);
    f.Add("exitPopup", &SceneMgr::exitPopup);
}

void SceneMgr::Awake() {
    Register(this);
    // The run starts at the logo with nothing shown.
    mCurSceneStep = STEP::Logo;
    // The step fields are written directly here, since set_CurrentSceneStep would also search for
    // the event system and change its multi_touch.
    NextSceneStep_ = NextSceneStepAfter(STEP::Logo, STEP::Login);
    SetActive(Loading, false);
    SetActive(exitPopup, false);
}

void SceneMgr::Start() {
    // The popup is looked up at each press, not when connecting. Without an event system the back
    // key is not connected.
    if (auto* events = world().service<engine::UiEventSystem>())
        backKey_ = events->navigation().on_back.Connect([this] {
            if (auto* exit = ExitPopup()) exit->Check();
        });
}

void SceneMgr::OnDestroy() {
    // A bundle still held here was not handed over to a stage, so this object has to unload it.
    if (loadingAsset) loadingAsset->Unload();
    loadingAsset = nullptr;
    Unregister(this);
}

// Makes a step current and derives what follows from it. Multi-touch is on for stage steps and off
// for the others. NextSceneStepAfter also receives the previous next step, so the field must still
// hold its old value when the call is made.
void SceneMgr::set_CurrentSceneStep(STEP step) {
    mCurSceneStep = step;
    multiTouch_ = IsStageStep(step);
    ApplyMultiTouch();
    NextSceneStep_ = NextSceneStepAfter(step, NextSceneStep_);
    Debug("CurrentStep : " + SceneStepName(step) + ", NextStep : " + SceneStepName(NextSceneStep_));
}

void SceneMgr::ApplyMultiTouch() {
    engine::UiEventSystem* events = nullptr;
    // The event system above the UI camera is preferred; the search through the world is the
    // fallback.
    if (uiCam) events = uiCam->GetComponentInParent<engine::UiEventSystem>();
    if (!events) events = world().FindObjectOfType<engine::UiEventSystem>();
    if (events) events->multi_touch = multiTouch_;
}

bool SceneMgr::IsLoading() const { return Loading && Loading->activeSelf(); }

UIExitPopup* SceneMgr::ExitPopup() const { return exitPopup ? exitPopup->GetComponent<UIExitPopup>() : nullptr; }

void SceneMgr::SetSideOB(bool show) {
    for (auto* side : SideGO) SetActive(side, show);
}

// True when a ray from the UI camera through the screen point hits something on the layers in that
// camera's culling mask. A missing or inactive camera counts as no hit.
bool SceneMgr::CheckFrontCameraEvent(engine::Vec2 screen) const {
    const engine::Camera* camera = uiCam ? uiCam->GetComponent<engine::Camera>() : nullptr;
    if (!camera || !camera->IsActiveAndEnabled()) return false;
    return engine::RaycastFromCamera(*camera, screen, camera->culling_mask).has_value();
}

void SceneMgr::SetLoadingProgress(float progress) {
    // Clamped to 0..1: -0.2 becomes 0 and 1.3 becomes 1.
    loadingProgress_ = progress < 0 ? 0 : progress > 1 ? 1 : progress;
    for (auto* bar : progressBar)
        if (bar)
            if (auto* fill = bar->GetComponent<engine::FillImage>()) fill->set_fill_amount(loadingProgress_);
}

void SceneMgr::Next() {
    // Anything but None means a change is under way, so repeated presses do not skip a step.
    if (ChangeSceneStep_ != STEP::None) return;
    ChangeScene(NextSceneStep_);
}

// Starts a change, first replacing the target where the attendance board should not appear. Asking
// for the target already under way does nothing, while a different target replaces the running
// change.
void SceneMgr::ChangeScene(STEP step) {
    if (step == ChangeSceneStep_) return;
    Debug("!!!ChangeScene : LoadingScene = " + SceneStepName(step));
    STEP target = step;
    base::PreferenceStore* prefs = Preferences();
    if (target == STEP::DailyCheck && prefs) {
        // The attendance screen is shown once a day: skipped when today's was shown already.
        const int shown = prefs->GetInt("ShowDailyCheckDay", 0);
        // With both values 123 the board is skipped; with a mark of 122 against day 123 it is
        // shown. A mark of 0 means not hidden, so two absent keys do not count as a match.
        if (shown != 0 && shown == prefs->GetInt("DailyCheckDay", 0)) target = STEP::SelectMusic;
    }
    if (target == STEP::DailyCheck && !world().scene_manager().IsRegistered(SceneStepName(target))) {
        // A game built without the attendance screen goes on to the songs.
        Debug("!!!ChangeScene : no scene DailyCheck, going on to SelectMusic");
        target = STEP::SelectMusic;
    }
    // Holds the target until the completion routine reads it, and blocks Next in the meantime.
    ChangeSceneStep_ = target;
    // Progress and picture are reset before the screen becomes visible, so the last change's full
    // bar does not show.
    SetLoadingProgress(0);
    SetLoadingImg(target);
    SetActive(Loading, true);
    // A change to another target while one runs takes over: the older sequence would otherwise load
    // its scenes over the newer one's.
    changeRoutine_.Stop();
    // A completion still waiting would read the new target from ChangeSceneStep_, make it current
    // and hide the loading screen before its scene was loaded.
    completeRoutine_.Stop();
    changeRoutine_ = StartRoutine(ChangeSequence(target));
}

// Clears the old scene's content and then loads. Login is loaded directly and finished here; other
// targets go through the "Loading" scene, and the change stays open until ChangeSceneComplate is
// called.
engine::Routine SceneMgr::ChangeSequence(STEP target) {
    co_await engine::WaitSeconds(0.2);
    if (mCurSceneStep == STEP::SelectMusic && hooks.isPictureQueueBusy && hooks.isPictureQueueBusy())
        co_await engine::WaitSeconds(0.1);

    // Release the old scene's content; the song bundle of a stage stays open from the loading screen on.
    // (The picture's bundle may have been in the cache already, so it is kept through the clear.)
    const bool keepSongBundle = IsStageStep(target) && loadingAsset;
    if (auto* bundles = content::AssetBundleMgr::Ins()) {
        // The picture's bundle is passed as the one to keep, because it is handed over as the
        // song's bundle further down.
        if (keepSongBundle) bundles->AllClear(loadingAsset);
        else bundles->AllClear();
    }
    // Old subscribers are dropped before the load, so the new scene's buttons subscribe to an
    // empty list.
    if (hooks.clearAnimations) hooks.clearAnimations();
    else if (auto* animations = AnimationMgr::Ins()) animations->Clear();
    if (auto* sound = stage::SoundMgr::Ins()) sound->StopMusicSound();
    if (keepSongBundle) {
        const std::string index = SongIndex();
        if (auto* bundles = content::AssetBundleMgr::Ins()) bundles->AddMusicBundle(index + "_a", loadingAsset);
        // The bundle manager has the bundle now. Left set, this pointer would make the completion
        // routine unload the song under the stage.
        loadingAsset = nullptr;
    }

    auto& scenes = world().scene_manager();
    if (target == STEP::Login) {
        auto load = scenes.LoadAsync("Login", engine::LoadSceneMode::kSingle);
        co_await engine::WaitFor(load, [this](float p) { SetLoadingProgress(p); });
        // The completion runs as a routine of its own, so this sequence carries on to the sound
        // unloading below.
        ChangeSceneComplate();
        if (auto* sound = stage::SoundMgr::Ins()) sound->AllUnloadIfLoadedNativeSound();
    } else {
        auto load = scenes.LoadAsync("Loading", engine::LoadSceneMode::kSingle);
        co_await engine::WaitFor(load);
        if (load->failed()) {
            // Without the "Loading" scene nothing would finish the change: it ends here, so the game is
            // not held behind the loading screen for ever.
            engine::LogError("SceneMgr: " + load->error());
            ChangeSceneComplate();
        }
        if (auto* sound = stage::SoundMgr::Ins()) sound->AllUnloadIfLoadedNativeSound();
    }
}

void SceneMgr::ChangeSceneComplate() {
    // A second call restarts the wait instead of running two completions side by side.
    completeRoutine_.Stop();
    completeRoutine_ = StartRoutine(ChangeSceneComplateRoutine());
}

engine::Routine SceneMgr::ChangeSceneComplateRoutine() {
    if (auto* sound = stage::SoundMgr::Ins()) sound->StopBGMSound();
    // The song screen's first loads happen behind a loading screen held at least this long.
    if (ChangeSceneStep_ == STEP::SelectMusic) co_await engine::WaitRealSeconds(kSelectMusicMinimumSeconds);
    else co_await engine::NextFrame();

    // The target has to become current before it is reset to None, which also lets Next work
    // again.
    set_CurrentSceneStep(ChangeSceneStep_);
    ChangeSceneStep_ = STEP::None;
    SetLoadingProgress(1);
    SetActive(Loading, false);
    HidePictures();
    // Set only when no stage took the bundle over, for example when the target was the song
    // screen.
    if (loadingAsset) loadingAsset->Unload();
    loadingAsset = nullptr;

    if (onLoadingEnd) {
        // Moved out and cleared before the call, so the callback runs once and can set a new
        // onLoadingEnd without losing it. By now the step is current and the loading screen
        // hidden.
        auto callback = std::move(onLoadingEnd);
        onLoadingEnd = nullptr;
        callback();
        Debug("!!! onLoadingEnd();");
    }
}

}  // namespace app
