/*
 * Sets up the attendance scene and routes its buttons. Awake wires the clicks, finds or makes the
 * board and hands it the reward popup; Start hides Next and plays the music. ShowNext later brings
 * the button back, and a press goes to the board or, without one, to the scene manager. A button,
 * board or popup that is missing is logged and the rest of the setup goes on.
 */
#include "app/attend/daily_check.h"

#include "app/attend/monthly_check.h"
#include "app/frame/scene_mgr.h"
#include "app/popup/ui_exit_popup.h"
#include "app/popup/ui_reward_popup.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"
#include "stage/sound_mgr.h"
#include "stage/stage_services.h"

namespace app {
namespace {

// Returns an empty connection when there is no button. The caller must keep the result, since a
// ScopedConnection ends its connection when it is destroyed.
engine::ScopedConnection Wire(engine::GameObject* object, std::function<void()> action, const char* what) {
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::LogError(std::string("DailyCheck: no ") + what + " button to wire");
        return {};
    }
    return engine::ScopedConnection(button->on_click.Connect(std::move(action)));
}

}  // namespace

void DailyCheck::Awake() {
    SetIns(this);
    nextClick_ = Wire(NextBtn, liveness_.Guard([this] { OnNext(); }), "next");
    exitClick_ = Wire(exitBtn, liveness_.Guard([this] { OnClick_ExitPopup(); }), "exit");
    // The back key presses Next once it shows; before that it asks whether to quit.
    if (auto* focus = GetComponent<engine::UiFocusGroup>())
        backKey_ = engine::ScopedConnection(focus->on_back.Connect(liveness_.Guard([this] { OnClick_ExitPopup(); })));
    // The board is made here, before its Start, so that it finds the reward popup set.
    engine::GameObject* center = centerParent ? centerParent : &gameObject();
    // The search starts at this object, not at centerParent, so a board placed elsewhere in the
    // scene is not found and another one is made.
    board_ = gameObject().GetComponentInChildren<MonthlyCheck>(true);
    if (!board_)
        if (engine::GameObject* made = Make("monthly_bonus", "Monthly_bonus", center))
            board_ = made->GetComponent<MonthlyCheck>();
    if (!board_) engine::LogError("DailyCheck: no board (monthly_bonus/Monthly_bonus with MonthlyCheck)");
    if (engine::GameObject* made = Make("commonpopup", "RewardPopup", center)) {
        made->SetActive(false);
        if (board_) board_->rewardPopup = made->GetComponent<UIRewardPopup>();
    }
}

void DailyCheck::Start() {
    // ShowNext has to come after this line has run, or the button would be hidden again.
    if (NextBtn) NextBtn->SetActive(false);
    // An empty music name, a missing service or a clip that does not load leaves the scene silent,
    // without a log.
    if (auto* sound = stage::SoundMgr::Ins())
        if (auto* services = stage::StageServices::Ins(); services && !music.empty())
            if (auto clip = services->LoadClip(musicBundle, music)) sound->PlayBGMSound(clip);
}

void DailyCheck::OnDestroy() {
    nextClick_ = {};
    exitClick_ = {};
    backKey_ = {};
    ClearIns(this);
    if (auto* sound = stage::SoundMgr::Ins()) sound->StopBGMSound();
}

// Gives null both when `instantiate` was not set and when it made nothing, with the same log, so
// callers check the result.
engine::GameObject* DailyCheck::Make(const std::string& bundle, const std::string& asset, engine::GameObject* parent) {
    engine::GameObject* made = instantiate ? instantiate(bundle, asset, parent) : nullptr;
    if (!made) engine::LogError("DailyCheck: no " + asset + " (bundle \"" + bundle + "\")");
    return made;
}

void DailyCheck::ShowNext() {
    if (NextBtn) NextBtn->SetActive(true);
}

void DailyCheck::OnNext() {
    // With a board, the press is its to handle, and leaving the scene is up to it.
    if (board_) board_->OnClick_Next();
    else if (auto* scenes = SceneMgr::Ins()) scenes->Next();
}

void DailyCheck::OnClick_ExitPopup() {
    if (auto* scenes = SceneMgr::Ins())
        if (auto* exit = scenes->ExitPopup()) exit->Check();
}

}  // namespace app
