// The stage manager's life cycle, its set-up lists, the loading behind the loading screen and the
// start of the play.
#include "stage/manager/new_kv_main_stage_game_mgr.h"

#include "engine/scene/camera.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/input/vibrator.h"
#include "engine/render/fill_image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "stage/chart_driver.h"
#include "stage/manager/ui_option.h"
#include "stage/manager/ui_popup_event.h"
#include "stage/new_kv_gauge_mgr.h"
#include "stage/new_kv_judgement_mgr.h"
#include "stage/pad_input.h"
#include "stage/sound_mgr.h"

namespace stage {

// Takes the stage from waking to the end of play, with flow_ deciding which steps may happen.
// Awake and Start connect the scene's widgets and play components, PrevLoad loads what is absent
// and runs the set-up lists, and LoadingEnd starts the music and the play. The last two may finish
// in either order, so prevLoadDone_ and loadingEndPending_ let the later one do the start. From
// then on Update polls CheckGameOver, which stops the music and hands over to the end effects.
// Failures on the way go through FailStage.
NewKVMainStageGameMgr::NewKVMainStageGameMgr() = default;
NewKVMainStageGameMgr::~NewKVMainStageGameMgr() {
    ClearIns(this);
    StageLinks::ClearIns(this);
}

// The strings are the names under which fields and click handlers are registered, so renaming a
// member here needs its string kept for existing templates.
void NewKVMainStageGameMgr::DescribeFields(engine::FieldList<NewKVMainStageGameMgr>& f) {
    f.Add("center", &NewKVMainStageGameMgr::center);
    f.Add("left", &NewKVMainStageGameMgr::left);
    f.Add("clipBundle", &NewKVMainStageGameMgr::clipBundle);
    f.Add("effRestart", &NewKVMainStageGameMgr::effRestart);
    f.Add("StageBreakAC", &NewKVMainStageGameMgr::StageBreakAC);
    f.Add("resultEF", &NewKVMainStageGameMgr::resultEF);
    f.Add("uiOption", &NewKVMainStageGameMgr::uiOption);
    f.Add("StageFailedAnimator", &NewKVMainStageGameMgr::StageFailedAnimator);
    f.Add("SkipButton", &NewKVMainStageGameMgr::SkipButton);
    f.Add("PauseButton", &NewKVMainStageGameMgr::PauseButton);
    f.Add("nReStartTimer", &NewKVMainStageGameMgr::nReStartTimer);
    f.Add("objPause", &NewKVMainStageGameMgr::objPause);
    f.Add("objCounter", &NewKVMainStageGameMgr::objCounter);
    f.Add("uiCounter", &NewKVMainStageGameMgr::uiCounter);
    f.Add("RunningStepCount", &NewKVMainStageGameMgr::RunningStepCount);
    f.Add("ComboNumber", &NewKVMainStageGameMgr::ComboNumber);
    f.Add("spGauge", &NewKVMainStageGameMgr::spGauge);
    f.Add("objGaugeCursor", &NewKVMainStageGameMgr::objGaugeCursor);
    f.Add("timeBar", &NewKVMainStageGameMgr::timeBar);
    f.Add("laneField", &NewKVMainStageGameMgr::laneField);
    f.Add("laneFieldDouble", &NewKVMainStageGameMgr::laneFieldDouble);
    f.Add("stageCamera", &NewKVMainStageGameMgr::stageCamera);
    f.Method("ClickPause", &NewKVMainStageGameMgr::ClickPause);
    f.Method("ClickRestart", &NewKVMainStageGameMgr::ClickRestart);
    f.Method("ClickGiveUp", &NewKVMainStageGameMgr::ClickGiveUp);
    f.Method("OnClick_SkipButton", &NewKVMainStageGameMgr::OnClick_SkipButton);
}

// ---- set-up lists

int NewKVMainStageGameMgr::AddCreateObjsFunc(Func f) {
    // Both lists draw ids from one counter, so an id is unique across them. The first id is 1,
    // which leaves 0 free to mean no entry.
    createObjs_.emplace_back(++nextFuncId_, std::move(f));
    return nextFuncId_;
}

int NewKVMainStageGameMgr::AddLinkObjsFunc(Func f) {
    linkObjs_.emplace_back(++nextFuncId_, std::move(f));
    return nextFuncId_;
}

// An id that is not in this list removes nothing, and an id from the link list is not found here.
void NewKVMainStageGameMgr::RemoveCreateObjsFunc(int id) {
    std::erase_if(createObjs_, [id](const auto& e) { return e.first == id; });
}

void NewKVMainStageGameMgr::RemoveLinkObjsFunc(int id) {
    std::erase_if(linkObjs_, [id](const auto& e) { return e.first == id; });
}

void NewKVMainStageGameMgr::CallAll(const FuncList& list) {
    // A copy: a function may add or remove entries.
    const FuncList copy = list;
    // An entry removed during the pass still runs in it, and one added to the same list waits for
    // another pass. A create function may still add a link function for the same loading, because
    // that list is copied later.
    for (const auto& [id, f] : copy)
        if (f) f();
}

// ---- life cycle

void NewKVMainStageGameMgr::Awake() {
    checkNext.ResetAll();
    if (Ins() && Ins() != this) engine::LogWarning("NewKVMainStageGameMgr: a second stage manager replaces the first");
    SetIns(this);
    StageLinks::SetIns(this);
    SetActive(objCounter, false);
    if (auto* loop = world().service<engine::FrameLoop>()) loop->SetTargetFrameRate(60);
    // Before the gauge starts: it takes the time bar's full width then.
    if (auto* gauge = NewKVGaugeMgr::Ins()) {
        // Only empty slots are filled, so widgets the gauge already has are kept.
        if (spGauge && !gauge->spGauge) gauge->spGauge = spGauge->GetComponent<engine::FillImage>();
        if (objGaugeCursor && !gauge->objGaugeCursor) gauge->objGaugeCursor = objGaugeCursor;
        if (timeBar && !gauge->timeBar) gauge->timeBar = timeBar->GetComponent<engine::SpriteRenderer>();
    }
    WirePlayComponents();
    if (auto* s = StageServices::Ins()) {
        const bool isDouble = s->PlaySong().IsDoubleLevel();
        SetActive(laneField, !isDouble);
        SetActive(laneFieldDouble, isDouble);
        if (isDouble && s->PlaySetting().IsPortraitMode()) FitPortraitDouble();
    }
}

void NewKVMainStageGameMgr::FitPortraitDouble() {
    // The portrait column shows 720 stage units across, but the two rows of a double chart span
    // 261 - 42 … 1017 + 42: the view grows until they fit, keeping its top edge (the base arrows stay
    // where they are on the screen) and its shape.
    constexpr float kDoubleWidth = 880;
    auto* camera = stageCamera ? stageCamera->GetComponent<engine::Camera>() : nullptr;
    // A zero aspect would make the division below meaningless, so the view stays as it is.
    if (!camera || camera->aspect <= 0) return;
    // The rows span 219 to 1059, or 840 units, so 880 leaves 40 to spare. With a design height of
    // 1280 and an aspect of 0.5625 the width is 720, and the height grows to about 1564.4.
    const float width = camera->design_height * camera->aspect;
    if (width >= kDoubleWidth) return;
    const float height = kDoubleWidth / camera->aspect;
    engine::Transform& t = stageCamera->transform();
    const engine::Vec3 p = t.localPosition();
    // The position is the view's centre, so growing the height alone would move the top edge up.
    // In the same example with y = 0 the top is 640, and the new centre is 640 - 782.2 = -142.2.
    const float top = p.y + camera->design_height / 2;
    camera->design_height = height;
    t.set_localPosition({p.x, top - height / 2, p.z});
}

void NewKVMainStageGameMgr::Start() {
    SetActive(StageFailedAnimator, false);
    SetActive(SkipButton, false);
    SetActive(resultEF, false);
    // Covers a popup that belongs to the scene; one loaded later is wired by PrevLoad.
    WirePausePopup();
    // A pause during loading (the app went to the background) keeps its popup up.
    if (!flow_.IsPause()) SetActive(objPause, false);
    ConnectButtons();
    WirePlayComponents();
    if (auto* s = StageServices::Ins()) s->SetPortraitOrientation(s->PlaySetting().IsPortraitMode());
}

void NewKVMainStageGameMgr::Update() { CheckGameOver(); }

void NewKVMainStageGameMgr::OnDestroy() {
    // Ended first, so guarded callbacks still held by the popup, the services or a pending
    // template load do nothing from here on.
    liveness_.End();
    countdown_.Stop();
    pauseClick_ = {};
    skipClick_ = {};
    // The callback is withdrawn only if this manager registered it and has not withdrawn it yet.
    if (loadingEndRegistered_)
        if (auto* s = StageServices::Ins()) s->SetLoadingEnd(nullptr);
    loadingEndRegistered_ = false;
    // The dispatch may already point at another manager, whose link must stay.
    if (auto* judge = NewKVJudgementMgr::Ins(); judge && judge->stageState == this) judge->stageState = nullptr;
    ClearIns(this);
    StageLinks::ClearIns(this);
}

void NewKVMainStageGameMgr::OnApplicationPause(bool paused) {
    // Coming back changes nothing: the stage music stays loaded and the pause popup stays up until the
    // player resumes or gives up.
    if (paused) ClickPause();
}

// Accepts null, so optional scene objects need no check at the call, and skips objects already in
// the wanted state.
void NewKVMainStageGameMgr::SetActive(engine::GameObject* o, bool active) {
    if (o && o->activeSelf() != active) o->SetActive(active);
}

engine::Animator* NewKVMainStageGameMgr::AnimatorOf(engine::GameObject* o) const {
    return o ? o->GetComponent<engine::Animator>() : nullptr;
}

Common::UIPopupEvent* NewKVMainStageGameMgr::PausePopup() const {
    return objPause ? objPause->GetComponent<Common::UIPopupEvent>() : nullptr;
}

void NewKVMainStageGameMgr::WirePausePopup() {
    auto* popup = PausePopup();
    if (!popup) return;
    // The popup asks about giving up: its confirm gives up, and its cancel goes back to the play
    // through ClickRestart.
    popup->onCancel = liveness_.Guard([this] { ClickRestart(); });
    popup->onConfirm = liveness_.Guard([this] { ClickGiveUp(); });
}

void NewKVMainStageGameMgr::ConnectButtons() {
    // A missing object or one without a Button is left unconnected. The connections live in
    // members because a scoped connection ends with its holder.
    if (auto* b = PauseButton ? PauseButton->GetComponent<engine::Button>() : nullptr)
        pauseClick_ = b->on_click.Connect([this] { ClickPause(); });
    if (auto* b = SkipButton ? SkipButton->GetComponent<engine::Button>() : nullptr)
        skipClick_ = b->on_click.Connect([this] { OnClick_SkipButton(); });
}

// Called from Awake, Start and the end of loading, since the components may appear at different
// times. Each link is set only while empty, so repeated calls keep earlier links and fill in those
// still absent.
void NewKVMainStageGameMgr::WirePlayComponents() {
    auto* driver = ChartDriver::Ins();
    if (auto* judge = NewKVJudgementMgr::Ins()) {
        if (!judge->source) judge->source = driver;
        if (!judge->stageState) judge->stageState = this;
    }
    if (auto* gauge = NewKVGaugeMgr::Ins()) {
        auto* s = StageServices::Ins();
        // The gauge keeps a pointer into the services, not a copy, so the services must outlive
        // its use.
        if (!gauge->playSetting && s) gauge->playSetting = &s->PlaySetting();
        if (!gauge->vibrate)
            if (auto* vibrator = world().service<engine::Vibrator>())
                gauge->vibrate = [vibrator] { vibrator->Vibrate(100); };
    }
}

// ---- loading

engine::Routine NewKVMainStageGameMgr::LoadTemplateInto(std::string bundle, std::string asset,
                                                       engine::GameObject* parent, engine::GameObject** created) {
    auto* s = StageServices::Ins();
    // Here *created is left untouched, which is why callers start it at null. The pointer must
    // stay valid until the routine ends; callers pass a local and await the routine.
    if (!s) co_return;
    // Shared with the callback, which may come after this routine has gone with its owner.
    struct Outcome {
        bool done = false;
        engine::GameObject* object = nullptr;
    };
    auto outcome = std::make_shared<Outcome>();
    s->LoadTemplate(bundle, asset, liveness_.Guard([this, outcome, bundle, asset, parent](const engine::Template* t) {
        // Set before either failure return, so a failed load also ends the wait below, with a null
        // object.
        outcome->done = true;
        if (!t) {
            engine::LogError("stage: no template \"" + asset + "\" in bundle \"" + bundle + "\"");
            return;
        }
        auto object = t->Instantiate(world(), parent);
        if (!object) {
            engine::LogError("stage: bundle \"" + bundle + "\": " + object.error().message);
            return;
        }
        outcome->object = *object;
    }));
    // A plain poll: a capturing predicate inside the co_await expression is destroyed twice by GCC 12.
    while (!outcome->done) co_await engine::NextFrame();
    *created = outcome->object;
}

engine::Routine NewKVMainStageGameMgr::LoadPads() {
    auto* s = StageServices::Ins();
    if (!s) co_return;
    const bool portrait = s->PlaySetting().IsPortraitMode();
    const int type = s->PlaySetting().BtnType() == 1 ? 1 : 0;
    // Landscape gives 1 or 2 and portrait 3 or 4. Portrait with button type 1 is 3 + 1 = 4, so
    // "NewTouch_4" is loaded from "newtouch_4". A button type other than 1 counts as 0.
    const int n = (portrait ? 3 : 1) + type;
    engine::GameObject* layout = nullptr;
    co_await LoadTemplateInto("newtouch_" + std::to_string(n), "NewTouch_" + std::to_string(n), center, &layout);
    if (layout) pads_ = layout->GetComponentInChildren<PadInput>(true);
}

engine::Routine NewKVMainStageGameMgr::LoadOptionDisplay() {
    // The scene's own display is preferred, then one below this object, and only then is the
    // template loaded. A display that fails to load does not fail the stage.
    if (uiOption) option_ = uiOption->GetComponentInChildren<UIOption>(true);
    if (!option_) option_ = gameObject().GetComponentInChildren<UIOption>(true);
    if (option_) co_return;
    engine::GameObject* display = nullptr;
    co_await LoadTemplateInto("mainstageoption", "MainStageOption", left ? left : &gameObject(), &display);
    if (!display) co_return;
    SetActive(display, true);
    uiOption = display;
    option_ = display->GetComponentInChildren<UIOption>(true);
}

engine::Routine NewKVMainStageGameMgr::PrevLoad() {
    engine::LogInfo("!!! PrevLoad Start");
    auto* s = StageServices::Ins();
    if (s) {
        // Registered before the first wait, so a loading screen that closes early is still
        // noticed.
        s->SetLoadingEnd(liveness_.Guard([this] { LoadingEnd(); }));
        loadingEndRegistered_ = true;
    }
    // Loaded ahead of the pads and the chart, so a pause during the longer loading can show it.
    if (!PausePopup()) {
        engine::GameObject* parent = objCounter && objCounter->parent() ? objCounter->parent() : &gameObject();
        engine::GameObject* popup = nullptr;
        co_await LoadTemplateInto("pausepopup", "PausePopup", parent, &popup);
        if (popup) {
            objPause = popup;
            WirePausePopup();
            // The stage may have been paused while the popup was loading; it then appears at once.
            SetActive(objPause, flow_.IsPause());
        }
    }
    // Pads already in the scene are used as they are, and a layout is loaded only without them.
    if (!pads_) pads_ = PadInput::Ins();
    if (!pads_) co_await LoadPads();
    auto* driver = ChartDriver::Ins();
    if (driver) co_await driver->LoadStep();
    co_await LoadOptionDisplay();
    WirePlayComponents();

    if (!driver || !driver->IsLoadStepSuccess() || !pads_) {
        // Without services an empty song takes its place, so the message can still be built.
        const auto& song = s ? s->PlaySong() : Data::PlaySong{};
        FailStage(!driver  ? "the stage has no chart player"
                  : !pads_ ? "the pad layout did not load"
                           : "the chart of song \"" + song.Index + "\" (" + (song.IsDoubleLevel() ? "double" : "single") +
                                 " level " + std::to_string(song.Level) + ") did not load");
    } else {
        // Create functions all run before link functions, so a link function can look up objects
        // made by any create function.
        CallAll(createObjs_);
        CallAll(linkObjs_);
        if (auto* sound = SoundMgr::Ins()) sound->set_NMusicTime(0);
        RunningStepCount = 0;
        co_await engine::WaitSeconds(1.0);
    }
    engine::LogInfo("!!! PrevLoad End");
    // Set after a failed load too, and before the call below: LoadingEnd would otherwise only mark
    // itself pending again and the stage would never start.
    prevLoadDone_ = true;
    if (loadingEndPending_) {
        loadingEndPending_ = false;
        LoadingEnd();
    }
}

void NewKVMainStageGameMgr::LoadingEnd() {
    if (!prevLoadDone_) {
        // The loading screen went before the loading ended: start once it has.
        loadingEndPending_ = true;
        return;
    }
    // Withdrawn once both sides have finished, as the start must happen once.
    if (loadingEndRegistered_)
        if (auto* s = StageServices::Ins()) s->SetLoadingEnd(nullptr);
    loadingEndRegistered_ = false;
    // A failure found during loading is shown only now, when the loading screen is no longer over
    // it.
    if (flow_.state() == StageFlow::State::LoadFailed) {
        ShowLoadError();
        return;
    }
    // Given up (or left) under the loading screen: nothing starts.
    if (!flow_.Allows(StageFlow::Event::Start)) return;
    // A pause during loading keeps the music stopped; the countdown starts it.
    if (!flow_.IsPause()) StartStageMusic();
    if (!flow_.Apply(StageFlow::Event::Start)) return;  // the music did not load
    // With no popup there is nothing to resume from, so the resume is triggered here.
    if (flow_.IsPause() && !PausePopup()) ClickRestart();
}

void NewKVMainStageGameMgr::StartStageMusic() {
    auto* sound = SoundMgr::Ins();
    auto* s = StageServices::Ins();
    // Not treated as a load failure: musicStarted_ stays false and LoadingEnd goes on to start the
    // play.
    if (!sound || !s) return;
    // A failed load moves the flow to its failed state through FailStage, which is how LoadingEnd
    // learns that it must not start.
    if (auto status = sound->PlayMMusicSound(nullptr, s->PlaySong().Index); !status) {
        FailStage("the stage music of song \"" + s->PlaySong().Index + "\" did not load: " + status.message());
        ShowLoadError();
        return;
    }
    musicStarted_ = true;
}

void NewKVMainStageGameMgr::FailStage(const std::string& why) {
    // When the flow refuses the event, nothing is logged, the earlier reason stays and the music
    // is left alone.
    if (!flow_.Apply(StageFlow::Event::LoadFail)) return;
    engine::LogError("stage: " + why);
    failReason_ = why;
    if (auto* sound = SoundMgr::Ins()) sound->StopNMusicSound();
}

void NewKVMainStageGameMgr::CheckGameOver() {
    // Runs every frame, so this test keeps loading, paused and finished stages from ending a play.
    if (flow_.state() != StageFlow::State::Playing) return;
    auto* gauge = NewKVGaugeMgr::Ins();
    // A missing gauge counts as a break, so a stage without one ends at the first check.
    const bool isBreak = !gauge || gauge->IsBreak();
    auto* sound = SoundMgr::Ins();
    // A break ends the play while the music still runs, and wins if both come in the same frame.
    // Without a sound manager a break is the only end.
    if (!isBreak && !(sound && sound->IsNMusicEnd())) return;
    // Applied before the routine starts, so the stage already counts as over when the effects
    // begin.
    flow_.Apply(StageFlow::Event::End);
    engine::LogInfo("IsGameOver == true");
    if (sound) sound->StopNMusicSound();
    StartRoutine(GameOverEffect(isBreak));
}

}  // namespace stage
