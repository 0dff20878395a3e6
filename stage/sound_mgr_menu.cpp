// Menu music (song previews and jingles with one-second fades), the background music, and what both
// do when the app goes to the background and comes back.
#include "stage/sound_mgr.h"

#include "engine/core/log.h"

namespace stage {

const SoundData* SoundMgr::MusicSource(int32_t index) const {
    return index >= 0 && index < MusicSourceCount() ? &mMusicSource[static_cast<size_t>(index)] : nullptr;
}

SoundData* SoundMgr::Source(int32_t index) {
    return index >= 0 && index < MusicSourceCount() ? &mMusicSource[static_cast<size_t>(index)] : nullptr;
}

int32_t SoundMgr::SetMusicAudioClip(const engine::SharedClip& clip) {
    if (!clip) return 1;
    const int32_t old = CurrentMusicIndex_;
    int32_t chosen = old + 1 < MusicSourceCount() ? old + 1 : 0;
    // A source that already has this clip takes it again; the last such source wins.
    for (int32_t i = 0; i < MusicSourceCount(); ++i)
        if (mMusicSource[static_cast<size_t>(i)].name == clip->name()) chosen = i;
    CurrentMusicIndex_ = chosen;
    if (chosen == old) {
        PrevioustMusicIndex_ = -1;
        return 0;
    }
    PrevioustMusicIndex_ = old;
    if (auto* source = Source(chosen)) {
        source->AS->set_ignoreListenerPause(true);
        source->name = clip->name();
        source->AS->set_clip(clip);
        source->AS->set_loop(false);
    }
    return 0;
}

void SoundMgr::PlayMusicSound(const engine::SharedClip& clip) {
    if (SetMusicAudioClip(clip) == 1) return;
    auto* source = Source(CurrentMusicIndex_);
    if (!source || !source->AS->clip()) return;
    // A fade-out still running on this very source would stop the song it now starts.
    if (FadeOutMusicIndex_ == CurrentMusicIndex_) {
        FadeOutMusicIndex_ = -1;
        updateMusicChangeTime1 = 0;
    }
    updateMusicChangeTime2 = 1;
    source->AS->set_volume(MusicSound());
    source->AS->set_time(0);
    source->AS->Play();
}

void SoundMgr::FadeOutMusicSound() {
    if (FadeOutMusicIndex_ == CurrentMusicIndex_) return;
    if (auto* fading = Source(FadeOutMusicIndex_)) fading->AS->Stop();
    FadeOutMusicIndex_ = CurrentMusicIndex_;
    updateMusicChangeTime1 = 1;
}

void SoundMgr::StopMusicSound() {
    if (auto* current = Source(CurrentMusicIndex_); current && current->AS->isPlaying()) current->AS->Stop();
}

void SoundMgr::OnUpdateMusicChange(float deltaTime) {
    if (!(deltaTime >= 0)) return;  // a NaN would stall both fades for good
    if (updateMusicChangeTime1 > 0) {
        updateMusicChangeTime1 -= deltaTime;
        // Ends at 0 too: a source left at volume 0 would go on playing unheard.
        if (updateMusicChangeTime1 <= 0) {
            updateMusicChangeTime1 = 0;
            if (auto* fading = Source(FadeOutMusicIndex_)) fading->AS->Stop();
            FadeOutMusicIndex_ = -1;
        } else if (auto* fading = Source(FadeOutMusicIndex_)) {
            fading->AS->set_volume(MusicSound() * updateMusicChangeTime1);
        }
    }
    if (updateMusicChangeTime2 > 0) {
        updateMusicChangeTime2 -= deltaTime;
        auto* current = Source(CurrentMusicIndex_);
        if (updateMusicChangeTime2 <= 0) {
            updateMusicChangeTime2 = 0;
            if (current) current->AS->set_volume(MusicSound());
        } else if (current) {
            current->AS->set_volume(MusicSound() * (1 - updateMusicChangeTime2));
        }
    }
}

void SoundMgr::PlayBGMSound(const engine::SharedClip& clip) {
    if (!clip) return;
    bgmVolumeScale_ = 1;
    BgmSource_.set_clip(clip);
    BgmSource_.set_volume(MusicSound());
    BgmSource_.set_loop(true);
    BgmSource_.Play();
}

void SoundMgr::PlayBGMSoundOnce(const engine::SharedClip& clip) {
    PlayBGMSound(clip);
    BgmSource_.set_loop(false);
}

void SoundMgr::SetBGMVolumeScale(float scale) {
    bgmVolumeScale_ = scale < 0 ? 0 : scale > 1 ? 1 : scale;
    BgmSource_.set_volume(MusicSound() * bgmVolumeScale_);
}

void SoundMgr::StopBGMSound() {
    BgmSource_.Stop();
}

void SoundMgr::OnApplicationPause(bool pause) {
    // The landscape stage pauses itself, stage music and all.
    if (setup_.isLandscapeStage && setup_.isLandscapeStage()) return;
    if (pause) {
        PauseMusic();
    } else {
        UnPauseMusic();
    }
}

void SoundMgr::PauseMusic() {
    auto* current = Source(CurrentMusicIndex_);
    if (!current) return;
    isPauseMusic = current->AS->isPlaying();
    if (isPauseMusic) {
        pausePlayBackTime_ = static_cast<float>(current->AS->time());
        current->AS->Stop();
    }
    isPauseBGM = BgmSource_.isPlaying();
    if (isPauseBGM) BgmSource_.Stop();
}

void SoundMgr::UnPauseMusic() {
    auto* current = Source(CurrentMusicIndex_);
    if (!current) return;
    // Each pause is resumed once: a second return from the background must not restart anything.
    if (isPauseMusic) {
        isPauseMusic = false;
        engine::AudioSystem::Batch batch(system_);
        current->AS->Play();
        current->AS->set_time(pausePlayBackTime_);
    }
    if (isPauseBGM) {
        isPauseBGM = false;
        BgmSource_.Play();
    }
}

}  // namespace stage
