// An engine audio source (menu music, background music, interface sounds): a clip with volume and
// loop, played on a voice of the shared mixer, plus a few voices of its own for one-shots that
// overlap whatever the source plays. Main thread.
#pragma once

#include <array>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"

namespace engine {

class AudioSource {
public:
    // One-shots that may overlap on one source; a further one replaces the oldest.
    static constexpr int kOneShotVoices = 8;

    // Takes its voices from `system`, which must outlive the source. When none are left the source
    // stays silent (valid() is false) instead of failing later.
    explicit AudioSource(AudioSystem& system);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    bool valid() const { return voices_.count > 0; }

    const SharedClip& clip() const { return clip_; }
    // A different clip stops what the source plays.
    void set_clip(SharedClip clip);
    // "" without a clip.
    const std::string& clipName() const;

    // Plays the clip from its start.
    void Play();
    // Plays the clip from its start after `seconds` of silence (at once when not positive).
    void PlayDelayed(double seconds);
    // Plays `clip` once over whatever the source plays, at volume × volumeScale.
    void PlayOneShot(const SharedClip& clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // The source's own clip is playing (or waiting out its delay); one-shots do not count.
    bool isPlaying() const;

    float volume() const { return volume_; }
    void set_volume(float volume);
    bool loop() const { return loop_; }
    void set_loop(bool loop);
    // Seconds into the clip being heard.
    double time() const;
    void set_time(double seconds);

    // Kept for the game's settings; nothing pauses the listener, so it changes nothing.
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void set_ignoreListenerPause(bool v) { ignoreListenerPause_ = v; }

private:
    int MainVoice() const { return voices_.first; }
    int OneShotVoice(int k) const { return voices_.first + 1 + k; }
    void PlayFromStart(int64_t delayFrames);

    AudioSystem& system_;
    VoiceRange voices_;
    SharedClip clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool ignoreListenerPause_ = false;
    std::array<float, kOneShotVoices> oneShotScale_{};
    int nextOneShot_ = 0;
};

}  // namespace engine
