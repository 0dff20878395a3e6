// How long a standard MIDI file plays.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace rhythm_music {

// Seconds from the start to the latest end of track, following the tempo changes; nothing when the
// data is not a standard MIDI file of metrical time.
std::optional<double> MidiSeconds(const std::vector<std::uint8_t>& midi);

}  // namespace rhythm_music
