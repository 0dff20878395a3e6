// The highest score an honest game can send for a set of judgement counts. Per judgement the best
// line scores 4000 (perfect: 1000 doubled for more than three notes, plus 1000 past combo 50), a
// great 3000 and a good 100; bad and miss only take away. The game then multiplies by 1.2 on a double
// chart and by max(level, 10) / 10, and adds the bonus of its grade (SSS 300000, SS 150000, S 100000),
// which can be no better than the grade of the counts alone, since the game divides by at least as
// many judged units. Its arithmetic is single precision, so 0.1 % + 10 of slack is allowed.
//
// Everything is exact integer arithmetic: the bound B = (raw x f x L + 100 x bonus) / 100 with f = 10
// or 12 and L = max(level, 10), and a score passes when 100000 x score <= 1001 x (100 x B) + 1000000.
#pragma once

#include "server/service/play/play_grade.h"

namespace server {

// The largest score accepted for these counts (>= 0 each), chart kind and level, and accuracy
// grade index (0 = SSS .. 9).
long long ScoreCeiling(const JudgementCounts& counts, bool isDouble, int level, int accuracyIndex);

}  // namespace server
