// The one line `rhythm --stage` prints when the stage hands over: what was played, the judgement
// counts, combo, score, life, whether it broke, the full-combo kind, the server's answer, and the
// judged taps' timing errors (count, mean, spread).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/program/program_options.h"
#include "stage/stage_services.h"

namespace app {

struct PlayReport {
    StageRequest request;
    stage::StageResult result;  // as sent to the server (nScore is the score with bonus)
    int score = 0;              // the chart player's score without the bonus
    int life = 0;               // the gauge's life when the play ended
    std::optional<nlohmann::ordered_json> answer;  // the ReceiveResult record, when the server sent one

    // 0 without a full combo (a combo broken somewhere), 2 when every judgement was a perfect1, else 1.
    // A chart without notes is a full combo of perfect1s.
    static int FullComboType(const stage::StageResult& r);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace app
