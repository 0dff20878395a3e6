// The stage-break scene's controller: plays its video when it has one (its end goes on), the
// stage-break music, and shows the "next" button after 2 s; going on returns to song selection.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/signal.h"
#include "engine/render/frame_player.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "engine/ui/button.h"

namespace stage {

class UIStageBreak final : public engine::Component {
public:
    static constexpr double kButtonDelay = 2.0;

    engine::FramePlayer* videoPlayer = nullptr;
    // The music, by name in the common bundle "stage"; a clip set by code is kept.
    std::string bgmBGName = "stage_break";
    engine::SharedClip bgmBG;
    engine::Button* btn = nullptr;

    void Start() override;
    void OnClick_Next();

    static void DescribeFields(engine::FieldList<UIStageBreak>& f) {
        f.Add("videoPlayer", &UIStageBreak::videoObject_);
        f.Add("bgmBG", &UIStageBreak::bgmBGName);
        f.Add("btn", &UIStageBreak::buttonObject_);
        f.Method("OnClick_Next", &UIStageBreak::OnClick_Next);
    }

private:
    engine::GameObject* videoObject_ = nullptr;
    engine::GameObject* buttonObject_ = nullptr;
    engine::ScopedConnection videoEnd_;
    engine::ScopedConnection click_;
    bool leaving_ = false;
};

}  // namespace stage
