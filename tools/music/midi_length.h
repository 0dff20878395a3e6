// How long a standard MIDI file plays.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace rhythm_music {

// Seconds from the start to the last channel message (the last note-off), following the tempo changes;
// the end-of-track marks are not used (abc2midi's tempo track may end long after the music). Nothing when the
// data is not a standard MIDI file of metrical time.
std::optional<double> MidiSeconds(const std::vector<std::uint8_t>& midi);

}  // namespace rhythm_music
