// The sound manager's life cycle and the stage music, whose channel position is the stage clock.
#include "stage/sound_mgr.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace stage {

SoundMgr::SoundMgr(engine::AudioSystem& system, const Data::PlaySetting& settings, ClipSource* clips,
                   SoundMgrSetup setup)
    : system_(system),
      settings_(settings),
      clips_(clips),
      setup_(std::move(setup)),
      player_(system),
      BgmSource_(system),
      mEffectSource(system),
      effButton(setup_.effButton) {
    // Tested before SetIns, after which Ins() would be this very object.
    if (Ins()) engine::LogWarning("SoundMgr: a second instance replaces the first");
    SetIns(this);
    // The native channels before the menu sources: a scene asking for many sources may leave some of
    // them silent, never the stage clock.
    InitializeNativePlayer();
    for (int i = 0; i < setup_.musicSourceCount; ++i) {
        // A source without voices stays in the list, so indexes still run from 0 to
        // musicSourceCount - 1.
        mMusicSource.push_back({"", std::make_unique<engine::AudioSource>(system_)});
        if (!mMusicSource.back().AS->valid())
            engine::LogWarning("SoundMgr: no voices left for menu music source " + std::to_string(i));
    }
    // Comes last because Start() sets the volume of the current menu source, which the loop above
    // has just created.
    Start();
}

SoundMgr::~SoundMgr() {
    ClearIns(this);
    // The flag is static, so IsDestroyed() can still be asked once the object is gone.
    isDestroy = true;
}

void SoundMgr::InitializeNativePlayer() {
    if (auto status = player_.Initialize(kNativeChannelCount); !status) {
        // Effects then go through the interface effect source, and the stage music reports an error.
        engine::LogError("SoundMgr: " + status.error().message);
    } else if (auto channel = player_.GetChannel(0)) {
        NMusicController_ = *channel;
    }
}

void SoundMgr::Start() {
    mNMLoadOptions.resampling = engine::Resampling::Linear;
    mNELoadOptions.resampling = engine::Resampling::Linear;
    mEffectSource.set_volume(EffectSound());
    BgmSource_.set_volume(MusicSound() * bgmVolumeScale_);
    mNMusicOptions.volume = 0;  // set when the music starts
    mNEffectOptions.volume = EffectSound();
    if (auto* current = Source(CurrentMusicIndex_)) current->AS->set_volume(MusicSound());
}

void SoundMgr::Update(float deltaTime) {
    if (setup_.isMusicChangeScene && setup_.isMusicChangeScene()) OnUpdateMusicChange(deltaTime);
}

// Stops the channel before its sound is unloaded. Emptying the handle makes loaded() false, so a
// second call returns at once. Name and clip are kept here, and UnPauseNMusic() relies on the clip
// to load the music again.
void SoundMgr::UnloadNMusic() {
    if (!NMusicSource_.loaded()) return;
    (void)player_.Stop(NMusicController_);
    (void)player_.Unload(NMusicSource_.Pointer);
    NMusicSource_.Pointer = {};
}

// Forgets the clip as well, so a later resume has nothing to load. It doesn't unload: the caller
// must have done that before.
engine::Status SoundMgr::FailNMusic(const std::string& message) {
    engine::LogError("!!! PlayMMusicSound : " + message);
    NMusicSource_.name.clear();
    NMusicClip_.reset();
    return engine::Error{message};
}

// Only swaps the remembered clip; loading is left to UnPauseNMusic(), and PlayMMusicSound() takes
// its own clip. A null clip returns 1 and leaves the current music untouched.
int32_t SoundMgr::SetNMusicAudioClip(engine::SharedClip clip) {
    if (!clip) return 1;
    UnloadNMusic();
    NMusicSource_.name = clip->name();
    NMusicClip_ = std::move(clip);
    return 0;
}

// The old music is unloaded before anything is checked, so a failed start leaves none loaded. A
// given clip wins over the name, which is looked up only when the clip is null.
engine::Status SoundMgr::PlayMMusicSound(engine::SharedClip clip, const std::string& name) {
    UnloadNMusic();
    // Whatever happens below, an earlier pause is over.
    isPauseNMusic_ = false;
    if (!clip && !name.empty()) {
        if (!clips_) return FailNMusic("no clip source for the stage music \"" + name + "\"");
        auto found = clips_->LoadMusicClip(name);
        if (!found) return FailNMusic(found.error().message);
        clip = std::move(*found);
    }
    if (!clip) return FailNMusic("no stage music \"" + name + "\"");
    if (!player_.IsInitialized()) return FailNMusic("the native audio player is not initialised");

    NMusicSource_.name = clip->name();
    NMusicClip_ = clip;
    auto sound = player_.Load(*clip, mNMLoadOptions);
    if (!sound) return FailNMusic(sound.error().message);
    NMusicSource_.Pointer = *sound;
    // Read at each start, so a volume changed in the settings takes effect with the next song.
    mNMusicOptions.volume = MusicSound();
    mNMusicOptions.loop = false;
    mNMusicOptions.offsetSeconds = 0;
    if (auto status = player_.Play(NMusicSource_.Pointer, NMusicController_, mNMusicOptions); !status) {
        // The sound is already loaded at this point, and FailNMusic() would leave it so.
        UnloadNMusic();
        return FailNMusic(status.error().message);
    }
    return {};
}

float SoundMgr::NMusicTime() const {
    return static_cast<float>(player_.Position(NMusicController_));
}

void SoundMgr::set_NMusicTime(float seconds) {
    (void)player_.SetPosition(NMusicController_, seconds);
}

void SoundMgr::PauseNMusic() {
    // A second pause must not overwrite the saved position with that of a stopped channel.
    if (isPauseNMusic_) return;
    isPauseNMusic_ = true;
    // Read while the music still plays, before the stop below.
    pausePlayBackTime_ = NMusicTime();
    (void)player_.Stop(NMusicController_);
}

engine::Status SoundMgr::UnPauseNMusic() {
    if (!isPauseNMusic_) return {};
    // Cleared before the attempt: after a failed resume, a further call returns success without
    // playing, so the caller has to act on the first error.
    isPauseNMusic_ = false;
    // If this load fails, the handle stays empty and the next check reports it.
    if (!NMusicSource_.loaded() && NMusicClip_ && player_.IsInitialized()) {
        if (auto sound = player_.Load(*NMusicClip_, mNMLoadOptions)) NMusicSource_.Pointer = *sound;
    }
    if (!NMusicSource_.loaded()) {
        engine::LogError("!!! UnPauseNMusic : CurrentMusicSource == null");
        return engine::Error{"no stage music to resume"};
    }
    mNMusicOptions.volume = MusicSound();
    mNMusicOptions.loop = false;
    engine::Status status;
    {
        // Together, so that no buffer of the music is heard from its old start.
        auto batch = player_.Batch();
        status = player_.Play(NMusicSource_.Pointer, NMusicController_, mNMusicOptions);
        // Play begins at the start of the clip; for music paused at 42.5 seconds this moves it to
        // 42.5. It runs only if Play succeeded, so the first error is the one returned.
        if (status) status = player_.SetPosition(NMusicController_, pausePlayBackTime_);
    }
    pausePlayBackTime_ = 0;
    if (!status) engine::LogError("!!! UnPauseNMusic : " + status.error().message);
    return status;
}

void SoundMgr::StopNMusicSound() {
    (void)player_.Stop(NMusicController_);
}

bool SoundMgr::IsNMusicEnd() const {
    // A paused channel is stopped, so its position says nothing about the end of the song.
    if (isPauseNMusic_ || !NMusicSource_.loaded()) return false;
    return player_.Position(NMusicController_) >= NMusicSource_.Pointer.lengthSeconds;
}

float SoundMgr::GetNMusicLength() const {
    return NMusicSource_.loaded() ? static_cast<float>(NMusicSource_.Pointer.lengthSeconds) : 0.0f;
}

void SoundMgr::AllUnloadIfLoadedNativeSound() {
    // With -1, Source() gives null and the menu calls find no current source; the next new clip
    // then goes to source 0, as -1 + 1 = 0. The fade-out index and its timer are left alone, so a
    // fade-out under way can still finish.
    CurrentMusicIndex_ = -1;
    PrevioustMusicIndex_ = -1;
    updateMusicChangeTime2 = 0;
    NMusicSource_.name.clear();
    UnloadNMusic();
    NMusicClip_.reset();
    for (auto& [name, effect] : mNEffectSourceList_) {
        effect.name.clear();
        if (effect.loaded()) (void)player_.Unload(effect.Pointer);
        effect.Pointer = {};
    }
    // Once the list is empty, the next PlayNEffectSound() loads its clip anew and picks up the
    // current effect volume.
    mNEffectSourceList_.clear();
}

}  // namespace stage
