/*
 * Sets the scene up in one pass in Start, where video, music and button are each optional and
 * skipped when absent. The video's end and the button's click both lead to OnClick_Next, which
 * lets just the first through.
 */
#include "stage/display/ui_stage_break.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "stage/sound_mgr.h"
#include "stage/stage_services.h"

namespace stage {

void UIStageBreak::Start() {
    if (!videoPlayer && videoObject_) videoPlayer = videoObject_->GetComponent<engine::FramePlayer>();
    if (!btn && buttonObject_) btn = buttonObject_->GetComponent<engine::Button>();
    StageServices* services = StageServices::Ins();
    if (services) services->SetPortraitOrientation(false);

    // Without frames the end signal stays unconnected, and leaving is up to the button.
    if (videoPlayer && !videoPlayer->frames.empty()) {
        videoEnd_ = videoPlayer->on_end.Connect([this] { OnClick_Next(); });
        videoPlayer->Play();
    }
    if (!bgmBG && services && !bgmBGName.empty()) {
        bgmBG = services->LoadClip("stage", bgmBGName);
        if (!bgmBG) engine::LogWarning("UIStageBreak: music \"" + bgmBGName + "\" is not in bundle \"stage\"");
    }
    if (bgmBG) {
        if (SoundMgr* sound = SoundMgr::Ins()) sound->PlayMusicSound(bgmBG);
    }
    if (btn) {
        click_ = btn->on_click.Connect([this] { OnClick_Next(); });
        btn->gameObject().SetActive(false);
        // The callback reads btn again when the delay ends, so a field cleared meanwhile is
        // skipped.
        Invoke(kButtonDelay, [this] {
            if (btn) btn->gameObject().SetActive(true);
        });
    }
}

void UIStageBreak::OnClick_Next() {
    // The video's end and a click may both come; the scene changes once.
    if (leaving_) return;
    // Set before the scene change, so a second call made during it returns at once.
    leaving_ = true;
    if (StageServices* services = StageServices::Ins()) services->ChangeScene(SceneStep::SelectMusic);
}

}  // namespace stage
