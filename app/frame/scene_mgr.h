// SceneMgr: the current scene step and the one that normally follows it, and every change of scene run
// behind the loading screen (picture, random tip, progress bar): release the old content, pass through
// the "Loading" scene, which loads the target and runs its preparation, then take the screen down.
// It sits on the persistent managers' object with the loading screen under it (LoadingScreen template).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "app/frame/base_mgr.h"
#include "app/frame/scene_mgr_hooks.h"
#include "content/asset_bundle.h"
#include "engine/core/routine_runner.h"
#include "engine/core/signal.h"
#include "engine/core/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "stage/stage_services.h"

namespace app {

class UIExitPopup;

class SceneMgr : public engine::Component, public BaseMgr<SceneMgr> {
public:
    using STEP = stage::SceneStep;
    static constexpr const char* kTypeName = "SceneMgr";
    static constexpr int kTipCount = 17;
    static constexpr double kSelectMusicMinimumSeconds = 4.0;

    // Changes to NextSceneStep, unless a change is running.
    void Next();
    void ChangeScene(STEP step);
    // The target scene is ready: finishes the change (a routine on this manager).
    void ChangeSceneComplate();

    STEP CurrentSceneStep() const { return mCurSceneStep; }
    // Also allows multi-touch on the UI for the stage steps and sets NextSceneStep (kept for Loading).
    void set_CurrentSceneStep(STEP step);
    STEP NextSceneStep() const { return NextSceneStep_; }
    STEP ChangeSceneStep() const { return ChangeSceneStep_; }
    bool IsLoading() const;
    UIExitPopup* ExitPopup() const;
    void SetSideOB(bool show);
    // Whether a ray of the UI camera through the screen point hits something on its layers.
    bool CheckFrontCameraEvent(engine::Vec2 screen) const;
    // The loading screen's progress bar (0…1).
    void SetLoadingProgress(float progress);
    float LoadingProgress() const { return loadingProgress_; }
    bool MultiTouchAllowed() const { return multiTouch_; }

    // Run once when the running change is complete (a screen may set it while the screen is up).
    std::function<void()> onLoadingEnd;
    // The bundle of the running change's loading picture.
    content::Bundle loadingAsset;
    SceneMgrHooks hooks;
    void SeedRandom(uint32_t seed) { random_.seed(seed); }
    // The hooks, else the game state's and the stage manager's answers.
    engine::PreferenceStore* Preferences() const;
    int Country() const;
    bool Portrait() const;
    std::string SongIndex() const;
    engine::Routine PrepareStage() const;

    // Scene-set objects (the LoadingScreen template).
    engine::GameObject* Loading = nullptr;
    engine::GameObject* waiting = nullptr;
    std::array<engine::GameObject*, 2> orientationGO{};  // [0] landscape, [1] portrait
    std::array<engine::GameObject*, 2> mainTexture{};    // picture of each layout (SpriteRenderer)
    std::array<engine::GameObject*, 2> tip{};            // tip label of each layout (Label)
    std::array<engine::GameObject*, 2> SideGO{};
    std::array<engine::GameObject*, 2> progressBar{};     // FillImage of each layout
    // The tip labels' lines are broken at these widths in columns (0: never).
    int landscapeTipColumns = 0;
    int portraitTipColumns = 0;
    engine::GameObject* uiCam = nullptr;
    engine::GameObject* exitPopup = nullptr;

    void Awake() override;
    // The back key that no screen or popup answers asks whether to quit (the exit popup).
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<SceneMgr>& f);

private:
    engine::Routine ChangeSequence(STEP target);
    engine::Routine ChangeSceneComplateRoutine();
    // The loading picture, the busy indicator, the layout of the orientation and the tip.
    void SetLoadingImg(STEP target);
    bool ShowSelectMusicPicture();
    bool ShowSongPicture(int orientation);
    bool ShowPicture(int orientation, const content::Bundle& bundle, const std::string& textureName);
    void HidePictures();
    void ApplyMultiTouch();
    int RandomInt(int lo, int hi);

    STEP mCurSceneStep = STEP::Logo;
    STEP NextSceneStep_ = STEP::Login;
    STEP ChangeSceneStep_ = STEP::None;
    bool multiTouch_ = false;
    float loadingProgress_ = 0;
    engine::RoutineHandle changeRoutine_, completeRoutine_;
    engine::ScopedConnection backKey_;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace app
