// The result of a play an honest game could send: judgement counts of a chart of some hundred steps,
// a combo no longer than the judgements that extend one, and the score before the level, double and
// grade bonuses, so that the server's plausibility bound always holds and no play is voided.
#pragma once

#include <random>

#include "online/protocol/request_records.h"
#include "load_plan.h"

namespace load {

Data::SendResult HonestResult(const Chart& chart, std::mt19937& random);

}  // namespace load
