// Pause, the resume countdown, give-up and the stage-failed animation.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "stage/manager/new_kv_main_stage_game_mgr.h"
#include "stage/manager/ui_popup_event.h"
#include "stage/sound_mgr.h"

namespace stage {

void NewKVMainStageGameMgr::ClickPause() {
    // Once the play has ended, been given up or failed to load, nothing is left to resume: a pause
    // then would bring the music back over the end effects.
    if (!flow_.Apply(StageFlow::Event::Pause)) return;
    engine::LogInfo("ClickPause()");
    SetActive(objPause, true);
    SetActive(objCounter, false);
    if (auto* sound = SoundMgr::Ins(); sound && !sound->isPauseNMusic()) {
        sound->PauseNMusic();
        savedMusicTime_ = sound->pausePlayBackTime();
    }
    nReStartTimer = 3;
    countdown_.Stop();
    // Without a pause popup there is nothing to resume from: count down at once (game time stands
    // still while the app is in the background, so the count begins when it is back). While loading,
    // the loading end does it.
    if (!PausePopup() && prevLoadDone_) ClickRestart();
}

void NewKVMainStageGameMgr::ClickRestart() {
    // Nothing while a countdown runs, nor once nothing is left to resume.
    if (!flow_.Apply(StageFlow::Event::Resume)) return;
    SetActive(objPause, false);
    SetActive(objCounter, true);
    nReStartTimer = 3;
    countdown_ = StartRoutine(Countdown());
}

void NewKVMainStageGameMgr::ShowCounter(int n) {
    if (auto* sprite = uiCounter ? uiCounter->GetComponent<engine::SpriteRenderer>() : nullptr)
        sprite->set_sprite("ingame_combo_number_" + std::to_string(n));
    auto* s = StageServices::Ins();
    auto* sound = SoundMgr::Ins();
    if (s && sound)
        if (auto clip = s->LoadClip(clipBundle, effRestart)) sound->PlayNEffectSound(clip);
}

engine::Routine NewKVMainStageGameMgr::Countdown() {
    // 3, 2, 1 a second apart with a tick each, and a fourth tick as the play goes on.
    while (true) {
        ShowCounter(nReStartTimer);
        if (nReStartTimer == 0) break;
        --nReStartTimer;
        co_await engine::WaitSeconds(1.0);
    }
    SetActive(objCounter, false);
    if (!ResumeStageMusic()) {
        ShowLoadError();
        co_return;
    }
    flow_.Apply(StageFlow::Event::CountdownEnd);
}

bool NewKVMainStageGameMgr::ResumeStageMusic() {
    auto* sound = SoundMgr::Ins();
    auto* s = StageServices::Ins();
    if (!sound || !s) return true;
    const std::string& song = s->PlaySong().Index;
    if (!musicStarted_) {
        // Paused while loading: the music never played, so it starts from its beginning.
        if (auto status = sound->PlayMMusicSound(nullptr, song); !status) {
            FailStage("the stage music of song \"" + song + "\" did not load: " + status.message());
            return false;
        }
        musicStarted_ = true;
        return true;
    }
    // The usual way: the music kept loaded since the pause (reloaded from its clip if it was
    // unloaded) plays on from the saved position.
    if (sound->isPauseNMusic() && sound->pausePlayBackTime() == savedMusicTime_ && sound->UnPauseNMusic()) return true;
    // The saved position or the clip itself was lost meanwhile: load the song's music again and seek.
    if (auto status = sound->PlayMMusicSound(nullptr, song); !status) {
        FailStage("the stage music of song \"" + song + "\" did not load again: " + status.message());
        return false;
    }
    sound->set_NMusicTime(savedMusicTime_);
    return true;
}

void NewKVMainStageGameMgr::ClickGiveUp() {
    if (!flow_.Apply(StageFlow::Event::GiveUp)) return;
    countdown_.Stop();
    auto* s = StageServices::Ins();
    if (s) s->SetSideOB(true);
    if (auto* sound = SoundMgr::Ins()) {
        sound->StopNMusicSound();
        if (s)
            if (auto clip = s->LoadClip(clipBundle, StageBreakAC)) sound->PlayMusicSound(clip);
    }
    StartRoutine(StageFailed(true));
    SetActive(objPause, false);
}

void NewKVMainStageGameMgr::TurnBackToLandscape() {
    auto* s = StageServices::Ins();
    if (s && s->PlaySetting().IsPortraitMode()) s->SetPortraitOrientation(false);
}

engine::Routine NewKVMainStageGameMgr::StageFailed(bool leave) {
    TurnBackToLandscape();
    SetActive(StageFailedAnimator, true);
    if (auto* animator = AnimatorOf(StageFailedAnimator)) {
        animator->set_enabled(true);
        animator->Rebind();
        animator->Play("Stage_Failed");
    }
    co_await engine::WaitRealSeconds(2.0);
    SetActive(SkipButton, true);
    co_await engine::WaitRealSeconds(3.0);
    if (auto* animator = AnimatorOf(StageFailedAnimator)) animator->set_enabled(false);
    if (leave) Leave(SceneStep::SelectMusic);
}

}  // namespace stage
