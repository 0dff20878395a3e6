// SoundMgr: the game's one sound manager. Stage music on native channel 0 (its position is the stage
// clock), menu music on a few engine audio sources with one-second fades, looping background music,
// native effects rotating over channels 1–10 and interface effects on an engine audio source.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chart/play_setting.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/native_audio_player.h"
#include "engine/core/single_instance.h"
#include "stage/clip_source.h"
#include "stage/one_two_alternate.h"
#include "stage/sound_data.h"

namespace stage {

// What the scene gives the manager, and what the manager asks of the scene manager.
struct SoundMgrSetup {
    // Menu music sources; a new song can take over from a playing one only with two or more.
    int musicSourceCount = 2;
    engine::SharedClip effButton = nullptr;
    // The song-select scene is current and no scene change is pending: only then do the menu music
    // fades advance. Unset: never.
    std::function<bool()> isMusicChangeScene = nullptr;
    // The current scene step is the landscape stage, which pauses itself when the app goes to the
    // background. Unset: never.
    std::function<bool()> isLandscapeStage = nullptr;
};

// The instance of the run (Ins()), or null.
class SoundMgr : public engine::SingleInstance<SoundMgr> {
public:
    static constexpr int kNativeChannelCount = 100;

    static bool IsDestroyed() { return isDestroy; }

    // Registers itself and starts up: the native player (100 channels), channel 0 for the stage
    // music, linear resampling, volumes from `settings`. `system` and `settings` must outlive the
    // manager; `clips` (may be null) is where stage music given by name comes from.
    SoundMgr(engine::AudioSystem& system, const Data::PlaySetting& settings, ClipSource* clips,
             SoundMgrSetup setup = {});
    ~SoundMgr();
    SoundMgr(const SoundMgr&) = delete;
    SoundMgr& operator=(const SoundMgr&) = delete;

    // Once per frame: advances the menu music fades while the song-select scene allows it.
    void Update(float deltaTime);
    // The app goes to the background (true) or comes back (false).
    void OnApplicationPause(bool pause);

    // Stage music.
    int32_t SetNMusicAudioClip(engine::SharedClip clip);
    // Starts `clip`, or without one the stage music of song `name` from the clip source, on channel 0
    // from its beginning. An error (also logged) when no clip is found or the player cannot play it;
    // the stage music is then unloaded.
    engine::Status PlayMMusicSound(engine::SharedClip clip, const std::string& name);
    float NMusicTime() const;
    void set_NMusicTime(float seconds);
    void PauseNMusic();
    // Plays the stage music again from the position saved by the pause. Music unloaded since the
    // pause (SetNMusicAudioClip) is loaded again from the clip last given; an error when there is none.
    engine::Status UnPauseNMusic();
    void StopNMusicSound();
    // False while paused and while no stage music is loaded.
    bool IsNMusicEnd() const;
    // 0 while no stage music is loaded.
    float GetNMusicLength() const;

    // Menu music and BGM.
    int32_t SetMusicAudioClip(const engine::SharedClip& clip);
    void PlayMusicSound(const engine::SharedClip& clip);
    void FadeOutMusicSound();
    void StopMusicSound();
    void PauseMusic();
    void UnPauseMusic();
    void OnUpdateMusicChange(float deltaTime);
    void PlayBGMSound(const engine::SharedClip& clip);
    // Once, not looped (an intro before the looping title music).
    void PlayBGMSoundOnce(const engine::SharedClip& clip);
    void StopBGMSound();
    // The BGM at this share of the music volume (the title under the sign-in popup plays at half).
    void SetBGMVolumeScale(float scale);

    // Effects.
    void PlayNEffectSound(const engine::SharedClip& clip);
    void PlayEffectSound(const engine::SharedClip& clip, bool isLoop, float delay);
    void PlayClickSound();
    void StopEffectSound();
    // After each scene change: unloads the stage music and every cached native effect.
    void AllUnloadIfLoadedNativeSound();

    void set_effButton(engine::SharedClip clip) { effButton = std::move(clip); }

    // State, for the stage and for tests.
    const engine::NativeAudioPlayer& NativePlayer() const { return player_; }
    engine::NativeChannel NMusicController() const { return NMusicController_; }
    const NativeSoundData& NMusicSource() const { return NMusicSource_; }
    const std::map<std::string, NativeSoundData>& NEffectSourceList() const { return mNEffectSourceList_; }
    const engine::AudioSource& BgmSource() const { return BgmSource_; }
    const engine::AudioSource& EffectSource() const { return mEffectSource; }
    int MusicSourceCount() const { return static_cast<int>(mMusicSource.size()); }
    // Null outside 0 … MusicSourceCount() − 1.
    const SoundData* MusicSource(int32_t index) const;
    int32_t FadeOutMusicIndex() const { return FadeOutMusicIndex_; }
    int32_t CurrentMusicIndex() const { return CurrentMusicIndex_; }
    int32_t PrevioustMusicIndex() const { return PrevioustMusicIndex_; }
    float pausePlayBackTime() const { return pausePlayBackTime_; }
    bool isPauseNMusic() const { return isPauseNMusic_; }

private:
    void InitializeNativePlayer();
    void Start();
    SoundData* Source(int32_t index);
    void UnloadNMusic();
    engine::Status FailNMusic(const std::string& message);
    float MusicSound() const { return settings_.MusicSound(); }
    float EffectSound() const { return settings_.EffectSound(); }

    static inline bool isDestroy = false;

    engine::AudioSystem& system_;
    const Data::PlaySetting& settings_;
    ClipSource* clips_;
    SoundMgrSetup setup_;
    // Before the sources, so that it is destroyed after them.
    engine::NativeAudioPlayer player_;

    engine::AudioSource BgmSource_;
    float bgmVolumeScale_ = 1;
    engine::AudioSource mEffectSource;
    engine::SharedClip effButton = nullptr;
    std::vector<SoundData> mMusicSource;
    NativeSoundData NMusicSource_;
    // The clip of the stage music, kept so that a resume can load it again once it was unloaded.
    engine::SharedClip NMusicClip_;
    engine::NativeChannel NMusicController_;
    engine::NativePlayOptions mNMusicOptions;
    engine::NativeLoadOptions mNMLoadOptions;
    int32_t FadeOutMusicIndex_ = -1;
    int32_t CurrentMusicIndex_ = 0;
    int32_t PrevioustMusicIndex_ = -1;
    std::map<std::string, NativeSoundData> mNEffectSourceList_;
    engine::NativePlayOptions mNEffectOptions;
    engine::NativeLoadOptions mNELoadOptions;
    float updateMusicChangeTime1 = 0;
    float updateMusicChangeTime2 = 0;
    float pausePlayBackTime_ = 0;
    bool isPauseBGM = false;
    bool isPauseMusic = false;
    bool isPauseNMusic_ = false;
    OneTwoAlternate oneTwoAlternateSelector;
};

}  // namespace stage
