// `rhythm --stage` from the outside: the automatic player clears a chart with nothing but perfect1s and
// the server grades it SSS, in landscape, portrait and on a double chart; keys injected in game time are
// judged at their offset, and the offset the result screen offers for them puts the next play on time; a play without input breaks at the seventh miss; a song or chart that is not
// there, or a bad argument, ends with exit code 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/rhythm_run.h"

namespace {

using e2e::Rhythm;
using e2e::RunOutcome;

std::vector<std::string> Stage(const std::string& song, const std::string& type, int level, std::vector<std::string> more) {
    std::vector<std::string> args{"--stage", song, "--type", type, "--level", std::to_string(level)};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A cleared play of perfect1s only, a full combo of kind 2, the life full and the server's grade SSS (10).
void ExpectPerfectClear(const RunOutcome& run) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.result.is_object()) << run.out << run.err;
    const auto& counts = run.result["counts"];
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_GT(counts[0].get<int>(), 0);
    for (int k = 1; k < 6; ++k) EXPECT_EQ(counts[k].get<int>(), 0) << "judgement " << k << ": " << run.out;
    EXPECT_EQ(run.result["maxCombo"], counts[0]);
    EXPECT_EQ(run.result["fullComboType"], 2);
    EXPECT_EQ(run.result["life"], 1000);
    EXPECT_EQ(run.result["broken"], false);
    ASSERT_TRUE(run.result["result"].is_object()) << run.out;
    EXPECT_EQ(run.result["result"]["Grade"], 10) << run.out;
    EXPECT_EQ(run.result["result"]["Score"], run.result["scoreWithBonus"]);
}

// "552,000"
std::string Grouped(long long n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// "100.00%"
std::string Percent(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", v);
    return text;
}

// What the result screen displayed after its count-up is what the stage counted and the server answered.
void ExpectTheResultScreenShowsTheAnswer(const RunOutcome& run) {
    const auto& shown = run.result["resultScreen"];
    const auto& answer = run.result["result"];
    ASSERT_TRUE(shown.is_object()) << run.out;
    ASSERT_TRUE(answer.is_object()) << run.out;
    for (int k = 0; k < 6; ++k) EXPECT_EQ(shown["counts"][k], std::to_string(run.result["counts"][k].get<int>())) << k;
    EXPECT_EQ(shown["maxCombo"], std::to_string(run.result["maxCombo"].get<int>()));
    EXPECT_EQ(shown["score"], Grouped(answer["Score"].get<long long>()));
    EXPECT_EQ(shown["accuracy"], Percent(answer["Accuracy"].get<double>()));
    EXPECT_EQ(shown["myBestScore"], Grouped(answer["MyBestScore"].get<long long>()));
    EXPECT_EQ(shown["myBestAccuracy"], Percent(answer["MyBestAccuracy"].get<double>()));
    EXPECT_EQ(shown["worldBestScore"], Grouped(answer["WorldBestScore"].get<long long>()));
    EXPECT_EQ(shown["worldBestAccuracy"], Percent(answer["WorldBestAccuracy"].get<double>()));
    EXPECT_EQ(shown["grade"], "grade_sss");
    EXPECT_EQ(shown["goods"], nlohmann::json::array({answer["GoldShoes"], answer["Shoes"], answer["RainbowShoes"], answer["PP"]}));
    EXPECT_EQ(shown["level"], 1) << "30 exp of a new player stay in level 1";
}

TEST(StageRun, AutoPlayClearsASingleChartWithNothingButPerfects) {
    // No pixels are needed here (the screenshot tests look at them), and drawing every frame in software
    // would make this the slowest test of the suite.
    const RunOutcome run = Rhythm("single", Stage("s002", "single", 3, {"--auto", "--null-renderer", "--virtual-time"}));
    ExpectPerfectClear(run);
    ExpectTheResultScreenShowsTheAnswer(run);
    EXPECT_EQ(run.result["song"], "s002");
    EXPECT_EQ(run.result["type"], "single");
    EXPECT_EQ(run.result["level"], 3);
}

TEST(StageRun, AutoPlayClearsADoubleChart) {
    const RunOutcome run = Rhythm("double", Stage("s002", "double", 9, {"--auto", "--null-renderer", "--virtual-time"}));
    ExpectPerfectClear(run);
    EXPECT_EQ(run.result["type"], "double");
}

TEST(StageRun, AutoPlayClearsInPortrait) {
    const RunOutcome run =
        Rhythm("portrait", Stage("s002", "single", 3, {"--auto", "--portrait", "--btn-type", "1", "--null-renderer", "--virtual-time"}));
    ExpectPerfectClear(run);
}

TEST(StageRun, APlayerLateOnEveryPressIsOfferedTheOffsetAndPlaysOnTimeAfterTakingIt) {
    // A player 20 ms late on every press: the judged taps say so, the result screen's report peaks at
    // +20 ms and offers +20; taken, the same presses against the same music are judged on time.
    const e2e::TempDir dir("late");
    const std::vector<std::string> args =
        Stage("s002", "single", 3, {"--inject-keys", "20", "--accept-offset", "--headless", "--virtual-time", "--null-renderer"});
    const RunOutcome late = e2e::RhythmAt(dir.path / "data", args);
    ASSERT_EQ(late.exitCode, 0) << late.err;
    ASSERT_TRUE(late.result.is_object()) << late.out << late.err;
    const auto& taps = late.result["tapErrors"];
    ASSERT_TRUE(taps.is_object()) << late.out;
    EXPECT_GE(taps["n"].get<int>(), 50) << late.out;
    EXPECT_NEAR(taps["meanMs"].get<double>(), 20.0, 1.0) << late.out;
    const auto& keys = late.result["timing"];
    ASSERT_TRUE(keys.is_object()) << late.out;
    EXPECT_EQ(keys["presses"]["seen"], keys["presses"]["planned"]) << late.out;
    EXPECT_EQ(late.result["broken"], false);
    const auto& report = late.result["resultScreen"]["timing"];
    ASSERT_TRUE(report.is_object()) << "the report did not open by itself: " << late.out;
    EXPECT_EQ(report["n"], taps["n"]);
    EXPECT_EQ(report["peakMs"], 20) << late.out;
    EXPECT_EQ(report["offerMs"], 20) << late.out;
    EXPECT_EQ(report["applied"], true);
    EXPECT_EQ(report["settingMs"], 20.0) << late.out;

    const RunOutcome after = e2e::RhythmAt(dir.path / "data", args);
    ASSERT_EQ(after.exitCode, 0) << after.err;
    ASSERT_TRUE(after.result.is_object()) << after.out << after.err;
    EXPECT_NEAR(after.result["tapErrors"]["meanMs"].get<double>(), 0.0, 1.0) << after.out;
    EXPECT_FALSE(after.result["resultScreen"].contains("timing")) << "nothing left to offer: " << after.out;
}

TEST(StageRun, WithoutInputThePlayBreaksAtTheSeventhMiss) {
    const RunOutcome run = Rhythm("broken", Stage("s002", "single", 3, {"--null-renderer", "--virtual-time"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.result.is_object()) << run.out << run.err;
    // The life starts at 500 and a miss takes 80: the seventh miss empties it.
    EXPECT_EQ(run.result["counts"], nlohmann::json::array({0, 0, 0, 0, 0, 7})) << run.out;
    EXPECT_EQ(run.result["broken"], true);
    EXPECT_LE(run.result["life"].get<int>(), 0);
    EXPECT_EQ(run.result["fullComboType"], 0);
}

TEST(StageRun, MissingSongsChartsAndBadArgumentsEndWithCode2) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* named;  // what standard error must name
    } cases[] = {
        {"nosong", Stage("s999", "single", 3, {"--null-renderer", "--virtual-time"}), "s999"},
        {"nochart", Stage("s002", "single", 99, {"--null-renderer", "--virtual-time"}), "s002 single level 99"},
        {"badtype", {"--stage", "s002", "--type", "triple", "--level", "3"}, "--type triple"},
        {"unknown", {"--bogus"}, "--bogus"},
    };
    for (const auto& c : cases) {
        const RunOutcome run = Rhythm(c.name, c.args);
        EXPECT_EQ(run.exitCode, 2) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.name << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.name << ": " << run.out;
    }
}

}  // namespace

namespace {

TEST(StageRun, AServerThatCannotBeReachedEndsWithCode1) {
    // Nothing listens on the discard port of the loopback address.
    const RunOutcome run =
        Rhythm("noserver", Stage("s002", "single", 3, {"--null-renderer", "--virtual-time", "--server", "https://127.0.0.1:9/"}));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("rhythm: "), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

}  // namespace
