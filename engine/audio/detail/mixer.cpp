// Mixing of the voices into one buffer and publication of their positions.
#include "engine/audio/detail/mixer.h"

#include <algorithm>
#include <cstring>

namespace engine::detail {
namespace {

// NaN and negative volumes mean silence; the mixer never amplifies.
float Clamp01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }
float ClampPan(float p) { return p > -1.0f ? std::min(p, 1.0f) : (p <= -1.0f ? -1.0f : 0.0f); }

// The inner loop of the mixer. A clip never aliases the output buffer; saying so lets the compiler
// vectorise it.
void AddScaled(float* __restrict out, const float* __restrict in, int frames, float left, float right) {
    for (int i = 0; i < frames; ++i) {
        out[2 * i] += in[2 * i] * left;
        out[2 * i + 1] += in[2 * i + 1] * right;
    }
}

}  // namespace

Mixer::Mixer(int voices, CommandQueue& queue, VoiceBoard& board)
    : queue_(queue), board_(board), voices_(static_cast<size_t>(voices)), snapshots_(static_cast<size_t>(voices)) {}

void Mixer::UpdateGains(Voice& v) {
    // Balance law: the centre leaves both sides untouched (stereo music plays bit-exact at pan 0) and
    // panning attenuates only the far side, linearly, down to silence at the end of the range.
    v.gainLeft = v.volume * std::min(1.0f, 1.0f - v.pan);
    v.gainRight = v.volume * std::min(1.0f, 1.0f + v.pan);
}

void Mixer::StartRun(Voice& v, int64_t frame, uint64_t generation) {
    frame = std::max<int64_t>(0, frame);
    if (v.pcm && v.loop && v.frames > 0) frame %= v.frames;
    if (v.pcm) frame = std::min(frame, v.frames);
    v.frame = frame;
    v.runStart = frame;
    v.runFrames = 0;
    v.runGeneration = generation;
    // A non-looping voice sought to its end has finished.
    if (v.pcm && frame >= v.frames && !(v.loop && v.frames > 0)) v.playing = false;
}

void Mixer::Apply(const MixerCommand& c) {
    if (c.voice < 0 || c.voice >= static_cast<int>(voices_.size())) return;
    Voice& v = voices_[static_cast<size_t>(c.voice)];
    switch (c.type) {
        case CommandType::Play:
            v.pcm = c.pcm;
            v.frames = c.pcm ? c.pcm->frames() : 0;
            v.loop = c.loop;
            v.volume = Clamp01(c.volume);
            v.pan = ClampPan(c.pan);
            UpdateGains(v);
            v.delay = std::max<int64_t>(0, c.delayFrames);
            v.playing = v.pcm != nullptr && v.frames > 0;
            StartRun(v, c.frame, c.generation);
            break;
        case CommandType::Stop:
            v.playing = false;
            v.delay = 0;
            break;
        case CommandType::Release:
            v.playing = false;
            v.delay = 0;
            v.pcm = nullptr;
            break;
        case CommandType::Seek:
            StartRun(v, c.frame, c.generation);
            break;
        case CommandType::SetVolume:
            v.volume = Clamp01(c.volume);
            UpdateGains(v);
            break;
        case CommandType::SetPan:
            v.pan = ClampPan(c.pan);
            UpdateGains(v);
            break;
        case CommandType::SetLoop:
            v.loop = c.loop;
            break;
    }
    v.appliedGeneration = c.generation;
    v.dirty = true;
    appliedGeneration_ = std::max(appliedGeneration_, c.generation);
}

void Mixer::MixVoice(Voice& v, float* out, int frames, VoiceSnapshot& s) {
    int at = 0;
    if (v.delay > 0) {
        const int64_t wait = std::min<int64_t>(v.delay, frames);
        v.delay -= wait;
        at = static_cast<int>(wait);
    }
    s.streamFrame = streamFrame_ + at;
    s.clipFrame = v.runStart + v.runFrames;
    const float* pcm = v.pcm->samples.data();
    while (at < frames && v.playing) {
        const int n = static_cast<int>(std::min<int64_t>(frames - at, v.frames - v.frame));
        AddScaled(out + at * 2, pcm + v.frame * 2, n, v.gainLeft, v.gainRight);
        at += n;
        v.frame += n;
        v.runFrames += n;
        if (v.frame >= v.frames) {
            if (v.loop) {
                v.frame = 0;
            } else {
                v.playing = false;
            }
        }
    }
}

void Mixer::Render(float* out, int frames) {
    for (const MixerCommand& c : queue_.Drain()) Apply(c);

    std::fill(out, out + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.playing && !v.dirty) continue;
        VoiceSnapshot& s = snapshots_[i];
        if (v.playing) {
            MixVoice(v, out, frames, s);
        } else {
            s.streamFrame = streamFrame_;
            s.clipFrame = v.runStart + v.runFrames;
        }
        s.origin = v.runStart;
        s.limit = v.runStart + v.runFrames;
        s.loopFrames = v.loop ? v.frames : 0;
        s.appliedGeneration = v.appliedGeneration;
        s.runGeneration = v.runGeneration;
        s.active = v.playing ? 1 : 0;
        v.dirty = true;  // published below; a voice that stopped this buffer publishes once more
    }
    // Devices clip anyway; clamping here keeps ten loud overlapping effects from wrapping in
    // converters that do not saturate.
    for (ptrdiff_t i = 0; i < static_cast<ptrdiff_t>(frames) * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);

    board_.BeginWrite();
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.dirty) continue;
        board_.Write(static_cast<int>(i), snapshots_[i]);
        v.dirty = false;
    }
    board_.EndWrite(appliedGeneration_);
    streamFrame_ += frames;
}

}  // namespace engine::detail
