// Values no honest game can send in a play result. A result that fails is voided, not refused: the
// game must be able to leave its stage, and the play is kept out of every record and reward.
#pragma once

#include <string_view>

#include "online/protocol/request_records.h"
#include "server/service/play/play_grade.h"

namespace server {

JudgementCounts CountsOf(const Data::SendResult& result);

// Why the result is voided, or "" when it is plausible: a negative count or combo, a Result other
// than 0 or 1, a maximum combo longer than the judgements that extend a combo, a negative score or one
// above the score bound of the counts on this chart.
std::string_view VoidReason(const Data::SendResult& result, bool isDouble, int level);

}  // namespace server
