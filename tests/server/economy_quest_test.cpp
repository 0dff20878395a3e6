// Quests: the list, claims with their refusals, chains that carry progress, quest-clear counting, the
// family-1 count, resets at UTC midnight and Monday, and an identical resend paid once.
#include <gtest/gtest.h>

#include "tests/server/fixtures/economy_fixture.h"

namespace {

using Data::ERRORCODE;
using test::kDay;
using test::kWednesdayNoon;

// Quest counter types the fixture's families count.
enum { kQuestClear = 0, kPlayClearCount = 2, kCheckDailyCount = 21, kUnlockSongCount = 22, kADSCount = 25 };

// Tests fetch the quest list, raise counters with Count and then claim by kind, family and quest.
// Kind 0 is daily, 1 weekly and 2 the achievements. The list must be fetched first, and again
// after a reset, because a claim made against an older period is refused. Each paid claim moves
// its family to the next row or marks it taken with amount -1. It also counts as a quest clear,
// which changes other families.
class EconomyQuests : public test::EconomyTest {
protected:
    // For claims that must succeed. Tests of refusals use Claim directly, because this helper
    // expects the None code and a COMPLETE_QUEST packet.
    Data::ReceiveQuestReward Claimed(test::GameClient& game, int kind, int family, int quest) {
        const auto reply = Claim(game, kind, family, quest);
        EXPECT_EQ(reply.code(), ERRORCODE::None) << kind << "/" << family << "/" << quest;
        EXPECT_EQ(reply.packet.eDType, Data::PROTOCOLDATA::COMPLETE_QUEST);
        return reply.As<Data::ReceiveQuestReward>();
    }
};

TEST_P(EconomyQuests, TheListShowsEveryFamilyAtItsFirstRow) {
    auto game = NewPlayer();
    const auto q = Quests(*game);
    // Index and amount lists run in parallel, one entry per family. Quest 1003 is absent because
    // it is the second row of family 2, behind 1002.
    EXPECT_EQ(q.nDeailyQuestIndex, (std::vector<int>{1001, 1002, 1004}));
    EXPECT_EQ(q.nDeailyQuestAmount, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(q.nWkeelyQuestIndex, (std::vector<int>{2001, 2002, 2003}));
    EXPECT_EQ(q.nWkeelyQuestAmount, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(q.nGlobalQuestFamily, (std::vector<int>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(q.nGlobalQuestIndex, (std::vector<int>{3001, 3003, 3004, 3005, 3006, 3007}));
    // Parentheses make six zeros; braces would make the two elements 6 and 0.
    EXPECT_EQ(q.nGlobalQuestAmount, (std::vector<int>(6, 0)));
}

TEST_P(EconomyQuests, ClaimsAreCheckedPaidAndMoveTheirFamilies) {
    auto game = NewPlayer();
    Quests(*game);
    // Three plays pass the target of 1002 and leave something to carry into 1003.
    Count(*game, kPlayClearCount, 3);
    const struct {
        const char* what;
        int kind, family, quest;
        ERRORCODE code;
    } refused[] = {
        {"no such quest", 0, 2, 9999, ERRORCODE::NotFoundQuestInfo},
        {"quest of another family", 0, 3, 1002, ERRORCODE::NotFoundQuestInfo},
        {"no such kind", 5, 1, 1001, ERRORCODE::NotFoundQuestInfo},
        {"not the current quest of its chain", 0, 2, 1003, ERRORCODE::DifferentQuestInfo},
        {"below its target", 0, 1, 1001, ERRORCODE::LackQuestAmount},
    };
    for (const auto& c : refused) EXPECT_EQ(Claim(*game, c.kind, c.family, c.quest).code(), c.code) << c.what;

    // The chain moves on and keeps the counted plays.
    const int shoes = Goods(*game).shoes;
    // The answer already describes the family after the claim: the next quest and the three plays
    // carried into it.
    const auto first = Claimed(*game, 0, 2, 1002);
    EXPECT_EQ(first.Quest, 1003);
    EXPECT_EQ(first.Amount, 3);
    EXPECT_EQ(first.RMainType, 2);
    EXPECT_EQ(first.Value, 3);
    EXPECT_EQ(Goods(*game).shoes, shoes + 3);
    auto q = Quests(*game);
    EXPECT_EQ(q.nDeailyQuestIndex, (std::vector<int>{1001, 1003, 1004}));
    EXPECT_EQ(q.nDeailyQuestAmount, (std::vector<int>{0, 3, 1})) << "the claim is a quest clear for family 3";
    EXPECT_EQ(q.nWkeelyQuestAmount, (std::vector<int>{0, 0, 1}));

    // A family at its chain's end is taken; family 1 counts the taken families of its kind.
    const auto clear = Claimed(*game, 0, 3, 1004);
    EXPECT_EQ(clear.Quest, 1004);
    EXPECT_EQ(clear.Amount, -1);
    // This body was paid earlier, but another claim has succeeded since, so it is judged as a new
    // request.
    EXPECT_EQ(Claim(*game, 0, 2, 1002).code(), ERRORCODE::DifferentQuestInfo) << "claimed before, not the last claim";
    // The carried 3 plays and these 2 make 5, which meets the target of 1003.
    Count(*game, kPlayClearCount, 2);
    EXPECT_EQ(Claimed(*game, 0, 2, 1003).Amount, -1);
    EXPECT_EQ(Claim(*game, 0, 3, 1004).code(), ERRORCODE::DifferentQuestInfo) << "taken";
    q = Quests(*game);
    // Families 2 and 3 are taken, so family 1 stands at 2.
    EXPECT_EQ(q.nDeailyQuestAmount, (std::vector<int>{2, -1, -1}));
    // Three claims so far, 1002, 1004 and 1003, each counted as a clear for weekly family 3.
    // Weekly family 1 stays 0 because it counts only weekly families.
    EXPECT_EQ(q.nWkeelyQuestAmount, (std::vector<int>{0, 0, 3}));
    const int gold = Goods(*game).goldShoes;
    EXPECT_EQ(Claimed(*game, 0, 1, 1001).Amount, -1);
    EXPECT_EQ(Goods(*game).goldShoes, gold + 5);
    Count(*game, kPlayClearCount);
    EXPECT_EQ(Quests(*game).nDeailyQuestAmount, (std::vector<int>{-1, -1, -1})) << "taken progress never moves";

    // Weekly: every claim so far counted for the quest-clear family; family 1 needs one taken family.
    EXPECT_EQ(Claimed(*game, 1, 3, 2003).Amount, -1);
    // The weekly claim just made gives family 1 its one taken family.
    EXPECT_EQ(Quests(*game).nWkeelyQuestAmount, (std::vector<int>{1, 0, -1}));
    EXPECT_EQ(Claimed(*game, 1, 1, 2001).Amount, -1);
}

TEST_P(EconomyQuests, AchievementSongRewardsAreOwnedOrPaidAsShoes) {
    auto game = NewPlayer();
    Quests(*game);
    GrantTo(*game, 3, "shoe01", 1);  // a song newly owned: family 10 at 1 of 1
    const auto song = Claimed(*game, 2, 10, 3001);
    EXPECT_EQ(song.RMainType, 3);
    EXPECT_EQ(song.RSubType, "quest01");
    EXPECT_EQ(song.Quest, 3002);
    // shoe01 made the count 1 and quest01 makes it 2, so the answer's amount is read after the
    // reward has been granted.
    EXPECT_EQ(song.Amount, 2) << "the rewarded song is itself a new song";
    // quest01 was gained last but stands first: the songs come back in name order.
    EXPECT_EQ(Songs(*game), (std::vector<std::string>{"quest01", "shoe01"}));

    // The reward of 3003 is gold01, so owning it before the claim turns the reward into shoes.
    GrantTo(*game, 3, "gold01", 1);
    Count(*game, kCheckDailyCount);
    const auto owned = Claimed(*game, 2, 11, 3003);
    EXPECT_EQ(owned.RMainType, 2);
    EXPECT_EQ(owned.RSubType, "");
    EXPECT_EQ(owned.Value, server().ctx().settings.duplicate_song_shoes);
}

TEST_P(EconomyQuests, AnIdenticalResendIsAnsweredAgainAndPaidOnce) {
    auto game = NewPlayer();
    Quests(*game);
    // Two plays are exactly the target of 1002.
    Count(*game, kPlayClearCount, 2);
    const auto first = Claim(*game, 0, 2, 1002);
    ASSERT_EQ(first.code(), ERRORCODE::None);
    const auto goods = Goods(*game);
    const auto again = Claim(*game, 0, 2, 1002);
    EXPECT_EQ(again.packet.eDType, first.packet.eDType);
    EXPECT_EQ(again.packet.strJson, first.packet.strJson);
    EXPECT_EQ(Goods(*game), goods);
    // Family 2 keeps its 2 plays and family 3 shows 1 clear; a second payment would have made that
    // 2.
    EXPECT_EQ(Quests(*game).nDeailyQuestAmount, (std::vector<int>{0, 2, 1})) << "counted once as a quest clear";
    // Once the family has moved on, the same body is a new, refused claim.
    Count(*game, kPlayClearCount);
    EXPECT_EQ(Claim(*game, 0, 2, 1002).code(), ERRORCODE::DifferentQuestInfo);
}

TEST_P(EconomyQuests, ResetsAtMidnightAndMondayNeedAFreshList) {
    auto game = NewPlayer();
    Quests(*game);
    Count(*game, kPlayClearCount, 2);
    // One count is enough for weekly quest 2002, claimed below after the day has changed.
    Count(*game, kADSCount);
    Count(*game, kUnlockSongCount);

    server().clock().Set(kWednesdayNoon + 12 * 3600);  // Thursday 00:00
    EXPECT_EQ(Claim(*game, 0, 2, 1002).code(), ERRORCODE::ResetTimeDaily) << "the list the game shows is yesterday's";
    // Only the day has ended, so a weekly claim works without fetching the list again.
    EXPECT_EQ(Claimed(*game, 1, 2, 2002).Amount, -1) << "the week goes on";

    // Five days after Wednesday noon is Monday noon. Twelve hours and one second less is the last
    // second of the week.
    server().clock().Set(kWednesdayNoon + 5 * kDay - 12 * 3600 - 1);  // Sunday 23:59:59
    // With a fresh list the claim gets past the reset check and is refused for its amount instead.
    Quests(*game);
    EXPECT_EQ(Claim(*game, 0, 2, 1002).code(), ERRORCODE::LackQuestAmount) << "the day's count started again";
    server().clock().Advance(1);  // Monday 00:00
    EXPECT_EQ(Claim(*game, 1, 3, 2003).code(), ERRORCODE::ResetTimeWeekly);
    // The progress comes from the song unlock counted on Wednesday, and no fresh list is needed
    // even though both other kinds have reset.
    EXPECT_EQ(Claim(*game, 2, 10, 3001).code(), ERRORCODE::None) << "achievements never reset";

    // The new week starts from the first rows; the achievement claim counted as a quest clear in it.
    const auto q = Quests(*game);
    // The 1 is the achievement claim made this Monday. Thursday's weekly claim belongs to the
    // ended periods and no longer counts.
    EXPECT_EQ(q.nDeailyQuestAmount, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(q.nWkeelyQuestIndex, (std::vector<int>{2001, 2002, 2003}));
    EXPECT_EQ(q.nWkeelyQuestAmount, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(q.nGlobalQuestIndex[0], 3002);
}

RHYTHM_ON_EVERY_BACKEND(EconomyQuests);

}  // namespace
