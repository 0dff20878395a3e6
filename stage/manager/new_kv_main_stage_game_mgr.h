// The manager of the stage scene: loads what a play needs behind the loading screen, starts the stage
// music, watches for the end, runs pause, the resume countdown, give-up and the end effects, sends the
// result and leaves for the result or the song-select scene. It holds the flags every stage component
// reads (ready, paused, over) and the two lists of set-up functions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chart/bit_flag.h"
#include "engine/core/liveness.h"
#include "engine/core/routine.h"
#include "engine/core/routine_runner.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "stage/stage_links.h"
#include "stage/stage_services.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Common {
class UIPopupEvent;
}

namespace stage {

class PadInput;
class UIOption;

class NewKVMainStageGameMgr final : public engine::Component,
                                    public StageLinks,
                                    public engine::SingleInstance<NewKVMainStageGameMgr> {
public:
    // Its own instance, beside the StageLinks one it also is.
    using engine::SingleInstance<NewKVMainStageGameMgr>::Ins;
    using engine::SingleInstance<NewKVMainStageGameMgr>::SetIns;
    using engine::SingleInstance<NewKVMainStageGameMgr>::ClearIns;

    // checkNext bits: the end effects are done, the server's answer came.
    static constexpr int kEffectsDone = 0;
    static constexpr int kAnswerReceived = 1;

    // Scene content (objects by path in the stage template).
    engine::GameObject* center = nullptr;  // parent of the pad layout
    engine::GameObject* left = nullptr;    // parent of the option display
    engine::GameObject* resultEF = nullptr;             // the full-combo effect (Animator, int "Type")
    engine::GameObject* uiOption = nullptr;             // the option display, when the scene has one
    engine::GameObject* StageFailedAnimator = nullptr;  // Animator with state "Stage_Failed"
    engine::GameObject* SkipButton = nullptr;           // an engine Button
    engine::GameObject* PauseButton = nullptr;          // an engine Button
    engine::GameObject* objPause = nullptr;             // the pause popup (UIPopupEvent), loaded when missing
    engine::GameObject* objCounter = nullptr;           // the countdown display
    engine::GameObject* uiCounter = nullptr;            // its number (SpriteRenderer)
    engine::GameObject* ComboNumber = nullptr;          // not used
    // The gauge's widgets (a FillImage, the cursor, the time bar's SpriteRenderer), handed to the
    // gauge when the stage wakes; and the lane field behind a single and a double chart.
    engine::GameObject* spGauge = nullptr;
    engine::GameObject* objGaugeCursor = nullptr;
    engine::GameObject* timeBar = nullptr;
    engine::GameObject* laneField = nullptr;
    engine::GameObject* laneFieldDouble = nullptr;
    // The camera over the stage space; in portrait a double chart widens its view to fit both rows.
    engine::GameObject* stageCamera = nullptr;
    // Clips of common bundle `clipBundle`: the countdown tick and the failed-stage jingle.
    std::string clipBundle = "stage";
    std::string effRestart = "countdown_tick";
    std::string StageBreakAC = "stage_break";

    int32_t nReStartTimer = 3;
    int32_t RunningStepCount = 0;
    bool bisCount = false;
    Utility::BitFlag checkNext{32};

    NewKVMainStageGameMgr();
    ~NewKVMainStageGameMgr() override;

    // StageState / StageLinks.
    bool IsReady() const override { return IsReady_; }
    bool IsPause() const override { return IsPause_; }
    bool IsOver() const override { return IsGameOver_; }
    bool IsGameOver() const { return IsGameOver_; }
    void set_IsReady(bool v) { IsReady_ = v; }
    void set_IsPause(bool v) { IsPause_ = v; }
    void set_IsGameOver(bool v) { IsGameOver_ = v; }
    bool IsPlaying() const { return IsRunning(); }
    int AddCreateObjsFunc(Func f) override;
    int AddLinkObjsFunc(Func f) override;
    void RemoveCreateObjsFunc(int id) override;
    void RemoveLinkObjsFunc(int id) override;

    // Life cycle.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Run by the loading screen while it is up; LoadingEnd follows when it has gone.
    engine::Routine PrevLoad();
    void LoadingEnd();
    void CheckGameOver();

    // Buttons.
    void ClickPause();
    void ClickRestart();
    void ClickGiveUp();
    void OnClick_SkipButton();

    // The end of the play.
    engine::Routine GameOverEffect(bool isBreak);
    engine::Routine SendPKGameResult(bool isBreak);
    void ReceivePK(const StageAnswer& answer);
    void NextScene(bool isBreak);

    // What the stage has come to, for the app and tests.
    bool PrevLoadDone() const { return prevLoadDone_; }
    bool LoadFailed() const { return loadFailed_; }
    // What did not load (the song, the chart, the pads or the music), for the log and the app.
    const std::string& FailReason() const { return failReason_; }
    bool IsBreak() const { return isBreak_; }
    bool IsGivenUp() const { return givenUp_; }
    bool HasLeft() const { return left_scene_; }
    // 0 none, 1 full combo, 2 all perfect1: the "Type" the full-combo effect was given.
    int FullComboType() const { return fullComboType_; }
    // The result sent (empty before the end).
    const StageResult& SentResult() const { return result_; }
    PadInput* mNewKVKeyInputScript() const { return pads_; }
    UIOption* OptionDisplay() const { return option_; }
    Common::UIPopupEvent* PausePopup() const;

    static void DescribeFields(engine::FieldList<NewKVMainStageGameMgr>& f);

private:
    using FuncList = std::vector<std::pair<int, Func>>;
    // Finds the judgement dispatch and the gauge and connects them to the driver and to this manager.
    void WirePlayComponents();
    void WirePausePopup();
    void ConnectButtons();
    engine::Routine LoadTemplateInto(std::string bundle, std::string asset, engine::GameObject* parent,
                                     engine::GameObject** created);
    engine::Routine LoadPads();
    engine::Routine LoadOptionDisplay();
    // The chart, the pads or the stage music are missing: the play never starts, nothing is sent, the
    // error popup leads back to song select.
    void FailStage(const std::string& why);
    void ShowLoadError();
    void StartStageMusic();
    void FitPortraitDouble();
    // Lands the stage music on the saved position, loading it again when it was unloaded.
    bool ResumeStageMusic();
    engine::Routine Countdown();
    engine::Routine StageFailed(bool leave);
    void ShowCounter(int n);
    void TurnBackToLandscape();
    void Leave(SceneStep step);
    static void SetActive(engine::GameObject* o, bool active);
    engine::Animator* AnimatorOf(engine::GameObject* o) const;
    void CallAll(const FuncList& list);

    bool IsReady_ = false;
    bool IsPause_ = false;
    bool IsGameOver_ = false;
    FuncList createObjs_, linkObjs_;
    int nextFuncId_ = 0;
    PadInput* pads_ = nullptr;
    UIOption* option_ = nullptr;
    bool loadingEndRegistered_ = false;
    bool loadingEndPending_ = false;
    bool prevLoadDone_ = false;
    bool loadFailed_ = false;
    std::string failReason_;
    bool musicStarted_ = false;
    float savedMusicTime_ = 0;
    bool isBreak_ = false;
    bool givenUp_ = false;
    // The answer sends the stage back to song select whatever the play was (give-up, refused result).
    bool leaveForSongSelect_ = false;
    bool left_scene_ = false;
    int fullComboType_ = 0;
    StageResult result_;
    engine::RoutineHandle countdown_;
    engine::ScopedConnection pauseClick_, skipClick_;
    // Callbacks handed out are wrapped by liveness_.Guard: they do nothing once this manager is gone.
    engine::Liveness liveness_;
};

}  // namespace stage
