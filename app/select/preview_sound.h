// PreviewSound: the front song's preview (a 15-second clip from the song's PA bundle) as the menu
// music. It starts 0.1 s after the ring comes to rest on a song (the next change cancels a start not
// yet made), waits while the loading screen shows and starts when it goes away, and is not started
// while the shop is open. Clips are loaded off the frame and kept by song index (acList), so going
// back to a song plays at once. Turning the ring fades the preview out; a channel change stops it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/select/bundle_loader.h"
#include "app/select/music_bundle_file.h"
#include "engine/audio/audio_clip.h"

namespace app {

class PreviewSound {
public:
    static constexpr float kStartDelay = 0.1f;

    struct Hooks {
        std::function<bool()> isLoading;  // the loading screen shows; unset: never
        std::function<bool()> shopOpen;   // the shop screen is open and active; unset: never
        // The sound manager's menu music; unset: SoundMgr's PlayMusicSound, FadeOutMusicSound,
        // StopMusicSound when it exists.
        std::function<void(const engine::SharedClip&)> play;
        std::function<void()> fadeOut;
        std::function<void()> stop;
        // Where a song's PA bundle lives; unset: as the bundle manager names it.
        std::function<MusicBundleFile(const std::string&)> fileOf;
    };

    // `loader` must outlive this.
    PreviewSound(BundleLoader& loader, Hooks hooks = {});
    ~PreviewSound();
    PreviewSound(const PreviewSound&) = delete;
    PreviewSound& operator=(const PreviewSound&) = delete;

    // The ring came to rest on `songIndex`.
    void OnChangeSong(const std::string& songIndex);
    // Once per frame (after the loader's Poll).
    void Update(float deltaTime);
    // The ring starts turning.
    void FadeOut();
    // The channel changed: the preview stops and no start is pending.
    void Stop();
    // Forgets the clips (the scene goes).
    void Clear();

    const std::string& song() const { return song_; }
    bool IsStartPending() const { return state_ != State::Idle; }
    bool IsLoading(const std::string& songIndex) const { return loading_.contains(songIndex); }
    const std::map<std::string, engine::SharedClip>& acList() const { return acList_; }

private:
    enum class State { Idle, Delayed, AfterLoading };

    void StartPreview();
    void LoadPAAudio(const std::string& songIndex);
    void Play(const engine::SharedClip& clip);

    BundleLoader& loader_;
    Hooks hooks_;
    std::string song_;
    std::string wanted_;  // the song whose start was made and not faded out since
    State state_ = State::Idle;
    float delay_ = 0;
    std::map<std::string, engine::SharedClip> acList_;
    std::map<std::string, BundleLoader::Ticket> loading_;
};

}  // namespace app
