// The end of a play: the end effects, the result sent to the server, its answer and the way out.
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "stage/chart_driver.h"
#include "stage/manager/new_kv_main_stage_game_mgr.h"
#include "stage/manager/result_counts.h"
#include "stage/sound_mgr.h"

namespace stage {

engine::Routine NewKVMainStageGameMgr::GameOverEffect(bool isBreak) {
    isBreak_ = isBreak;
    co_await SendPKGameResult(isBreak);
    if (isBreak) {
        auto* s = StageServices::Ins();
        if (auto* sound = SoundMgr::Ins(); sound && s)
            if (auto clip = s->LoadClip(clipBundle, StageBreakAC)) sound->PlayMusicSound(clip);
        co_await StageFailed(false);
        co_await engine::WaitSeconds(1.5);
    } else {
        const int64_t total = int64_t{result_.nPerfect1} + result_.nPerfect2 + result_.nGreat + result_.nGood +
                              result_.nBad + result_.nMiss;
        if (result_.nMaxCombo < total) {
            co_await engine::WaitSeconds(1.5);
        } else {
            // A full combo (a chart without notes counts as one, with every judgement a perfect1).
            fullComboType_ = result_.nPerfect1 < total ? 1 : 2;
            SetActive(resultEF, true);
            if (auto* animator = AnimatorOf(resultEF)) animator->SetInteger("Type", fullComboType_);
            co_await engine::WaitSeconds(1.5);
            co_await engine::WaitSeconds(1.5);
        }
    }
    checkNext.On(kEffectsDone);
    NextScene(isBreak);
}

engine::Routine NewKVMainStageGameMgr::SendPKGameResult(bool isBreak) {
    auto* s = StageServices::Ins();
    auto* driver = ChartDriver::Ins();
    StageResult r;
    if (s) {
        r.strSongIndex = s->PlaySong().Index;
        r.nStepLevel = s->PlaySong().Level;
        r.nStepType = s->PlaySong().Type;
    }
    if (driver) {
        r.nScore = driver->GetScoreWithBonus();
        ResultCounts::Fill(r, [driver](int row, int column) { return driver->PlayerState(row, column); });
        r.timing = driver->TapTimingErrors();
    }
    r.Result = isBreak ? 0 : 1;
    result_ = r;
    if (!s) co_return;
    engine::Routine send = s->SendPlayEnd(r, liveness_.Guard([this](const StageAnswer& answer) { ReceivePK(answer); }));
    co_await std::move(send);
}

void NewKVMainStageGameMgr::ReceivePK(const StageAnswer& answer) {
    auto* s = StageServices::Ins();
    switch (answer.kind) {
        case StageAnswer::Kind::PlayEnd:
            checkNext.On(kAnswerReceived);
            // The way out follows how the play ended, also when the answer comes late (after a resend,
            // once the end effects are over): a broken play goes back to song select.
            NextScene(isBreak_);
            break;
        case StageAnswer::Kind::GiveUp:
            checkNext.On(kAnswerReceived);
            leaveForSongSelect_ = true;
            NextScene(true);
            break;
        case StageAnswer::Kind::Error:
            if (!s) break;
            if (answer.isMaintenance) {
                s->OpenQuitErrorPopup(answer.errorKey);
            } else {
                // The result was refused: dismissing the popup leaves for song select once the end
                // effects are over (a broken play can also leave at once by its skip button).
                s->OpenErrorPopup(answer.errorKey, liveness_.Guard([this] {
                                      leaveForSongSelect_ = true;
                                      checkNext.On(kAnswerReceived);
                                      NextScene(true);
                                  }));
            }
            break;
        case StageAnswer::Kind::Other:
            break;
    }
}

void NewKVMainStageGameMgr::NextScene(bool isBreak) {
    if (!checkNext.Is(kEffectsDone) || !checkNext.Is(kAnswerReceived) || HasLeft()) return;
    if (auto* driver = ChartDriver::Ins()) driver->ClearStage();
    if (auto* sound = SoundMgr::Ins()) {
        sound->StopNMusicSound();
        sound->StopMusicSound();
        sound->StopBGMSound();
    }
    SetActive(resultEF, false);
    if (auto* s = StageServices::Ins()) s->SetSideOB(true);
    TurnBackToLandscape();
    Leave(isBreak || leaveForSongSelect_ ? SceneStep::SelectMusic : SceneStep::Result);
}

void NewKVMainStageGameMgr::OnClick_SkipButton() { Leave(SceneStep::SelectMusic); }

void NewKVMainStageGameMgr::Leave(SceneStep step) {
    if (!flow_.Apply(StageFlow::Event::Leave)) return;
    if (auto* s = StageServices::Ins()) s->ChangeScene(step);
}

void NewKVMainStageGameMgr::ShowLoadError() {
    auto* s = StageServices::Ins();
    SetActive(objPause, false);
    SetActive(objCounter, false);
    if (!s) return;
    s->OpenErrorPopup("UICommonPopup_SongFileError", liveness_.Guard([this, s] {
                          s->SetSideOB(true);
                          TurnBackToLandscape();
                          Leave(SceneStep::SelectMusic);
                      }));
}

}  // namespace stage
