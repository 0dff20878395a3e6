// A sound manager on the mixer under virtual time, with play settings in memory, stage music found by
// name in a map of clips made in code, and the log captured.
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chart/memory_preference_store.h"
#include "chart/play_setting.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_output.h"
#include "engine/core/log.h"
#include "stage/clip_source.h"
#include "stage/sound_mgr.h"
#include "tests/engine/audio/audio_fixtures.h"

namespace stage::test {

using engine::test::Clip;
using engine::test::ConstantSamples;
using engine::test::RampFrame;
using engine::test::RampSamples;

// Stage music by song name, as the song's music bundle would give it.
class MemoryClipSource final : public ClipSource {
public:
    engine::Result<engine::SharedClip> LoadMusicClip(const std::string& name) override {
        ++loads;
        const auto it = clips.find(name);
        if (it == clips.end()) return engine::Error{"no music bundle for \"" + name + "\""};
        return it->second;
    }
    std::map<std::string, engine::SharedClip> clips;
    int loads = 0;
};

// Every log line while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ =
            engine::SetLogSink([this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogCapture() { engine::SetLogSink(previous_); }
    bool Has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    engine::LogSink previous_;
};

inline int64_t Frames(double seconds) {
    return std::llround(seconds * 48000);
}

struct SoundWorld {
    explicit SoundWorld(SoundMgrSetup setup = {}, engine::AudioSettings audio = {}) {
        settings.set_MusicSound(0.5f);
        settings.set_EffectSound(0.25f);
        system = engine::AudioSystem::OpenVirtual(audio, &sink);
        setup.isMusicChangeScene = [this] { return musicSelect; };
        setup.isLandscapeStage = [this] { return landscapeStage; };
        sound = std::make_unique<SoundMgr>(*system, settings, &clips, std::move(setup));
    }

    void Advance(int64_t frames) { system->virtualOutput()->Advance(frames); }
    // Frames of game time, with the manager's per-frame update at 60 fps.
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Advance(800);
            sound->Update(1.0f / 60);
        }
    }
    double Position(int channel) const { return sound->NativePlayer().Position({channel}); }
    bool Playing(int channel) const { return sound->NativePlayer().IsPlaying({channel}); }
    // The clip frame that channel 0 holds, to the frame.
    int64_t MusicFrame() const { return std::llround(Position(0) * 48000); }

    LogCapture log;
    Utility::MemoryPreferenceStore store;
    Data::PlaySetting settings{store};
    MemoryClipSource clips;
    engine::MemoryAudioSink sink;
    std::unique_ptr<engine::AudioSystem> system;
    bool musicSelect = true;
    bool landscapeStage = false;
    std::unique_ptr<SoundMgr> sound;
};

}  // namespace stage::test
