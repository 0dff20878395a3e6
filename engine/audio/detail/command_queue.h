// The main thread's requests to the mixer. The audio thread never waits for the main thread: it only
// tries the lock, and when the main thread holds it the requests are applied one buffer later.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/detail/mixer_command.h"

namespace engine::detail {

class CommandQueue {
public:
    CommandQueue();

    // Main thread. Returns the request's generation. While a batch is open requests are held back and
    // published together when the outermost batch closes, so the mixer sees all of them or none.
    uint64_t Push(MixerCommand command);
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // Audio thread: the requests published so far, in order; empty when the lock was busy. The
    // returned vector stays valid until the next call.
    const std::vector<MixerCommand>& Drain();

private:
    void Publish(MixerCommand command);

    std::mutex mutex_;
    std::vector<MixerCommand> published_;  // guarded by mutex_
    std::vector<MixerCommand> draining_;   // audio thread only
    std::vector<MixerCommand> held_;       // main thread only
    uint64_t nextGeneration_ = 1;          // main thread only
    int batchDepth_ = 0;                   // main thread only
};

}  // namespace engine::detail
