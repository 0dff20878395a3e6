// Publishing and draining of mixer requests.
#include "engine/audio/detail/command_queue.h"

namespace engine::detail {

CommandQueue::CommandQueue() {
    // Capacity the audio thread inherits when it swaps vectors, so that it never allocates.
    published_.reserve(256);
    draining_.reserve(256);
}

uint64_t CommandQueue::Push(MixerCommand command) {
    command.generation = nextGeneration_++;
    if (batchDepth_ > 0) {
        held_.push_back(command);
    } else {
        std::lock_guard lock(mutex_);
        Publish(command);
    }
    return command.generation;
}

void CommandQueue::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0 || held_.empty()) return;
    std::lock_guard lock(mutex_);
    for (const MixerCommand& c : held_) Publish(c);
    held_.clear();
}

void CommandQueue::Publish(MixerCommand command) {
    // A seek that follows a play of the same voice still waiting here becomes that play's start frame:
    // the first buffer of the voice then already sounds from the seek target.
    if (command.type == CommandType::Seek) {
        for (auto it = published_.rbegin(); it != published_.rend(); ++it) {
            if (it->voice != command.voice) continue;
            const bool keepsPosition = it->type == CommandType::SetVolume || it->type == CommandType::SetPan ||
                                       it->type == CommandType::SetLoop;
            if (keepsPosition) continue;
            if (it->type == CommandType::Play) {
                it->frame = command.frame;
                it->generation = command.generation;
                return;
            }
            break;
        }
    }
    published_.push_back(command);
}

const std::vector<MixerCommand>& CommandQueue::Drain() {
    draining_.clear();
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (lock.owns_lock()) published_.swap(draining_);
    return draining_;
}

}  // namespace engine::detail
