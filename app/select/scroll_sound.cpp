// The ring's click.
#include "app/select/scroll_sound.h"

#include "app/frame/scene_mgr.h"
#include "app/widgets/widget_sound.h"

namespace app {

// Plays the front-card click unless the loading screen or the mute blocks it; SetSound cancels the
// pending unmute first, so repeated calls prolong the silence.
bool ScrollSound::OnFrontCard() {
    if (auto* scenes = SceneMgr::Ins(); scenes && scenes->IsLoading()) return false;
    if (IsNotSound) return false;
    ++clicks_;
    PlayWidgetSound(effButton);
    return true;
}

void ScrollSound::SetSound() {
    pending_.Cancel();
    IsNotSound = true;
    pending_ = Invoke(kSoundDelay, [this] { IsNotSound = false; });
}

}  // namespace app
