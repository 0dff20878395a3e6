// What the mixer last reported about each voice, for the main thread to read without locks: where in
// its clip the voice was at which frame of the output stream, and which request it has applied.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/audio/detail/seq_lock.h"

namespace engine::detail {

// Clip frames are "unwrapped": a looping voice keeps counting past the end of its clip, so that the
// position can be extrapolated and kept monotonic; readers wrap it with loopFrames.
struct VoiceSnapshot {
    int64_t streamFrame = 0;  // the output-stream frame at which the voice was at clipFrame
    int64_t clipFrame = 0;
    int64_t origin = 0;       // the clip frame where the current run (play or seek) began
    int64_t limit = 0;        // the last clip frame mixed so far; the position never passes it
    int64_t loopFrames = 0;   // clip length when looping, else 0
    uint64_t appliedGeneration = 0;  // last request applied to this voice
    uint64_t runGeneration = 0;      // the play or seek request that began the current run
    uint64_t active = 0;             // playing or waiting out a delay
};

class VoiceBoard {
public:
    explicit VoiceBoard(int voices) : records_(std::make_unique<AtomicRecord<VoiceSnapshot>[]>(voices)) {}

    // Audio thread: publish the changed voices of one buffer together.
    void BeginWrite() { lock_.BeginWrite(); }
    void Write(int voice, const VoiceSnapshot& s) { records_[voice].Store(s); }
    void EndWrite(uint64_t appliedGeneration) {
        lock_.EndWrite();
        applied_.store(appliedGeneration, std::memory_order_release);
    }

    // Any thread.
    VoiceSnapshot Read(int voice) const {
        VoiceSnapshot s;
        lock_.Read([&] { s = records_[voice].Load(); });
        return s;
    }
    // Every request up to this generation has been applied and the mixer no longer reads the clips
    // that those requests replaced or released.
    uint64_t AppliedGeneration() const { return applied_.load(std::memory_order_acquire); }

private:
    SeqLock lock_;
    std::unique_ptr<AtomicRecord<VoiceSnapshot>[]> records_;
    std::atomic<uint64_t> applied_{0};
};

}  // namespace engine::detail
