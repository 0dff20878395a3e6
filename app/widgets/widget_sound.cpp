// Widget sounds.
#include "app/widgets/widget_sound.h"

#include "engine/core/log.h"
#include "stage/sound_mgr.h"

namespace app {

// Looks the sound manager up on each call and keeps no pointer, so one created later is used from
// the next call on.
bool PlayWidgetSound(const engine::SharedClip& clip) {
    auto* sound = stage::SoundMgr::Ins();
    if (!sound) {
        engine::LogError("!!! SoundMgr.Instance == null");
        return false;
    }
    if (clip)
        sound->PlayEffectSound(clip, false, 0);
    else
        sound->PlayClickSound();
    return true;
}

}  // namespace app
