// Voices, requests and positions of the audio layer.
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sdl_audio_output.h"
#include "engine/audio/virtual_audio_output.h"

namespace engine {

using detail::CommandType;
using detail::MixerCommand;

// Queues requests for the mixer and answers questions about voices without waiting for it. Push
// returns a generation for each request, and the voice's slot keeps it with the result asked for.
// Reads compare it with the generation in the board's snapshot: while the mixer is behind they
// answer from the slot, afterwards from the snapshot and, for positions, the output's clock. Slots
// also own the clips, since commands carry bare pointers, and replaced clips wait in retired_
// until the mixer has moved past them.
AudioSystem::AudioSystem(const AudioSettings& settings)
    : settings_(settings),
      board_(std::max(1, settings.voiceCount)),
      mixer_(std::max(1, settings.voiceCount), queue_, board_),
      slots_(static_cast<size_t>(std::max(1, settings.voiceCount))) {
    settings_.voiceCount = std::max(1, settings.voiceCount);
    settings_.bufferFrames = std::clamp(settings.bufferFrames, 16, 8192);
}

AudioSystem::~AudioSystem() = default;

Result<std::unique_ptr<AudioSystem>> AudioSystem::OpenSdl(const AudioSettings& settings) {
    std::unique_ptr<AudioSystem> system(new AudioSystem(settings));
    // The system is already on the heap, so the mixer that the output pulls from keeps its address
    // when the unique_ptr is returned.
    auto output = SdlAudioOutput::Open(system->mixer_, system->settings_);
    if (!output) return output.error();
    system->output_ = std::move(*output);
    return system;
}

std::unique_ptr<AudioSystem> AudioSystem::OpenVirtual(const AudioSettings& settings, AudioSink* sink) {
    std::unique_ptr<AudioSystem> system(new AudioSystem(settings));
    auto output = std::make_unique<VirtualAudioOutput>(system->mixer_, system->settings_.bufferFrames, sink);
    system->virtual_ = output.get();
    system->output_ = std::move(output);
    return system;
}

std::unique_ptr<AudioSystem> AudioSystem::OpenWith(const AudioSettings& settings, const OutputFactory& make) {
    std::unique_ptr<AudioSystem> system(new AudioSystem(settings));
    system->output_ = make(system->mixer_, system->settings_);
    // clock() and PositionFrames() dereference output_ unchecked, so a system without one must not
    // reach the caller.
    if (!system->output_) return nullptr;
    return system;
}

const AudioClock& AudioSystem::clock() const { return *output_; }
int AudioSystem::BufferFrames() const { return output_->BufferFrames(); }

Result<VoiceRange> AudioSystem::AllocateVoices(int count) {
    if (count <= 0) return Error{"audio: a voice range needs at least one voice"};
    int run = 0;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        // First fit: with voices 0, 1 and 3 taken and count 2, the run is 1 at voice 2, drops to 0
        // at 3 and reaches 2 at 5, so first is 4.
        run = slots_[static_cast<size_t>(i)].allocated ? 0 : run + 1;
        if (run == count) {
            const int first = i - count + 1;
            for (int v = first; v <= i; ++v) {
                slots_[static_cast<size_t>(v)] = Slot{};
                slots_[static_cast<size_t>(v)].allocated = true;
            }
            return VoiceRange{first, count};
        }
    }
    return Error{"audio: no " + std::to_string(count) + " free voices left of " +
                      std::to_string(slots_.size())};
}

void AudioSystem::ReleaseVoices(VoiceRange range) {
    for (int v = range.first; v < range.first + range.count; ++v) {
        if (!Valid(v)) continue;
        // Must come before the flag is cleared, because Release ignores a voice that is not
        // allocated.
        Release(v);
        slots_[static_cast<size_t>(v)].allocated = false;
    }
}

bool AudioSystem::Valid(int voice) const {
    return voice >= 0 && voice < static_cast<int>(slots_.size()) && slots_[static_cast<size_t>(voice)].allocated;
}

uint64_t AudioSystem::Push(MixerCommand command) {
    CollectRetired();
    return queue_.Push(command);
}

void AudioSystem::Retire(SharedPcm pcm, uint64_t generation) {
    if (pcm) retired_.push_back({std::move(pcm), generation});
}

void AudioSystem::CollectRetired() {
    if (retired_.empty()) return;
    const uint64_t applied = board_.AppliedGeneration();
    std::erase_if(retired_, [&](const Retired& r) { return r.generation <= applied; });
}

int64_t AudioSystem::RequestedFrame(const Slot& slot, int64_t frame) const {
    frame = std::max<int64_t>(0, frame);
    if (!slot.pcm) return frame;
    const int64_t length = slot.pcm->frames();
    // With 100 frames, a request for 250 reads back as 50 when looping and as 100 otherwise. The
    // length test keeps an empty clip out of the modulo.
    if (slot.loop && length > 0) return frame % length;
    return std::min(frame, length);
}

void AudioSystem::Play(int voice, SharedPcm pcm, const VoicePlay& play) {
    if (!Valid(voice)) return;
    Slot& slot = slots_[static_cast<size_t>(voice)];
    MixerCommand c{.type = CommandType::Play, .voice = voice, .pcm = pcm.get(), .frame = play.frame,
                   .delayFrames = play.delayFrames, .volume = play.volume, .pan = play.pan, .loop = play.loop};
    const uint64_t generation = Push(c);
    // The mixer may read the old clip until it applies this command, so the clip is retired under
    // this generation. Replaying the same buffer leaves nothing to retire.
    if (slot.pcm != pcm) Retire(std::move(slot.pcm), generation);
    slot.pcm = std::move(pcm);
    slot.loop = play.loop;
    slot.positionGeneration = slot.stateGeneration = generation;
    // RequestedFrame reads slot.pcm and slot.loop, so both must already hold the new values.
    slot.requestedFrame = RequestedFrame(slot, play.frame);
    slot.requestedPlaying = slot.pcm && slot.pcm->frames() > 0;
}

void AudioSystem::Stop(int voice) {
    if (!Valid(voice)) return;
    Slot& slot = slots_[static_cast<size_t>(voice)];
    slot.stateGeneration = Push({.type = CommandType::Stop, .voice = voice});
    slot.requestedPlaying = false;
}

void AudioSystem::Release(int voice) {
    if (!Valid(voice)) return;
    Slot& slot = slots_[static_cast<size_t>(voice)];
    slot.stateGeneration = Push({.type = CommandType::Release, .voice = voice});
    slot.requestedPlaying = false;
    Retire(std::move(slot.pcm), slot.stateGeneration);
    slot.pcm = nullptr;
}

void AudioSystem::Seek(int voice, int64_t frame) {
    if (!Valid(voice)) return;
    Slot& slot = slots_[static_cast<size_t>(voice)];
    slot.positionGeneration = Push({.type = CommandType::Seek, .voice = voice, .frame = frame});
    slot.requestedFrame = RequestedFrame(slot, frame);
}

void AudioSystem::SetVolume(int voice, float volume) {
    if (Valid(voice)) Push({.type = CommandType::SetVolume, .voice = voice, .volume = volume});
}

void AudioSystem::SetPan(int voice, float pan) {
    if (Valid(voice)) Push({.type = CommandType::SetPan, .voice = voice, .pan = pan});
}

void AudioSystem::SetLoop(int voice, bool loop) {
    if (!Valid(voice)) return;
    // Kept in the slot too, so that a later Seek knows whether to wrap or clamp its requested
    // frame.
    slots_[static_cast<size_t>(voice)].loop = loop;
    Push({.type = CommandType::SetLoop, .voice = voice, .loop = loop});
}

const SharedPcm& AudioSystem::VoiceClip(int voice) const {
    static const SharedPcm kNone;
    return Valid(voice) ? slots_[static_cast<size_t>(voice)].pcm : kNone;
}

double AudioSystem::PositionFrames(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(slots_.size())) return 0;
    const Slot& slot = slots_[static_cast<size_t>(voice)];
    const detail::VoiceSnapshot s = board_.Read(voice);
    if (slot.positionGeneration > s.appliedGeneration) return static_cast<double>(slot.requestedFrame);

    const double heard = output_->HeardFrame();
    // If clip frame 1000 belongs to stream frame 48000 and frame 47900 is heard now, the result is
    // 900, which the next line holds between origin and limit.
    double frame = static_cast<double>(s.clipFrame) + (heard - static_cast<double>(s.streamFrame));
    frame = std::clamp(frame, static_cast<double>(s.origin), static_cast<double>(s.limit));
    // The guard applies within one run only, so a seek backwards is not held at the old position.
    // It works on unwrapped frames: with a loop of 100, 250 becomes 50 only at the end, while a
    // guard on wrapped values would stick near the loop's end.
    if (slot.guardRun == s.runGeneration) frame = std::max(frame, slot.guardFrame);
    slot.guardRun = s.runGeneration;
    slot.guardFrame = frame;
    if (s.loopFrames > 0) frame = std::fmod(frame, static_cast<double>(s.loopFrames));
    return frame;
}

bool AudioSystem::IsPlaying(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(slots_.size())) return false;
    const Slot& slot = slots_[static_cast<size_t>(voice)];
    const detail::VoiceSnapshot s = board_.Read(voice);
    // Right after Play the snapshot still describes the voice as it was before; the slot answers
    // until the mixer catches up, with false for a null or empty clip.
    if (slot.stateGeneration > s.appliedGeneration) return slot.requestedPlaying;
    return s.active != 0;
}

}  // namespace engine
