// The sound trigger.
#include "app/widgets/my_play_sound.h"

#include "app/widgets/widget_sound.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "stage/sound_mgr.h"

namespace app {

void MyPlaySound::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    hooks_.emplace_back(button->on_click.Connect([this] { On(Trigger::OnClick); }));
    hooks_.emplace_back(button->on_hover.Connect([this](bool over) { On(over ? Trigger::OnMouseOver : Trigger::OnMouseOut); }));
    hooks_.emplace_back(button->on_press.Connect([this](bool down) { On(down ? Trigger::OnPress : Trigger::OnRelease); }));
}

void MyPlaySound::OnEnable() { On(Trigger::OnEnable); }

void MyPlaySound::OnDisable() {
    // Hidden: the component is no longer active, so the enabled check of On() does not apply.
    if (trigger == static_cast<int>(Trigger::OnDisable) && enabled()) Play();
}

bool MyPlaySound::ButtonAllows() const {
    auto* button = GetComponent<engine::Button>();
    return !button || button->isEnabled();
}

void MyPlaySound::On(Trigger t) {
    if (static_cast<int>(t) != trigger || !IsActiveAndEnabled() || !ButtonAllows()) return;
    Play();
}

void MyPlaySound::Play() {
    ++played;
    if (!clip) return;
    if (auto* sound = stage::SoundMgr::Ins()) {
        sound->PlayNEffectSound(clip);
        return;
    }
    // Shown in the same frame as the managers are made: one more try once they are there.
    if (retry_.IsPending() || !IsActiveAndEnabled()) return;
    retry_ = Invoke(0.01, [this] {
        if (auto* sound = stage::SoundMgr::Ins())
            sound->PlayNEffectSound(clip);
        else
            PlayWidgetSound(clip);  // logs that there is still none
    });
}

}  // namespace app
