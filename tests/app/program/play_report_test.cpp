// The result line: the full-combo kind and the fields the scripts read.
#include <gtest/gtest.h>

#include "app/program/play_report.h"

namespace app {
namespace {

stage::StageResult Counts(int p1, int p2, int great, int good, int bad, int miss, int maxCombo) {
    stage::StageResult r;
    r.nPerfect1 = p1, r.nPerfect2 = p2, r.nGreat = great, r.nGood = good, r.nBad = bad, r.nMiss = miss;
    r.nMaxCombo = maxCombo;
    return r;
}

TEST(PlayReport, FullComboType) {
    const struct {
        stage::StageResult r;
        int type;
    } cases[] = {
        {Counts(10, 0, 0, 0, 0, 0, 10), 2},  // every judgement a perfect1
        {Counts(9, 1, 0, 0, 0, 0, 10), 1},   // one perfect2 among them
        {Counts(0, 0, 0, 0, 0, 0, 0), 2},    // no notes: a full combo of nothing but perfect1s
        {Counts(9, 0, 0, 0, 0, 1, 9), 0},    // a miss broke the combo
    };
    for (const auto& c : cases) EXPECT_EQ(PlayReport::FullComboType(c.r), c.type) << c.r.nMaxCombo;
}

TEST(PlayReport, JsonCarriesTheRequestTheCountsAndTheAnswer) {
    PlayReport report;
    report.request.song = "s002";
    report.request.type = 1;
    report.request.level = 9;
    report.result = Counts(3, 2, 1, 0, 0, 7, 6);
    report.result.nScore = 1234;
    report.score = 1200;
    report.life = 0;
    report.answer = nlohmann::ordered_json{{"Grade", 0}};
    report.result.timing.count = 6;
    report.result.timing.mean = 12.5f;
    report.result.timing.spread = 3.25f;
    const auto j = report.ToJson();
    EXPECT_EQ(j.dump(), R"({"song":"s002","type":"double","level":9,"counts":[3,2,1,0,0,7],"maxCombo":6,)"
                        R"("score":1200,"scoreWithBonus":1234,"life":0,"broken":true,"fullComboType":0,)"
                        R"("result":{"Grade":0},"tapErrors":{"n":6,"meanMs":12.5,"spreadMs":3.25}})");
    report.answer.reset();
    EXPECT_TRUE(report.ToJson()["result"].is_null());
}

}  // namespace
}  // namespace app
