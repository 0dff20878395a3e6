// Conversion of decoded PCM of any rate and one or two channels to the mixer's 48 kHz stereo.
// It runs once per clip when the clip is loaded, never on the audio thread.
#pragma once

#include <cstdint>
#include <span>

#include "engine/audio/pcm_buffer.h"

namespace engine {

enum class Resampling {
    Nearest,  // nearest source frame: cheapest, aliases
    Linear,   // straight line between neighbouring source frames: what the game uses
};

// `samples` are interleaved frames of `channels` (1 or 2) at `sampleRate`. A mono source is copied to
// both sides. The result lasts round(frames × 48000 / sampleRate) frames.
PcmBuffer Resample(std::span<const float> samples, int channels, int sampleRate, Resampling quality);

}  // namespace engine
