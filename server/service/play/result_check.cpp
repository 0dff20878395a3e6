// Plausibility of a play result.
#include "server/service/play/result_check.h"

#include "server/service/play/score_bound.h"

namespace server {

// Lays out the judgement counts in the order the checks index them and tests a result against the
// rules one by one. VoidReason returns at the first broken rule; the counts are checked first
// because the combo sum and ScoreCeiling need them to be 0 or more.
JudgementCounts CountsOf(const Data::SendResult& r) {
    return {r.nPerfect1, r.nPerfect2, r.nGreat, r.nGood, r.nBad, r.nMiss};
}

std::string_view VoidReason(const Data::SendResult& result, bool isDouble, int level) {
    const JudgementCounts counts = CountsOf(result);
    for (const long long c : counts)
        if (c < 0) return "negative count";
    if (result.nMaxCombo < 0) return "negative combo";
    if (result.Result != 0 && result.Result != 1) return "result";
    // Only perfect1, perfect2 and great extend a combo.
    if (result.nMaxCombo > counts[0] + counts[1] + counts[2]) return "combo";
    if (result.nScore < 0) return "negative score";
    // Graded from the counts alone, so the bonus allowed in the bound does not rest on a grade
    // sent by the game.
    const PlayGrade grade = GradePlay(counts, true);
    if (result.nScore > ScoreCeiling(counts, isDouble, level, grade.accuracyIndex)) return "score";
    return "";
}

}  // namespace server
