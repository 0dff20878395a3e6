// Decoded audio in the mixer's format (48 kHz float stereo, interleaved), immutable once built and
// shared between the clip it came from, the native player's handles and the mixer's voices.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct PcmBuffer {
    std::vector<float> samples;  // frames × 2, left then right

    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

using SharedPcm = std::shared_ptr<const PcmBuffer>;

}  // namespace engine
