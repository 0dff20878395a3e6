// The score bound in integers.
#include "server/service/play/score_bound.h"

#include <algorithm>

namespace server {

long long ScoreCeiling(const JudgementCounts& counts, bool isDouble, int level, int accuracyIndex) {
    long long raw = 4000 * (counts[0] + counts[1]) + 3000 * counts[2] + 100 * counts[3];
    // Any raw score of 2^31 or more already allows every int32 score (f x L / 100 >= 1); capping it
    // there keeps the products below 2^50.
    raw = std::min(raw, 1LL << 31);
    const long long factor = isDouble ? 12 : 10;
    const long long levelFactor = std::max(level, 10);
    const long long bonus = accuracyIndex == 0 ? 300000 : accuracyIndex == 1 ? 150000 : accuracyIndex == 2 ? 100000 : 0;
    const long long hundredfoldBound = raw * factor * levelFactor + 100 * bonus;
    return (1001 * hundredfoldBound + 1000000) / 100000;
}

}  // namespace server
