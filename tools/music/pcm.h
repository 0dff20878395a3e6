// Interleaved float PCM, the form every stage of the music renderer passes on.
#pragma once

#include <cstddef>
#include <vector>

namespace rhythm_music {

struct Pcm {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<float> samples;  // frame-interleaved

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

}  // namespace rhythm_music
