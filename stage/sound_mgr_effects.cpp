// Sound effects: note sounds and countdown ticks through the native player, each clip loaded once and
// replayed by name; button and interface sounds on the effect source.
#include "stage/sound_mgr.h"

#include "engine/core/log.h"

namespace stage {

void SoundMgr::PlayNEffectSound(const engine::SharedClip& clip) {
    if (!clip) {
        engine::LogError("!!! PlayEffectSound : ac == null");
        return;
    }
    if (!player_.IsInitialized()) {
        mEffectSource.set_volume(EffectSound());
        mEffectSource.PlayOneShot(clip);
        return;
    }
    auto it = mNEffectSourceList_.find(clip->name());
    if (it == mNEffectSourceList_.end()) {
        auto sound = player_.Load(*clip, mNELoadOptions);
        if (!sound) {
            engine::LogError("!!! PlayNEffectSound : " + sound.error().message);
            return;
        }
        // Only a newly loaded clip takes the current volume; replays keep the one stored last.
        mNEffectOptions.volume = EffectSound();
        it = mNEffectSourceList_.emplace(clip->name(), NativeSoundData{clip->name(), *sound}).first;
    }
    auto channel = player_.NextChannel([this] { return oneTwoAlternateSelector.NextNativeSourceIndex(); });
    if (!channel) {
        engine::LogError("!!! PlayNEffectSound : " + channel.error().message);
        return;
    }
    if (auto status = player_.Play(it->second.Pointer, *channel, mNEffectOptions); !status)
        engine::LogError("!!! PlayNEffectSound : " + status.error().message);
}

void SoundMgr::PlayEffectSound(const engine::SharedClip& clip, bool isLoop, float delay) {
    if (!clip) {
        engine::LogError("!!! PlayClickSound : _effAudio == null");
        return;
    }
    mEffectSource.set_volume(EffectSound());
    if (!isLoop) {
        mEffectSource.PlayOneShot(clip);  // over whatever plays; a delay means nothing here
        return;
    }
    mEffectSource.set_loop(true);
    mEffectSource.set_clip(clip);
    if (delay > 0) {
        mEffectSource.PlayDelayed(delay);
    } else {
        mEffectSource.Play();
    }
}

void SoundMgr::PlayClickSound() {
    if (!effButton) {
        engine::LogError("!!! PlayClickSound : effButton == null");
        return;
    }
    PlayEffectSound(effButton, false, 0);
}

void SoundMgr::StopEffectSound() {
    mEffectSource.Stop();
}

}  // namespace stage
