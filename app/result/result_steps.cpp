// The result scene's sequence.
#include "app/result/result_steps.h"

namespace app {

// Works out the path through the result sequence from the answer alone and keeps no state. Next
// walks the STEP values upward from the current one and asks Runs about each, so the enum's
// numbers are the play order and renumbering them reorders the sequence. The two drop queries test
// the same first-drop field as the extra-reward step, which keeps them in agreement with it.
bool ResultSteps::Runs(STEP step, const Data::ReceiveResult& answer) {
    switch (step) {
    case STEP::MyBestScore: return answer.IsMyBest;
    case STEP::WorldBestScore: return answer.IsWorldBest;
    case STEP::SSSReward: return answer.SSSReward > 0;
    case STEP::AddReward: return answer.Drop1MainType > 0;
    case STEP::LevelUp: return answer.IsLevelUp;
    case STEP::None: return false;
    default: return true;
    }
}

ResultSteps::STEP ResultSteps::Next(STEP from, const Data::ReceiveResult& answer) {
    if (from == STEP::NextBtn) return STEP::NextBtn;
    // Anything past the level-up (or an unknown value) goes to the next button.
    if (static_cast<int>(from) < static_cast<int>(STEP::None) || static_cast<int>(from) >= static_cast<int>(STEP::LevelUp))
        return STEP::NextBtn;
    // From GRADE (4) with an SSSReward of 0, step 5 is refused and Reward (6), which has no
    // condition, is returned.
    for (int s = static_cast<int>(from) + 1; s < static_cast<int>(STEP::NextBtn); ++s)
        if (Runs(static_cast<STEP>(s), answer)) return static_cast<STEP>(s);
    return STEP::NextBtn;
}

bool ResultSteps::ShowsDropSlotsOnLeave(STEP from, const Data::ReceiveResult& answer) {
    return from == STEP::AddReward && answer.Drop1MainType > 0;
}

bool ResultSteps::HasDrop(int slot, const Data::ReceiveResult& answer) {
    if (answer.Drop1MainType <= 0) return false;
    return slot == 0 || (slot == 1 && answer.Drop2MainType > 0);
}

}  // namespace app
