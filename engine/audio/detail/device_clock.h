// The clock of a real device, apart from the device: anchored at every callback to the frames mixed
// so far and interpolated in between with the steady clock. Written by the audio thread, read from
// any thread.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/audio/audio_settings.h"
#include "engine/audio/detail/seq_lock.h"

namespace engine::detail {

class DeviceClock {
public:
    explicit DeviceClock(int64_t latencyFrames) : latencyFrames_(latencyFrames) {}

    int64_t LatencyFrames() const { return latencyFrames_; }

    // Audio thread: the device asked for `frames` frames at `timeNs`; they follow everything mixed so far.
    void OnCallback(int64_t timeNs, int frames) {
        lock_.BeginWrite();
        anchor_.Store(Anchor{mixed_, frames, timeNs});
        lock_.EndWrite();
        mixed_ += frames;
    }

    int64_t MixedFrames() const {
        const Anchor a = Read();
        return a.bufferStart + a.frames;
    }

    // The first frame of the latest buffer is heard one latency after the device asked for it; from
    // there the stream advances in real time, but never past that buffer before the next callback.
    // The next anchor starts where that limit is, so the clock never runs backwards, and it is reset
    // to the mixed count at every callback, so it cannot drift from it.
    double HeardFrame(int64_t nowNs) const {
        const Anchor a = Read();
        const double latency = static_cast<double>(latencyFrames_);
        if (a.frames == 0) return -latency;
        const double sinceNs = static_cast<double>(std::max<int64_t>(0, nowNs - a.timeNs));
        const double advanced = std::min(sinceNs * kAudioSampleRate / 1e9, static_cast<double>(a.frames));
        return static_cast<double>(a.bufferStart) - latency + advanced;
    }

private:
    struct Anchor {
        int64_t bufferStart = 0;  // stream frame of the first frame of the latest buffer
        int64_t frames = 0;       // its length; 0 before the first callback
        int64_t timeNs = 0;       // when the device asked for it
    };
    Anchor Read() const {
        Anchor a;
        lock_.Read([&] { a = anchor_.Load(); });
        return a;
    }

    int64_t latencyFrames_;
    int64_t mixed_ = 0;  // audio thread only
    SeqLock lock_;
    AtomicRecord<Anchor> anchor_;
};

}  // namespace engine::detail
