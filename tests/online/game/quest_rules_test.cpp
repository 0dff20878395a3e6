// The quest rules: a family's state, the claim order, the claimable count of a kind, and the sign-in
// answer's parallel arrays.
#include <gtest/gtest.h>

#include <algorithm>

#include "online/game/parallel_arrays.h"
#include "online/game/quest_rules.h"
#include "tests/online/online_fixture.h"

namespace online::test {
namespace {

using K = DB::Quest::KIND;
using T = DB::Quest::TYPE;

// A chain of two quests (targets 3 and 6) and a single quest (target 1).
QuestRules::Families TwoFamilies() {
    QuestRules::Families f;
    f[2] = {QuestRow(11, 2, K::Daily, T::PlayClearCount, 3), QuestRow(12, 2, K::Daily, T::PlayClearCount, 6)};
    f[3] = {QuestRow(21, 3, K::Daily, T::QuestClear, 1)};
    return f;
}

TEST(QuestRules, ReceiveStateOfAFamily) {
    const QuestRules::Families families = TwoFamilies();
    const auto* chain = families.Find(2);
    const struct {
        const QuestRules::Rows* rows;
        QuestInfo progress;
        int state;
    } cases[] = {
        {chain, {11, 2}, 0},    // in progress
        {chain, {11, 3}, 1},    // at the target
        {chain, {11, 5}, 1},    // past it
        {chain, {12, 5}, 0},    // the next quest of the chain has a larger target
        {chain, {12, -1}, -1},  // taken
        {chain, {0, 3}, 1},     // id 0: the family's first quest
        {chain, {99, 9}, -1},   // an id the family lacks
        {nullptr, {11, 9}, -1}, // no such family
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "quest " << c.progress.Index << " at " << c.progress.Value);
        EXPECT_EQ(QuestRules::ReceiveState(c.rows, c.progress), c.state);
    }
}

TEST(QuestRules, CompareSortsClaimableThenInProgressThenTakenKeepingTableOrderWithin) {
    struct Item {
        int family, state;
    };
    const struct {
        std::vector<Item> items;
        std::vector<int> families;  // after a stable sort by Compare
    } cases[] = {
        {{{2, 0}, {3, 1}, {4, -1}, {5, 1}, {6, 0}}, {3, 5, 2, 6, 4}},
        {{{2, -1}, {3, -1}, {4, 1}}, {4, 2, 3}},
        {{{2, 0}}, {2}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        auto items = c.items;
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& x, const Item& y) { return QuestRules::Compare(x.state, y.state); });
        std::vector<int> order;
        for (const Item& i : items) order.push_back(i.family);
        EXPECT_EQ(order, c.families);
    }
    // A strict order: no state comes before itself.
    for (int s : {-1, 0, 1}) EXPECT_FALSE(QuestRules::Compare(s, s));
}

TEST(QuestRules, ClaimableCountNeverExceedsTheClaimableFamilies) {
    const QuestRules::Families families = TwoFamilies();
    const struct {
        QuestRules::Progress progress;
        int count;
    } cases[] = {
        {{}, 0},
        {{{2, {11, 2}}, {3, {21, 0}}}, 0},
        {{{2, {11, 3}}, {3, {21, 0}}}, 1},
        {{{2, {11, 40}}, {3, {21, 7}}}, 2},   // far past the targets: still one each
        {{{2, {12, -1}}, {3, {21, -1}}}, 0},  // all taken
        {{{2, {11, 3}}, {9, {91, 50}}}, 1},   // a family the table lacks counts nothing
    };
    for (const auto& c : cases) EXPECT_EQ(QuestRules::CountClaimable(&families, c.progress), c.count);
    EXPECT_EQ(QuestRules::CountClaimable(nullptr, {{2, {11, 3}}}), 0);
}

TEST(QuestRules, ParallelArraysAreWalkedToTheShortest) {
    EXPECT_EQ(ParallelLength("x", {3, 3, 3}), 3u);
    EXPECT_EQ(ParallelLength("x", {3, 1, 2}), 1u);
    EXPECT_EQ(ParallelLength("x", {0, 4}), 0u);  // a missing array is an empty one
    EXPECT_EQ(ParallelLength("x", {}), 0u);
}

struct QuestAnswer : ::testing::Test {
    OnlineTables tables;
    std::unique_ptr<OnlineWorld> w;
    void SetUp() override {
        tables.AddQuest(QuestRow(11, 1, K::Daily, T::PlayClearCount, 3));
        tables.AddQuest(QuestRow(21, 2, K::Daily, T::PlayClearCount, 3));
        tables.AddQuest(QuestRow(31, 1, K::Weekly, T::PlayClearCount, 3));
        tables.AddQuest(QuestRow(41, 5, K::Achievement, T::PlayClearCount, 3));
        tables.AddQuest(QuestRow(51, 6, K::Achievement, T::PlayClearCount, 3));
        w = std::make_unique<OnlineWorld>(false);
    }
};

TEST_F(QuestAnswer, MismatchedOrMissingArraysGiveTheEntriesAllArraysHold) {
    Data::PlayerQuestInfo answer;
    answer.nDeailyQuestIndex = {11, 21};
    answer.nDeailyQuestAmount = {3};  // one amount short
    answer.nWkeelyQuestIndex = {31};  // no weekly amounts at all
    answer.nGlobalQuestFamily = {5, 6};
    answer.nGlobalQuestIndex = {41, 51, 61};
    answer.nGlobalQuestAmount = {4, 1};
    w->game->SetMyQuest(answer);
    EXPECT_EQ(tables.Progress(*w->game, K::Daily, 1), 3);
    EXPECT_EQ(tables.Progress(*w->game, K::Daily, 2), -99) << "no amount for daily family 2";
    EXPECT_EQ(tables.Progress(*w->game, K::Weekly, 1), -99);
    EXPECT_EQ(tables.Progress(*w->game, K::Achievement, 5), 4);
    EXPECT_EQ(tables.Progress(*w->game, K::Achievement, 6), 1);
    EXPECT_EQ(w->game->QuestRedDotCount, (std::array<int, 3>{1, 0, 1}));
}

}  // namespace
}  // namespace online::test
