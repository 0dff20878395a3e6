// WAV output through libsndfile.
#include "engine/audio/wav_file_sink.h"

#include <sndfile.h>

#include "engine/audio/audio_settings.h"

namespace engine {

// The file is opened before the sink is built, so a sink never holds a null handle and the
// destructor can close it unconditionally.
Result<std::unique_ptr<WavFileSink>> WavFileSink::Open(const std::string& path) {
    SF_INFO info{};
    info.samplerate = kAudioSampleRate;
    info.channels = kAudioChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // With no handle yet, null asks libsndfile for the error of the failed open.
    if (!file) return Error{path + ": " + sf_strerror(nullptr)};
    return std::unique_ptr<WavFileSink>(new WavFileSink(path, file));
}

WavFileSink::~WavFileSink() { sf_close(file_); }

void WavFileSink::Write(std::span<const float> samples) {
    if (!status_.ok() || samples.empty()) return;
    // libsndfile counts frames here, not floats: 960 stereo samples make 480 frames.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size() / kAudioChannels);
    if (sf_writef_float(file_, samples.data(), frames) != frames)
        status_ = Error{path_ + ": " + sf_strerror(file_)};
}

}  // namespace engine
