// TimingReport: what the result screen makes of the taps' timing errors. After a play of enough judged
// taps whose mean error lies clearly off zero it offers to move the player's timing setting by the mean,
// so that the next play's lines arrive when the player taps.
#pragma once

#include <optional>
#include <string>

#include "chart/play_setting.h"
#include "stage/timing_errors.h"

namespace app {

class TimingReport {
public:
    static constexpr int kMinTaps = 50;
    static constexpr float kMinMeanMs = 5;

    // The offset to offer in whole ms, or none. The timing setting is added to every line's time, so a
    // player who taps late (a positive mean) needs the lines later by the same amount: the offset is the
    // rounded mean itself.
    static std::optional<int> OfferedOffset(const stage::TimingErrors& errors);
    // The centre of the fullest bin in ms (the earliest of equals), 0 without taps.
    static int PeakMs(const stage::TimingErrors& errors);
    // Moves the timing setting by `offsetMs` through its setter (which limits and stores it); the new value.
    static float ApplyOffset(Data::PlaySetting& setting, int offsetMs);

    // Texts: a signed whole offset ("+20", "-7", "0") and a mean or spread with one decimal ("+12.5",
    // "3.0").
    static std::string SignedMs(int ms);
    static std::string SignedMs(float ms);
    static std::string Ms(float ms);
};

}  // namespace app
