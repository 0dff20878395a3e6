// The records of the sound manager: a menu music source with the name of the clip given to it, and a
// clip loaded into the native player under its name.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/native_audio_player.h"

namespace stage {

struct SoundData {
    std::string name;  // of the clip assigned to the source; "" at creation
    std::unique_ptr<engine::AudioSource> AS;
};

struct NativeSoundData {
    std::string name;
    engine::NativeSound Pointer;  // not loaded() when nothing is loaded

    bool loaded() const { return Pointer.loaded(); }
};

}  // namespace stage
