// ResultSteps: the order of the result scene's sequence and which of its steps run for an answer. A step
// whose condition fails is passed over at once; the reward slots appear when the reward step is left and
// the drop slots when the extra-reward step is left (only with a first drop).
#pragma once

#include "online/protocol/answer_records.h"

namespace app {

class ResultSteps {
public:
    enum class STEP : int {
        None = 0,
        Count = 1,
        MyBestScore = 2,
        WorldBestScore = 3,
        GRADE = 4,
        SSSReward = 5,
        Reward = 6,
        AddReward = 7,
        LevelUp = 8,
        NextBtn = 9,
    };

    // The step that runs after `from`; NextBtn stays NextBtn.
    static STEP Next(STEP from, const Data::ReceiveResult& answer);
    // Whether `step` runs at all for this answer.
    static bool Runs(STEP step, const Data::ReceiveResult& answer);
    // What leaving `from` shows.
    static bool ShowsRewardSlotsOnLeave(STEP from) { return from == STEP::Reward; }
    static bool ShowsDropSlotsOnLeave(STEP from, const Data::ReceiveResult& answer);
    // The second drop exists only beside a first one.
    static bool HasDrop(int slot, const Data::ReceiveResult& answer);
};

}  // namespace app
