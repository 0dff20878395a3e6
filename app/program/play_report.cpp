// The result line of --stage.
#include "app/program/play_report.h"

namespace app {

// Classifies a play by comparing its longest combo and its perfect1 count with the sum of all
// judgements, and puts that beside the other figures in one ordered JSON object.
int PlayReport::FullComboType(const stage::StageResult& r) {
    // The leading 0LL makes the whole sum long long, so large counts cannot overflow int.
    const long long total = 0LL + r.nPerfect1 + r.nPerfect2 + r.nGreat + r.nGood + r.nBad + r.nMiss;
    if (r.nMaxCombo < total) return 0;
    return r.nPerfect1 < total ? 1 : 2;
}

nlohmann::ordered_json PlayReport::ToJson() const {
    nlohmann::ordered_json j;
    j["song"] = request.song;
    j["type"] = request.type == 1 ? "double" : "single";
    j["level"] = request.level;
    j["counts"] = {result.nPerfect1, result.nPerfect2, result.nGreat, result.nGood, result.nBad, result.nMiss};
    j["maxCombo"] = result.nMaxCombo;
    j["score"] = score;
    j["scoreWithBonus"] = result.nScore;
    j["life"] = life;
    j["broken"] = result.Result == 0;
    j["fullComboType"] = FullComboType(result);
    j["result"] = answer ? *answer : nlohmann::ordered_json(nullptr);
    // The judged taps' errors as the stage measured them (tap minus line, ms; positive is late).
    j["tapErrors"] = {{"n", result.timing.count}, {"meanMs", result.timing.mean}, {"spreadMs", result.timing.spread}};
    return j;
}

}  // namespace app
