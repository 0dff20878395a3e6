// Honest play results.
#include "honest_result.h"

#include <array>

namespace load {

Data::SendResult HonestResult(const Chart& chart, std::mt19937& random) {
    Data::SendResult result;
    result.strSongIndex = chart.song;
    result.nStepType = chart.type;
    result.nStepLevel = chart.level;
    const int steps = std::uniform_int_distribution<int>(120, 480)(random);
    // One play in twenty is flawless (an SSS, all perfect1); the others spread over the judgements.
    std::array<int, 6> counts{};
    if (std::uniform_int_distribution<int>(0, 19)(random) == 0) {
        counts[0] = steps;
    } else {
        std::discrete_distribution<int> judgement({80, 10, 5, 2, 1, 2});
        for (int i = 0; i < steps; ++i) ++counts[static_cast<std::size_t>(judgement(random))];
    }
    // One play in twenty is given up part way: the counts stop where the player left.
    result.Result = std::uniform_int_distribution<int>(0, 19)(random) == 0 ? 0 : 1;
    if (result.Result == 0)
        for (auto& count : counts) count /= 2;
    result.nPerfect1 = counts[0];
    result.nPerfect2 = counts[1];
    result.nGreat = counts[2];
    result.nGood = counts[3];
    result.nBad = counts[4];
    result.nMiss = counts[5];
    const int combo = counts[0] + counts[1] + counts[2];
    result.nMaxCombo = combo == 0 ? 0 : std::uniform_int_distribution<int>(combo / 2, combo)(random);
    // The raw score without bonuses: the server's bound multiplies this by factors of at least 1 and
    // adds the grade bonus, so it is never exceeded.
    result.nScore = 4000 * (counts[0] + counts[1]) + 3000 * counts[2] + 100 * counts[3];
    return result;
}

}  // namespace load
