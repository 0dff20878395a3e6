// The "Loading" scene's routine: target scene, preparation, hand-over, unload.
#include "app/frame/ui_loading.h"

#include "app/frame/scene_mgr.h"
#include "app/frame/scene_step.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace app {
namespace {

// How much of the progress bar the scene load takes; the preparation fills the rest.
constexpr float kSceneLoadShare = 0.8f;
// Stands for the whole preparation, which reports no progress here. It lies above kSceneLoadShare,
// so the bar moves forward when the scene load gives way to the preparation.
constexpr float kPreparingProgress = 0.9f;

}  // namespace

// The callback is set before the loading starts, because Load ends by calling it through RunEnd.
void UILoading::Start() {
    onLoadingEnd = [] {
        if (auto* scenes = SceneMgr::Ins()) scenes->ChangeSceneComplate();
    };
    UpdateStep(enLoadingStep::SceneLoading);
}

void UILoading::UpdateStep(enLoadingStep step) {
    switch (step) {
    case enLoadingStep::Complate: RunEnd(); break;
    case enLoadingStep::SceneLoading:
    case enLoadingStep::SceneCustomFuncLoading:
        // Stops the earlier routine first, so that two loads don't run side by side and each
        // finish the change. Both steps begin again at the scene load, even when only the
        // preparation was asked for.
        loading_.Stop();
        loading_ = StartRoutine(Load());
        break;
    case enLoadingStep::None: mLoadStep = step; break;
    }
}

void UILoading::SceneLoadComplate() { RunEnd(); }

void UILoading::RunEnd() {
    // Reset before the callback, so Update stops writing progress and the bar is left to the scene
    // manager.
    mLoadStep = enLoadingStep::None;
    if (onLoadingEnd) onLoadingEnd();
}

float UILoading::UpdateSceneLoading() const {
    if (!mAsyncOperation || mAsyncOperation->IsDone()) return 0;
    return mAsyncOperation->Progress();
}

void UILoading::Update() {
    auto* scenes = SceneMgr::Ins();
    if (!scenes) return;
    // A scene load at half way gives 0.8 * 0.5 = 0.4 on the bar.
    if (mLoadStep == enLoadingStep::SceneLoading) scenes->SetLoadingProgress(kSceneLoadShare * UpdateSceneLoading());
    else if (mLoadStep == enLoadingStep::SceneCustomFuncLoading) scenes->SetLoadingProgress(kPreparingProgress);
}

// Runs over many frames as a coroutine; mLoadStep tells Update which phase to draw meanwhile.
engine::Routine UILoading::Load() {
    SceneMgr* scenes = SceneMgr::Ins();
    if (!scenes) {
        engine::LogError("UILoading: no scene manager to load for");
        co_return;
    }
    const stage::SceneStep target = scenes->ChangeSceneStep();
    const std::string name = SceneStepName(target);
    if (target == stage::SceneStep::None) {
        // Loaded with no change running: nothing to load or to finish.
        engine::LogWarning("UILoading: no scene change is running");
        world().scene_manager().UnloadAsync("Loading");
        co_return;
    }

    mLoadStep = enLoadingStep::SceneLoading;
    // Additive, so the "Loading" scene, and with it this component and its routine, stays while
    // the target loads.
    mAsyncOperation = world().scene_manager().LoadAsync(name, engine::LoadSceneMode::kAdditive);
    co_await engine::WaitFor(mAsyncOperation);
    // A target that does not load still ends the change, so the game is never held behind the screen.
    if (mAsyncOperation->failed()) engine::LogError("UILoading: " + mAsyncOperation->error());
    mAsyncOperation = nullptr;

    mLoadStep = enLoadingStep::SceneCustomFuncLoading;
    if (target == stage::SceneStep::Login && scenes->hooks.loginStartPatch) {
        co_await scenes->hooks.loginStartPatch();
    } else if (IsStageStep(target)) {
        engine::Routine prepare = scenes->PrepareStage();
        // The preparation may be an empty routine, which must not be awaited.
        if (prepare.valid()) co_await std::move(prepare);
    }

    // The end is reported before the unload is requested, because unloading the scene takes this
    // object and its callback with it.
    RunEnd();
    world().scene_manager().UnloadAsync("Loading");
}

void RegisterLoadingScene(engine::SceneManager& scenes) {
    scenes.Register("Loading", [](engine::World& world, engine::Scene&) -> engine::Status {
        world.CreateObject("UILoading")->AddComponent<UILoading>();
        return {};
    });
}

}  // namespace app
