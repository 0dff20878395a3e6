// The result scene's rules: which steps run, the count-up, the grade names, the item labels and the
// counts a result reports.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/result/result_count_up.h"
#include "app/result/result_steps.h"
#include "app/result/result_texts.h"

namespace app::test {
namespace {

using STEP = ResultSteps::STEP;

// Follows Next from None and records each step up to and including NextBtn. NextBtn leads back to
// itself, hence the break; the cap of 12, above the longest expected road of 9, ends a road that
// loops, which then fails the comparison instead of hanging.
std::vector<STEP> Road(const Data::ReceiveResult& a) {
    std::vector<STEP> road;
    for (STEP s = ResultSteps::Next(STEP::None, a); road.size() < 12; s = ResultSteps::Next(s, a)) {
        road.push_back(s);
        if (s == STEP::NextBtn) break;
    }
    return road;
}

TEST(ResultSteps, TheStepsThatRunFollowTheAnswer) {
    Data::ReceiveResult plain;
    Data::ReceiveResult all;
    all.IsMyBest = all.IsWorldBest = all.IsLevelUp = true;
    all.SSSReward = 4;
    // A first drop alone is enough for the AddReward step; the second stays unset here.
    all.Drop1MainType = 3;
    Data::ReceiveResult secondDropOnly;  // a second drop without a first shows no drop step
    secondDropOnly.Drop2MainType = 3;
    Data::ReceiveResult worldOnly;
    worldOnly.IsWorldBest = true;
    const struct {
        const char* name;
        Data::ReceiveResult answer;
        std::vector<STEP> road;
    } cases[] = {
        {"plain", plain, {STEP::Count, STEP::GRADE, STEP::Reward, STEP::NextBtn}},
        {"all", all, {STEP::Count, STEP::MyBestScore, STEP::WorldBestScore, STEP::GRADE, STEP::SSSReward,
                      STEP::Reward, STEP::AddReward, STEP::LevelUp, STEP::NextBtn}},
        {"second drop only", secondDropOnly, {STEP::Count, STEP::GRADE, STEP::Reward, STEP::NextBtn}},
        {"world best only", worldOnly, {STEP::Count, STEP::WorldBestScore, STEP::GRADE, STEP::Reward, STEP::NextBtn}},
    };
    for (const auto& c : cases) EXPECT_EQ(Road(c.answer), c.road) << c.name;
    // The last step is its own successor, so asking again at the end is harmless to the sequence.
    EXPECT_EQ(ResultSteps::Next(STEP::NextBtn, all), STEP::NextBtn);
    // A value outside the enum also leads to NextBtn, so an unknown step ends the sequence instead
    // of trapping the player in it.
    EXPECT_EQ(ResultSteps::Next(static_cast<STEP>(42), all), STEP::NextBtn);
}

TEST(ResultSteps, SlotsShowWhenTheirStepIsLeft) {
    Data::ReceiveResult a;
    EXPECT_TRUE(ResultSteps::ShowsRewardSlotsOnLeave(STEP::Reward));
    EXPECT_FALSE(ResultSteps::ShowsRewardSlotsOnLeave(STEP::GRADE));
    EXPECT_FALSE(ResultSteps::ShowsDropSlotsOnLeave(STEP::AddReward, a));
    // The second drop is set before the first on purpose: HasDrop(1) must stay false until
    // Drop1MainType is set too.
    a.Drop2MainType = 2;
    EXPECT_FALSE(ResultSteps::HasDrop(1, a)) << "a second drop needs a first";
    a.Drop1MainType = 1;
    EXPECT_TRUE(ResultSteps::ShowsDropSlotsOnLeave(STEP::AddReward, a));
    // Leaving Reward never shows the drop slots, even with both drops present; they belong to
    // AddReward.
    EXPECT_FALSE(ResultSteps::ShowsDropSlotsOnLeave(STEP::Reward, a));
    EXPECT_TRUE(ResultSteps::HasDrop(0, a));
    EXPECT_TRUE(ResultSteps::HasDrop(1, a));
}

// A value's place picks its counter, in the order of the ResultCountUp indexes: among them 812 for
// Perfect1, 0 for Miss, 97.25 for Accuracy, 987654 for Score and 1000000 for WorldBestScore.
ResultCountUp::Targets SomeTargets() {
    return {812, 95, 12, 3, 1, 0, 700, 97.25, 987654, 990000, 98.5, 1000000, 100};
}

TEST(ResultCountUp, CountersRiseLinearlyAndStopAtTheirTargets) {
    ResultCountUp up;
    up.SetAction(SomeTargets());
    // Before the delay everything shows zero.
    up.Tick(0.5);
    EXPECT_EQ(up.Text(ResultCountUp::Perfect1), "0");
    EXPECT_EQ(up.Text(ResultCountUp::Accuracy), "0.00%");
    // Half-way through the 0.5 s count: the whole part of half the target.
    up.Tick(0.25);
    // 0.75 s less the 0.5 s delay is half of the 0.5 s count: 812 / 2 = 406.
    EXPECT_EQ(up.Text(ResultCountUp::Perfect1), "406");
    // Half of 97.25 is 48.625, and a running counter drops the fraction, so the two decimals stay
    // at zero until the end.
    EXPECT_EQ(up.Text(ResultCountUp::Accuracy), "48.00%");
    // Score has spent 0.25 of its 0.6 s: 987654 * 0.25 / 0.6 is 411522.5, cut to the whole number.
    EXPECT_EQ(up.Text(ResultCountUp::Score), "411,522") << "a 0.6 s count is behind";
    EXPECT_FALSE(up.IsRunning(ResultCountUp::Miss)) << "a target of 0 stops on the first frame after the delay";
    EXPECT_EQ(up.Text(ResultCountUp::Miss), "0");
    // Past 0.5 s the short counters stop at their exact targets, the long ones still run.
    EXPECT_FALSE(up.Tick(0.26));
    EXPECT_FALSE(up.IsRunning(ResultCountUp::Accuracy));
    // 0.51 s into the count the stored target itself is shown, so the fraction .25 appears for the
    // first time.
    EXPECT_EQ(up.Text(ResultCountUp::Accuracy), "97.25%");
    EXPECT_EQ(up.Text(ResultCountUp::Perfect1), "812");
    EXPECT_TRUE(up.IsRunning(ResultCountUp::Score));
    // Now 0.61 s into the count, past the longest duration; Tick answers true on the frame in
    // which nothing is left running.
    EXPECT_TRUE(up.Tick(0.1)) << "the last counter stops";
    EXPECT_EQ(up.Text(ResultCountUp::Score), "987,654");
    EXPECT_EQ(up.Text(ResultCountUp::WorldBestScore), "1,000,000");
    EXPECT_FALSE(up.Tick(1)) << "the end is told once";
}

TEST(ResultCountUp, ZeroTargetsStopOnTheFirstFrameAfterTheirDelay) {
    ResultCountUp up;
    up.SetAction({});
    // Exactly 0.5 s still belongs to the delay, as counting starts only beyond it.
    EXPECT_FALSE(up.Tick(0.5)) << "not yet past the delay";
    EXPECT_TRUE(up.IsRunning());
    // One millisecond later all counters stop together, since a target of 0 does not wait for its
    // duration, and this single Tick reports the end.
    EXPECT_TRUE(up.Tick(0.001));
    for (int i = 0; i < ResultCountUp::kCount; ++i)
        EXPECT_EQ(up.Text(i), ResultCountUp::IsAccuracy(i) ? "0.00%" : "0") << i;
}

TEST(ResultCountUp, SkipJumpsEveryRunningCounterToItsEnd) {
    ResultCountUp up;
    EXPECT_FALSE(up.Skip()) << "nothing runs before SetAction";
    up.SetAction(SomeTargets());
    up.Tick(0.6);
    // Skip answers true only if something was still running. It counts as the end itself, so
    // neither a second Skip nor a later Tick reports it again.
    EXPECT_TRUE(up.Skip());
    EXPECT_FALSE(up.IsRunning());
    EXPECT_EQ(up.Text(ResultCountUp::Score), "987,654");
    EXPECT_EQ(up.Text(ResultCountUp::MyBestAccuracy), "98.50%");
    EXPECT_FALSE(up.Skip());
    EXPECT_FALSE(up.Tick(0.1));
}

TEST(ResultCountUp, TimingsComeFromTheScene) {
    ResultCountUp::Timings t = ResultCountUp::DefaultTimings();
    EXPECT_FLOAT_EQ(t[ResultCountUp::Score].duration, 0.6f);
    EXPECT_FLOAT_EQ(t[ResultCountUp::Accuracy].duration, 0.5f);
    // A duration of 0 leaves nothing to divide the elapsed time by, so the first Tick has to land
    // on the targets directly.
    for (auto& timing : t) timing = {0, 0};  // no delay, no duration: the targets at once
    ResultCountUp up(t);
    up.SetAction(SomeTargets());
    EXPECT_TRUE(up.Tick(0.016));
    EXPECT_EQ(up.Text(ResultCountUp::Score), "987,654");
}

TEST(ResultCountUp, TargetsAndTexts) {
    Data::SendResult s;
    s.nPerfect1 = 1;
    s.nMiss = 6;
    s.nMaxCombo = 7;
    Data::ReceiveResult a;
    a.Accuracy = 99.12f;
    a.Score = 1234567;
    a.WorldBestAccuracy = 13;
    // The judgement counts and the combo come from what was sent, the score and the accuracies
    // from the answer.
    const auto t = ResultCountUp::TargetsOf(s, a);
    EXPECT_EQ(t[ResultCountUp::Perfect1], 1);
    EXPECT_EQ(t[ResultCountUp::Miss], 6);
    EXPECT_EQ(t[ResultCountUp::Combo], 7);
    EXPECT_EQ(t[ResultCountUp::Score], 1234567);
    EXPECT_EQ(ResultCountUp::AccuracyText(t[ResultCountUp::Accuracy]), "99.12%");
    // Two decimals are written even for a whole number.
    EXPECT_EQ(ResultCountUp::AccuracyText(t[ResultCountUp::WorldBestAccuracy]), "13.00%");
    EXPECT_EQ(ResultCountUp::CountText(1234567), "1,234,567");
    EXPECT_EQ(ResultCountUp::CountText(0), "0");
}

// Slot 0 goes with grades 10 to 8, slot 1 with 7 to 5, and -1 means no slot. Numbers outside 1 to
// 10, such as 0, 11 and -3, fall back to the "f" names.
TEST(ResultTexts, GradeNamesAndEffects) {
    const struct {
        int grade;
        const char* sprite;
        const char* effect;
        int slot;
    } cases[] = {
        {10, "grade_sss", "ef_sss", 0}, {9, "grade_ss", "ef_ss", 0}, {8, "grade_s", "ef_s", 0},
        {7, "grade_aaa", "ef_aaa", 1},  {6, "grade_aa", "ef_aa", 1}, {5, "grade_a", "ef_a", 1},
        {4, "grade_b", "ef_b", -1},     {3, "grade_c", "ef_c", -1},  {2, "grade_d", "ef_d", -1},
        {1, "grade_f", "ef_f", -1},     {0, "grade_f", "ef_f", -1},  {11, "grade_f", "ef_f", -1},
        {-3, "grade_f", "ef_f", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResultTexts::GradeSprite(c.grade), c.sprite) << c.grade;
        EXPECT_EQ(ResultTexts::GradeEffect(c.grade), c.effect) << c.grade;
        EXPECT_EQ(ResultTexts::GradeEffectSlot(c.grade), c.slot) << c.grade;
    }
}

TEST(ResultTexts, ItemLabelsFromTheCheerTable) {
    ResultTexts::CheerTable cheers;
    // The outer key picks the item, 0 for miss defence, 1 for luck and 2 for the SSS reward; the
    // inner key is the number in the play setting. Only the first number of a Cheer reaches the
    // labels.
    cheers[0][1] = DB::Cheer{1, 10};
    cheers[0][3] = DB::Cheer{1500, 30};
    cheers[1][2] = DB::Cheer{20, 20};
    cheers[2][1] = DB::Cheer{2, 40};
    // The keys are formats themselves, so a lookup that finds nothing can return its key and still
    // give a usable label.
    const std::map<std::string, std::string> strings{{"+{0}%", "Luck +{0}%"}, {"X{0}", "×{0}"}};
    const ResultTexts::Lookup lookup = [&](const std::string& key) {
        auto it = strings.find(key);
        return it == strings.end() ? key : it->second;
    };
    // In the second row luck 2 finds cheers[1][2], whose 20 fills "Luck +{0}%". Where no entry
    // exists, also for -1, the label is written with 0.
    const struct {
        int miss, luck, sss;
        const char *a, *b, *c;
    } cases[] = {
        {0, 0, 0, "0", "Luck +0%", "×0"},
        {3, 2, 1, "1,500", "Luck +20%", "×2"},
        {2, 5, 3, "0", "Luck +0%", "×0"},  // entries missing for these counts
        {-1, -1, -1, "0", "Luck +0%", "×0"},
    };
    for (const auto& c : cases) {
        const auto o = ResultTexts::ItemOptions(c.miss, c.luck, c.sss, cheers, lookup);
        EXPECT_EQ(o.missDefence, c.a) << c.miss;
        EXPECT_EQ(o.luckRise, c.b) << c.luck;
        EXPECT_EQ(o.sssReward, c.c) << c.sss;
    }
    const auto start = ResultTexts::StartOptions(lookup);
    EXPECT_EQ(start.missDefence, "0");
    EXPECT_EQ(start.luckRise, "Luck +0%");
    EXPECT_EQ(start.sssReward, "×0");
    EXPECT_EQ(ResultTexts::StartOptions({}).luckRise, "+0%") << "no string table: the keys are the formats";
}

}  // namespace
}  // namespace app::test
