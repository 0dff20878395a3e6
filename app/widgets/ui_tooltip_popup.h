// UITooltipPopup: the one tooltip of the screen. ShowTooltip plays the open sound, shows the text and
// places the popup at the last touch point, kept inside the screen (TooltipPlacement); Hide hides it
// and plays the close sound. Its object's position is in the UI's layout units (1080 high, origin at
// the centre); `uiText` holds the Label, `uiBG` the backing SpriteRenderer sized round the text,
// `mTrans` the object moved (default this one).
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/single_instance.h"
#include "engine/core/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class GameObject;
}

namespace app {

class UITooltipPopup : public engine::Component, public engine::SingleInstance<UITooltipPopup> {
public:
    engine::GameObject* uiText = nullptr;
    engine::GameObject* uiBG = nullptr;
    engine::GameObject* mTrans = nullptr;
    engine::GameObject* camera = nullptr;  // the UI camera whose view is the layout; default 1080 high
    engine::SharedClip OpenAudioClip, CloseAudioClip;  // set by code
    engine::Vec2 padding{24, 16};

    ~UITooltipPopup() override { ClearIns(this); }
    void Awake() override;
    // Gone from the scene: tooltip events no longer reach it (before its object is torn down).
    void OnDestroy() override { ClearIns(this); }

    // False when there is no tooltip popup in the scene.
    static bool ShowTooltip(const std::string& text);
    void Show(const std::string& text);
    void Hide();
    void Update() override;
    // Where the last press was, in screen pixels; set by the tooltip events.
    static void SetTouchPoint(engine::Vec2 screen_px) { touch_px_ = screen_px; }
    bool shown() const;

    static void DescribeFields(engine::FieldList<UITooltipPopup>& f) {
        f.Add("uiText", &UITooltipPopup::uiText);
        f.Add("uiBG", &UITooltipPopup::uiBG);
        f.Add("mTrans", &UITooltipPopup::mTrans);
        f.Add("padding", &UITooltipPopup::padding);
        f.Add("camera", &UITooltipPopup::camera);
    }

private:
    engine::GameObject& Moved() const;
    // Sizes the backing round the text and places the popup at the touch point.
    void Fit();
    engine::Vec2 fitted_{-1, -1};  // the text size the backing was last fitted to
    static inline engine::Vec2 touch_px_{};
};

}  // namespace app
