// The song chosen for the next play: what song selection hands to the stage and the stage to the
// result. Held by the game state for the run.
#pragma once

#include <cstdint>
#include <string>

namespace Data {

struct PlaySong {
    int32_t Channel = 0;  // the song list channel it was chosen from
    std::string Index;    // the song index ("s001")
    int32_t Type = 0;     // chart type: 0 single, 1 double
    int32_t Level = 0;
    int32_t LevelListIndex = 0;  // place of the chart in the song's single-then-double level list
    bool IsDoubleLevel() const { return Type == 1; }
};

}  // namespace Data
