// A chart played on the keyboard as a player would: every tap and long note of the loaded chart
// becomes its pad's key going down and up at a chart time. The player taps against the music, not
// against the lines: the timing setting shifts every line by the chart's custom gap at load, so a press
// lands at line time - custom gap + offset (with a gap equal to the offset every tap is judged on time).
#pragma once

#include <string>
#include <vector>

#include "stage/input/pad_key_bindings.h"

namespace ZEBMobileStepDLL {
class NewKVPlayer;
}

namespace stage {

class KeyPlan {
public:
    struct Action {
        double chartMs = 0;  // chart time the key changes at (line time - custom gap + offset for a press)
        bool down = false;
        int pad = 0;
        int key = 0;
        double noteMs = 0;   // the line's time as judged (a press), or its press's line time (a release)
        bool tap = false;    // a press of a tap (not a long note's head)
        bool operator==(const Action&) const = default;
    };
    struct Stats {
        int n = 0;
        double p50 = 0, p99 = 0, max = 0, mean = 0;
    };

    // Every key change of the chart in time order (releases first at equal times): a tap is down for
    // tapHoldMs, a long note from its head to its tail (+ tailHoldMs, and never before the tail's
    // judged time with an early press); a pad's key comes up at least 2 ms before its next press goes
    // down. The anchor is the player's `msCustomGap()`. Lanes without a pad or a key are skipped and
    // named in `warnings`.
    static std::vector<Action> Make(const ZEBMobileStepDLL::NewKVPlayer& player, int padCount,
                                    const PadKeyBindings& keys, float offsetMs, float tapHoldMs, float tailHoldMs,
                                    std::vector<std::string>* warnings = nullptr);

    // Count, mean, nearest-rank median and 99th percentile, and the largest value.
    static Stats Summarize(std::vector<double> values);
};

}  // namespace stage
