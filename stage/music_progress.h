// The song's progress as the life gauge's time bar reads it: the stage music's position and length in
// seconds and whether it has ended. Without one the gauge reads the sound manager's stage music.
#pragma once

namespace stage {

class MusicProgress {
public:
    virtual ~MusicProgress() = default;
    virtual float NMusicTime() const = 0;
    virtual float GetNMusicLength() const = 0;
    virtual bool IsNMusicEnd() const = 0;
};

}  // namespace stage
