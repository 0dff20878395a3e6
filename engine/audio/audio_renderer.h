// What an audio output pulls its frames from: the mixer, on the output's own thread.
#pragma once

namespace engine {

class AudioRenderer {
public:
    virtual ~AudioRenderer() = default;
    // Fills `frames` interleaved stereo frames at 48 kHz.
    virtual void Render(float* out, int frames) = 0;
};

}  // namespace engine
