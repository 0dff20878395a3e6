// A sink that writes what the virtual output renders to a 32-bit float WAV file, for listening to a
// headless run afterwards.
#pragma once

#include <memory>
#include <string>

#include "engine/core/result.h"
#include "engine/audio/audio_sink.h"

struct sf_private_tag;

namespace engine {

class WavFileSink final : public AudioSink {
public:
    static Result<std::unique_ptr<WavFileSink>> Open(const std::string& path);
    ~WavFileSink() override;
    WavFileSink(const WavFileSink&) = delete;
    WavFileSink& operator=(const WavFileSink&) = delete;

    void Write(std::span<const float> samples) override;
    // The first write error, if any (a full disk); writing stops after it.
    const Status& status() const { return status_; }

private:
    WavFileSink(std::string path, sf_private_tag* file) : path_(std::move(path)), file_(file) {}

    std::string path_;
    sf_private_tag* file_;
    Status status_;
};

}  // namespace engine
