// Applying a play's answer to the player state.
#include <gtest/gtest.h>

#include "tests/online/online_fixture.h"

namespace online::test {
namespace {

using K = DB::Quest::KIND;
using T = DB::Quest::TYPE;

// A player in a known state before a play, with one achievement family for each type the tests
// look at. Tests change some fields of an answer, apply it to the game and compare the state and
// the quest counts.
struct ResultAnswer : ::testing::Test {
    OnlineTables tables;
    std::unique_ptr<OnlineWorld> w;
    // One achievement family per counted type, family number = the type's value + 1000.
    static constexpr T kCounted[] = {T::PlayClearCount, T::AGradeCount, T::AAGradeCount, T::AAAGradeCount,
                                     T::SGradeCount, T::SSGradeCount, T::SSSGradeCount, T::LevelUpCount,
                                     T::ShoesGetCount, T::ShoesUsedCount, T::UnlockSongCount,
                                     static_cast<T>(112)};
    void SetUp() override { Fresh(); }
    void Fresh() {
        // The old world goes first, so that none is alive while the content tables are released
        // and filled again.
        w.reset();
        content::DBMgr::Release();
        int id = 1;
        // A target of a million is out of reach here, so a count can be read without any quest
        // being completed.
        for (T type : kCounted) tables.AddQuest(QuestRow(id++, 1000 + static_cast<int>(type), K::Achievement, type, 1000000));
        tables.SetExpCurve({{1, 100}, {2, 300}, {3, 600}});
        tables.AddSong("s001", {12}, {12});
        w = std::make_unique<OnlineWorld>(false);
        // 50 points lie in level 1, whose curve entry is 100, so an answer has to bring the total
        // past that to raise the level.
        w->game->MyInfo.SetTotalExp(50);
        w->game->MyInfo.Goods = {10, 500, 1, 2};
        // The answer does not say which chart was played. Song, step type and level are taken from
        // what was sent, and the best score is filed under them.
        w->game->SendResultData.strSongIndex = "s001";
        w->game->SendResultData.nStepType = 0;
        w->game->SendResultData.nStepLevel = 12;
    }
    // The tests expect -99 for a family that nothing has counted yet, which keeps it apart from a
    // progress of 0.
    int Count(T type) { return tables.Progress(*w->game, K::Achievement, 1000 + static_cast<int>(type)); }
    // Repeats the totals that Fresh sets, so applied unchanged it brings no gain and no payment.
    // Totals are absolute amounts, not differences.
    Data::ReceiveResult Answer(int grade) {
        Data::ReceiveResult a;
        a.Grade = grade;
        a.TotalExp = 50;
        a.GoldShoes = 10;
        a.Shoes = 500;
        a.RainbowShoes = 1;
        a.PP = 2;
        return a;
    }
};

TEST_F(ResultAnswer, LevelGoodsDropsAndBestScoresFollowTheAnswer) {
    // An older, lower score for the same chart, so the test sees an existing entry being replaced
    // and not just a new one added.
    Data::BestScore best;
    best.SongIndex = "s001";
    best.StepType = {0};
    best.StepLevel = {12};
    best.Score = {1000};
    best.Accuracy = {80};
    best.Grade = {5};
    w->game->MyBestScoreList["s001"].Set(best);

    Data::ReceiveResult a = Answer(4);
    // From 50 to 120 is a gain of 70 and passes 100, hence level 2.
    a.TotalExp = 120;
    a.Shoes = 530;
    a.GoldShoes = 12;
    a.PP = 0;
    a.MyBestScore = 2000;
    a.MyBestAccuracy = 95.5f;
    a.MyBestGrade = 8;
    a.WorldBestTotalScore = 5000;
    a.WorldBestTotalScoreNickname = "Top";
    a.Drop1MainType = 3;
    a.Drop1SubType = "s007";
    a.Drop1Value = 1;
    a.Drop2MainType = 1;  // gold shoes: already in the totals
    a.Drop2Value = 2;
    std::vector<Data::GOODS> heard;
    auto c = w->game->UpdateGoods.Connect([&](Data::GOODS g, int) { heard.push_back(g); });
    w->game->SetReceiveResultData(a);

    const auto& r = w->game->ReceiveResultData;
    EXPECT_EQ(r.AddExp, 70);
    EXPECT_TRUE(r.IsLevelUp);
    EXPECT_EQ(w->game->MyInfo.Level, 2);
    EXPECT_EQ(Count(T::LevelUpCount), 1);
    // The quest counts the difference between the totals, 530 - 500, not the new total.
    EXPECT_EQ(Count(T::ShoesGetCount), 30);
    // Gold ends at the answer's 12; adding the second drop again would make it 14.
    EXPECT_EQ(w->game->MyInfo.Goods, (std::array<int, 4>{12, 530, 1, 0}));
    // Rainbow shoes stay at 1, so no signal is heard for them; each kind that changed is heard
    // once.
    EXPECT_EQ(heard, (std::vector<Data::GOODS>{Data::GOODS::GoldShoes, Data::GOODS::Shoes, Data::GOODS::PP}));
    EXPECT_TRUE(w->game->MyUnlockSongList.count("s007"));
    ASSERT_EQ(w->game->RewardInfo.size(), 1u);  // the song, listed with show type -1
    EXPECT_EQ(w->game->RewardInfo[0].SubType, "s007");
    EXPECT_EQ(w->game->RewardInfo[0].ShowType, -1);
    const MusicScoreItem* item = w->game->MyBestScoreList["s001"].Find(0, 12);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Score, 2000);
    EXPECT_FLOAT_EQ(item->Accuracy, 95.5f);
    EXPECT_EQ(item->Grade, 8);
    EXPECT_EQ(item->StepLevel, 12);
    EXPECT_EQ(w->game->MyBestScoreList["s001"].TotalWorldBestInfo.NickName, "Top");
    EXPECT_EQ(Count(T::PlayClearCount), 1);
    EXPECT_EQ(Count(T::AGradeCount), -99);  // grade B counts no grade quest
}

TEST_F(ResultAnswer, GradesCountTheirQuestsAndSssOnASingleChartItsLevel) {
    const struct { int grade; int stepType; T counted; bool perLevel; } cases[] = {
        {0, 0, T::None, false}, {5, 0, T::AGradeCount, false}, {6, 0, T::AAGradeCount, false},
        {7, 0, T::AAAGradeCount, false}, {8, 0, T::SGradeCount, false}, {9, 0, T::SSGradeCount, false},
        {10, 0, T::SSSGradeCount, true}, {10, 1, T::SSSGradeCount, false},
    };
    for (const auto& c : cases) {
        // Starting over for each case lets every count be compared with 1 instead of a running
        // sum.
        Fresh();
        w->game->SendResultData.nStepType = c.stepType;
        w->game->SetReceiveResultData(Answer(c.grade));
        SCOPED_TRACE(testing::Message() << "grade " << c.grade << " type " << c.stepType);
        EXPECT_EQ(Count(T::PlayClearCount), 1);  // every play, a broken one graded Break_F too
        if (c.counted != T::None) {
            EXPECT_EQ(Count(c.counted), 1);
        }
        // Type 112 is the count for the level 12 chart set in Fresh. It moves only for grade 10 on
        // step type 0; the same grade on step type 1 leaves it untouched.
        EXPECT_EQ(Count(static_cast<T>(112)), c.perLevel ? 1 : -99);
        EXPECT_FALSE(w->game->ReceiveResultData.IsLevelUp);
        // The answer's totals equal the starting ones, so neither the level nor the shoe quests
        // may move, whatever the grade.
        EXPECT_EQ(Count(T::LevelUpCount), -99);
        EXPECT_EQ(Count(T::ShoesGetCount), -99);
        EXPECT_EQ(Count(T::ShoesUsedCount), -99);
    }
}

}  // namespace
}  // namespace online::test
