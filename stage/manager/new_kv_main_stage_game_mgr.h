// The manager of the stage scene: loads what a play needs behind the loading screen, starts the stage
// music, watches for the end, runs pause, the resume countdown, give-up and the end effects, sends the
// result and leaves for the result or the song-select scene. Where the stage is (loading, playing,
// paused, over, …) is its StageFlow, which also gives the flags every stage component reads (ready,
// paused, over); it holds the two lists of set-up functions.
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
#include "stage/manager/stage_flow.h"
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
    Utility::BitFlag checkNext{32};

    NewKVMainStageGameMgr();
    ~NewKVMainStageGameMgr() override;

    // StageState / StageLinks.
    bool IsReady() const override { return flow_.IsReady(); }
    bool IsPause() const override { return flow_.IsPause(); }
    bool IsOver() const override { return flow_.IsOver(); }
    bool IsGameOver() const { return flow_.IsOver(); }
    bool IsPlaying() const { return IsRunning(); }
    // The resume countdown is running.
    bool bisCount() const { return flow_.IsCounting(); }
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
    bool LoadFailed() const { return flow_.Was(StageFlow::State::LoadFailed); }
    // What did not load (the song, the chart, the pads or the music), for the log and the app.
    const std::string& FailReason() const { return failReason_; }
    bool IsBreak() const { return isBreak_; }
    bool IsGivenUp() const { return flow_.Was(StageFlow::State::GivenUp); }
    bool HasLeft() const { return flow_.state() == StageFlow::State::Left; }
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

    StageFlow flow_;
    FuncList createObjs_, linkObjs_;
    int nextFuncId_ = 0;
    PadInput* pads_ = nullptr;
    UIOption* option_ = nullptr;
    // Facts beside the flow. The loading routine and the loading screen end in either order: the play
    // starts once both have.
    bool loadingEndRegistered_ = false;  // our loading-end callback is with the scene manager
    bool loadingEndPending_ = false;     // the loading screen went before the loading routine ended
    bool prevLoadDone_ = false;          // the loading routine has ended (also after a failed load)
    std::string failReason_;
    // Whether the stage music ever started: a resume then continues it, else starts it.
    bool musicStarted_ = false;
    float savedMusicTime_ = 0;
    // How the play ended, for the result and the way out.
    bool isBreak_ = false;
    // The answer sends the stage back to song select whatever the play was (give-up, refused result).
    bool leaveForSongSelect_ = false;
    int fullComboType_ = 0;
    StageResult result_;
    engine::RoutineHandle countdown_;
    engine::ScopedConnection pauseClick_, skipClick_;
    // Callbacks handed out are wrapped by liveness_.Guard: they do nothing once this manager is gone.
    engine::Liveness liveness_;
};

}  // namespace stage
