// Grants, payments and the quest counting they drive.
#include <gtest/gtest.h>

#include "tests/online/online_fixture.h"

namespace online::test {
namespace {

using K = DB::Quest::KIND;
using T = DB::Quest::TYPE;

struct Rewards : ::testing::Test {
    OnlineTables tables;
    std::unique_ptr<OnlineWorld> w;
    void SetUp() override { Fresh(); }
    // The old world goes first, then the content tables, and the quests are added before the new
    // world is built. No count, grant or unlocked song is carried over from the run before.
    void Fresh() {
        w.reset();
        content::DBMgr::Release();
        // Family 1 of the daily kind counts shoes spent, family 2 shoes gained, achievement 7 unlocks.
        tables.AddQuest(QuestRow(101, 1, K::Daily, T::ShoesUsedCount, 1000));
        tables.AddQuest(QuestRow(201, 2, K::Daily, T::ShoesGetCount, 1000));
        tables.AddQuest(QuestRow(701, 7, K::Achievement, T::UnlockSongCount, 2));
        w = std::make_unique<OnlineWorld>(false);
        // In order: gold shoes, shoes, rainbow shoes, PP.
        w->game->MyInfo.Goods = {100, 1000, 10, 50};
    }
};

TEST_F(Rewards, EachKindChangesItsCountAndIsListedOnlyWhenSavedAndNotAPayment) {
    const struct {
        int mainType;
        const char* sub;
        int value;
        bool isSave;
        std::array<int, 4> goods;
        bool listed;
        // -99 is what Progress gives when nothing has been counted for the family; it differs from
        // 0 and from the -1 of a taken quest. A payment of -300 is counted as 300 shoes used,
        // without the sign.
        int shoesUsed, shoesGot;
    } cases[] = {
        {0, "", 5, true, {100, 1000, 10, 50}, false, -99, -99},       // None: nothing at all
        {1, "", 5, true, {105, 1000, 10, 50}, true, -99, -99},        // gold shoes
        {2, "", -300, true, {100, 700, 10, 50}, false, 300, -99},     // a payment: applied, counted, not listed
        {2, "", 40, false, {100, 1040, 10, 50}, false, -99, 40},      // unsaved
        {4, "", 3, true, {100, 1000, 13, 50}, true, -99, -99},        // rainbow shoes
        {5, "", -50, true, {100, 1000, 10, 0}, false, -99, -99},      // PP payment
        {7, "", 50, true, {100, 1000, 10, 50}, true, -99, -99},       // experience: nothing changes, still listed
        {42, "x", 1, true, {100, 1000, 10, 50}, true, -99, -99},      // an unknown kind likewise
    };
    for (const auto& c : cases) {
        Fresh();
        std::vector<std::pair<Data::GOODS, int>> heard;
        auto connection = w->game->UpdateGoods.Connect([&](Data::GOODS g, int n) { heard.emplace_back(g, n); });
        w->game->SetReward(c.mainType, c.sub, c.value, c.isSave, -1);
        SCOPED_TRACE(testing::Message() << "kind " << c.mainType << " value " << c.value);
        EXPECT_EQ(w->game->MyInfo.Goods, c.goods);
        ASSERT_EQ(w->game->RewardInfo.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(w->game->RewardInfo[0].MainType, c.mainType);
            EXPECT_EQ(w->game->RewardInfo[0].Value, c.value);
            EXPECT_EQ(w->game->RewardInfo[0].ShowType, -1);
        }
        EXPECT_EQ(tables.Progress(*w->game, K::Daily, 1), c.shoesUsed);
        EXPECT_EQ(tables.Progress(*w->game, K::Daily, 2), c.shoesGot);
        // Kinds 1, 2, 4 and 5 are the goods, and a change to one of them sends UpdateGoods once;
        // the other kinds here send nothing.
        const bool goodsKind = c.mainType == 1 || c.mainType == 2 || c.mainType == 4 || c.mainType == 5;
        EXPECT_EQ(heard.size(), goodsKind ? 1u : 0u);
        // The slot holds a reference to heard, which ends with this round while the game lives on,
        // so it is disconnected here.
        connection.Disconnect();
    }
}

TEST_F(Rewards, ASongGrantUnlocksOnceAndCountsOneQuestOnly) {
    w->game->SetReward(3, "s001", 1, true, -1);
    // The second s001 is already in the set and counts nothing, so three grants give a progress of
    // 2. That meets the target of 2 and raises the achievement dot, index 2.
    w->game->SetReward(3, "s001", 1, true, -1);
    w->game->SetReward(3, "s002", 1, true, -1);
    EXPECT_EQ(w->game->MyUnlockSongList, (std::set<std::string>{"s001", "s002"}));
    EXPECT_EQ(tables.Progress(*w->game, K::Achievement, 7), 2);
    EXPECT_EQ(w->game->QuestRedDotCount[2], 1);
    EXPECT_EQ(w->game->RewardInfo.size(), 3u);  // still listed for display

    // The sign-in list replaces the set and counts nothing.
    w->game->SetUnLockSongList(Data::UnLockSongList{{"s005"}});
    EXPECT_EQ(w->game->MyUnlockSongList, (std::set<std::string>{"s005"}));
    EXPECT_EQ(tables.Progress(*w->game, K::Achievement, 7), 2);
}

TEST_F(Rewards, PayingNeedsEnoughOfAGoodsKind) {
    // Having exactly the price is enough. Music and Exp are not goods that can be paid with, so
    // even a price of 0 is refused.
    EXPECT_TRUE(w->game->IsEnablePay(DB::REWARD_TYPE::Shoes, 1000));
    EXPECT_FALSE(w->game->IsEnablePay(DB::REWARD_TYPE::Shoes, 1001));
    EXPECT_TRUE(w->game->IsEnablePay(DB::REWARD_TYPE::PP, 50));
    EXPECT_FALSE(w->game->IsEnablePay(DB::REWARD_TYPE::Music, 0));
    EXPECT_FALSE(w->game->IsEnablePay(DB::REWARD_TYPE::Exp, 0));
}

TEST_F(Rewards, GoodsSaturateInsteadOfWrapping) {
    // Gold shoes start at 100, so the sum would pass the int limit, and signed overflow is
    // undefined in C++. The count stops at the maximum instead.
    w->game->SetReward(1, "", std::numeric_limits<int>::max(), false, 0);
    EXPECT_EQ(w->game->MyInfo.Goods[0], std::numeric_limits<int>::max());
}

struct Quests : ::testing::Test {
    OnlineTables tables;
    std::unique_ptr<OnlineWorld> w;
    void SetUp() override {
        tables.AddQuest(QuestRow(1, 1, K::Daily, T::QuestFamilyClear, 2));  // counts the other daily families done
        tables.AddQuest(QuestRow(11, 2, K::Daily, T::PlayClearCount, 3));
        tables.AddQuest(QuestRow(21, 3, K::Daily, T::QuestClear, 1));
        w = std::make_unique<OnlineWorld>(false);
    }
};

TEST_F(Quests, TheRedDotCountsClaimableQuestsOnlyOnceWhateverIsCountedPastTheTarget) {
    // The first two lists are the daily quest ids and their progress, matched by position: quest
    // 11 of family 2 stands at 2 of 3. The other lists stay empty.
    w->game->SetMyQuest(Data::PlayerQuestInfo{{1, 11, 21}, {0, 2, 0}, {}, {}, {}, {}, {}});
    EXPECT_EQ(w->game->QuestRedDotCount[0], 0);
    int heard = 0;
    auto c = w->game->updateRedDot.Connect([&] { ++heard; });
    // 2/3 -> 3/3 crosses the target: one reward to claim.
    w->game->SetUpdateQeustInfo(T::PlayClearCount, 1);
    EXPECT_EQ(tables.Progress(*w->game, K::Daily, 2), 3);
    EXPECT_EQ(w->game->QuestRedDotCount[0], 1);
    // 4/3 is still that one reward, not a second.
    w->game->SetUpdateQeustInfo(T::PlayClearCount, 1);
    EXPECT_EQ(tables.Progress(*w->game, K::Daily, 2), 4);
    EXPECT_EQ(w->game->QuestRedDotCount[0], 1);
    EXPECT_EQ(w->game->TotalQuestRedDotCount(), 1);
    // The signal is sent for both counts, also for the one that leaves the dot unchanged.
    EXPECT_EQ(heard, 2);
    // The claim's answer takes it: no dot is left over.
    w->game->ClearQuestRedDot(0);
    w->game->SetUpdateQeustInfo(T::QuestClear, 1);  // family 3 reaches its target of one
    // A progress of -1 marks the quest as taken. Family 1 goes to 1 of 2, which adds no dot, so
    // the one dot is family 3's.
    w->game->SetMyQuest(K::Daily, 2, 11, -1);
    EXPECT_EQ(w->game->QuestRedDotCount[0], 1) << "family 3 is claimable now";
    w->game->ClearQuestRedDot(0);
    w->game->SetMyQuest(K::Daily, 3, 21, -1);
    EXPECT_EQ(tables.Progress(*w->game, K::Daily, 1), 2);
    EXPECT_EQ(w->game->QuestRedDotCount[0], 1) << "family 1 counted both taken families";
    w->game->ClearQuestRedDot(0);
    // Taking family 1 itself raises no further dot, so the total ends at zero.
    w->game->SetMyQuest(K::Daily, 1, 1, -1);
    EXPECT_EQ(w->game->TotalQuestRedDotCount(), 0);
}

TEST_F(Quests, AClaimLowersTheDotNeverBelowZeroAndFamilyOneCountsTakenFamilies) {
    // Loading a progress of 3 of 3 raises the dot at once, with no count needed.
    w->game->SetMyQuest(Data::PlayerQuestInfo{{1, 11, 21}, {0, 3, 0}, {}, {}, {}, {}, {}});
    ASSERT_EQ(w->game->QuestRedDotCount[0], 1);
    w->game->ClearQuestRedDot(0);
    w->game->ClearQuestRedDot(0);
    EXPECT_EQ(w->game->QuestRedDotCount[0], 0);

    w->game->SetMyQuest(K::Daily, 2, 11, -1);
    EXPECT_EQ(tables.Progress(*w->game, K::Daily, 1), 1);
    w->game->SetMyQuest(K::Daily, 3, 21, -1);
    EXPECT_EQ(tables.Progress(*w->game, K::Daily, 1), 2);
    EXPECT_EQ(w->game->QuestRedDotCount[0], 1);  // family 1 reached its target of two
    // A taken quest stays taken whatever is counted.
    w->game->SetUpdateQeustInfo(T::QuestClear, 1);
    EXPECT_EQ(tables.Progress(*w->game, K::Daily, 3), -1);
}

TEST_F(Quests, ProgressForAFamilyTheTableLacksIsKeptWithoutADot) {
    // The last three lists are achievements: family, quest id and progress. Without a table row
    // there is no target to compare 50 with, so no dot is raised.
    w->game->SetMyQuest(Data::PlayerQuestInfo{{}, {}, {}, {}, {99}, {9901}, {50}});
    EXPECT_EQ(tables.Progress(*w->game, K::Achievement, 99), 50);
    EXPECT_EQ(w->game->TotalQuestRedDotCount(), 0);
}

}  // namespace
}  // namespace online::test
