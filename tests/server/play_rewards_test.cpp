// What a play end grants: the SSS reward once per chart, drops, and the quest counters of the play.
#include <deque>

#include "play_test_client.h"
#include "server/service/play/play_end_service.h"

namespace {

using Data::ERRORCODE;
using test::PlayTest;

// Checks what a play end hands out beyond the score: the SSS reward bought at the start, the drop,
// and the quest counters. Most tests go through the client and compare the answer with stored
// goods and owned songs. The drop roll is tested by calling EndPlay directly with scripted dice,
// after a normal start has opened the play. PlayQuests adds its own quest rows to the server's
// tables and measures how far one play moves each counter.
class PlayRewards : public PlayTest {
protected:
    Data::GetSSSRewardList SssList(test::GameClient& game) {
        Data::GameIDNumberRequest ask{game.number};
        const auto reply = game.Send("get_player_sss_reward_list.php", Data::PROTOCOLDATA::GET_MY_SSS_REWARD_LIST, ask);
        EXPECT_EQ(reply.code(), ERRORCODE::None);
        return reply.As<Data::GetSSSRewardList>();
    }
    // Number binds the player as $1, and the values in braces follow from $2.
    long long Owned(test::GameClient& game, const std::string& song) {
        return Number(game, "SELECT COUNT(*) FROM unlocked_song WHERE player_id = $1 AND song = $2", {song});
    }
};

// The reward belongs to a chart, not to a song: after level 1 of free02 has paid, level 15 still
// grants the item. Missing SSS there loses the item, and the chart stays off the list.
TEST_P(PlayRewards, TheSssRewardIsPaidOncePerChart) {
    auto game = NewPlayer("sssonce");
    const auto sss = Result("free02", 0, 1, {30, 0, 0, 0, 0, 0}, 0);
    ASSERT_EQ(Start(*game, "free02", 0, 1, 0, 0, 2).As<Data::ReceivePlayStart>().S, 2);
    auto a = End(*game, sss).As<Data::ReceiveResult>();
    EXPECT_EQ(a.SSSReward, 20);  // base 10 x Effect_Value 2
    EXPECT_EQ(a.GoldShoes, 20);

    // The chart's reward is held: the item is neither granted nor charged.
    const int pp = Player(*game).goods.pp;
    ASSERT_EQ(Start(*game, "free02", 0, 1, 1, 0, 2).As<Data::ReceivePlayStart>().S, 0);
    // Only the one miss-defence item is charged, 10 PP; the reward item that was asked for costs
    // nothing.
    EXPECT_EQ(Player(*game).goods.pp, pp - 10);
    a = End(*game, sss).As<Data::ReceiveResult>();
    EXPECT_EQ(a.SSSReward, 0);
    EXPECT_EQ(a.GoldShoes, 20);

    // A grade below SSS spends the item and pays nothing.
    ASSERT_EQ(Start(*game, "free02", 0, 15, 0, 0, 1).As<Data::ReceivePlayStart>().S, 1);
    EXPECT_EQ(End(*game, Result("free02", 0, 15, {29, 1, 0, 0, 0, 0}, 0)).As<Data::ReceiveResult>().SSSReward, 0);
    ASSERT_EQ(Start(*game, "free01", 1, 5, 0, 0, 1).As<Data::ReceivePlayStart>().S, 1);
    EXPECT_EQ(End(*game, Result("free01", 1, 5, {30, 0, 0, 0, 0, 0}, 0)).As<Data::ReceiveResult>().SSSReward, 10);

    const auto list = SssList(*game);
    // The list is ordered by song, not by when the rewards were earned: free02 was paid first.
    EXPECT_EQ(list.SongIndex, (std::vector<std::string>{"free01", "free02"}));
    EXPECT_EQ(list.StepType, (std::vector<int>{1, 0}));
    EXPECT_EQ(list.StepLevel, (std::vector<int>{5, 1}));
    Data::GameIDNumberRequest other{game->number + 1};
    EXPECT_EQ(game->Send("get_player_sss_reward_list.php", Data::PROTOCOLDATA::GET_MY_SSS_REWARD_LIST, other).code(),
              ERRORCODE::Unauthorized);
}

// The drop is certain at level 2 but has a rate of 0.5 at level 3, so the test relies on the few
// plays here not lifting the player that far.
TEST_P(PlayRewards, DropsGiveUnownedDropSongsThenShoes) {
    auto lucky = NewPlayer("lucky");
    GrantTo(*lucky, 7, "", 150);  // level 2 drops every completed play
    std::set<std::string> dropped;
    for (int i = 0; i < 2; ++i) {
        const auto a = Play(*lucky, Result("free02", 0, 1, {10, 0, 0, 0, 0, 0}, 0));
        EXPECT_EQ(a.Drop1MainType, 3);
        EXPECT_EQ(a.Drop1Value, 1);
        EXPECT_EQ(Owned(*lucky, a.Drop1SubType), 1);
        dropped.insert(a.Drop1SubType);
        EXPECT_EQ(std::tie(a.Drop2MainType, a.Drop2SubType, a.Drop2Value), std::make_tuple(0, std::string(), 0));
    }
    // The two songs may come in either order, hence a set. Holding both shows that the second drop
    // skipped the song already owned.
    EXPECT_EQ(dropped, (std::set<std::string>{"drop01", "drop02"}));
    const int shoes = Player(*lucky).goods.shoes;
    const auto a = Play(*lucky, Result("free02", 0, 1, {10, 0, 0, 0, 0, 0}, 0));
    EXPECT_EQ(a.Drop1MainType, 2);
    EXPECT_EQ(a.Drop1SubType, "");
    EXPECT_EQ(a.Drop1Value, server().ctx().settings.drop_shoes);
    // The answer's total contains both the normal play reward and the dropped shoes.
    EXPECT_EQ(a.Shoes, shoes + a.AddShoes + a.Drop1Value);

    auto plain = NewPlayer("plain");  // level 1 never drops
    EXPECT_EQ(Play(*plain, Result("free02", 0, 1, {10, 0, 0, 0, 0, 0}, 0)).Drop1MainType, 0);
}

// Replays queued values in place of random ones. Each call takes one from the front, and front()
// on an empty deque is undefined, so a test must queue a value for every roll and pick it causes.
class ScriptedDice final : public server::PlayDice {
public:
    std::deque<double> units;
    std::deque<std::uint32_t> picks;
    double Unit() override {
        const double u = units.front();
        units.pop_front();
        return u;
    }
    std::uint32_t Below(std::uint32_t n) override {
        // Reduced modulo n to keep the result below n, as a real die would: 1 % 2 = 1 picks the
        // second of two songs.
        const std::uint32_t v = picks.front() % n;
        picks.pop_front();
        return v;
    }
};

// With the raised rate of 0.55, a roll of 0.56 loses and 0.54 wins; without luck 0.54 would lose
// too. A single pick is queued, so the losing play must not draw one.
TEST_P(PlayRewards, TheDropRollIsOneRollAtTheLevelRateRaisedByLuck) {
    auto game = NewPlayer("roller");
    GrantTo(*game, 7, "", 350);  // level 3: 0.5, luck rise 1 makes it 0.55
    ScriptedDice dice;
    dice.units = {0.56, 0.54};
    dice.picks = {1};
    auto end = [&] {
        // Each end needs its own open play, and luck is bought anew each time.
        EXPECT_EQ(Start(*game, "free02", 0, 1, 0, 1).code(), ERRORCODE::None);
        const auto result = Result("free02", 0, 1, {10, 0, 0, 0, 0, 0}, 0);
        const std::string text = engine::WriteRecord(result);
        auto answer = server::EndPlay(server().ctx(), Player(*game), text, result, dice);
        EXPECT_TRUE(answer.ok());
        // A failed end falls back to an empty record, so the test reports the failure and goes on
        // without touching a missing value.
        return engine::ReadRecord<Data::ReceiveResult>(answer.ok() ? answer.value() : "{}").value_or(Data::ReceiveResult{});
    };
    EXPECT_EQ(end().Drop1MainType, 0);
    const auto won = end();
    EXPECT_EQ(won.Drop1MainType, 3);
    EXPECT_EQ(won.Drop1SubType, "drop02");
    // Empty queues prove that each play rolled exactly once and that only the winner picked a
    // song.
    EXPECT_TRUE(dice.units.empty());
    EXPECT_TRUE(dice.picks.empty());
}

class PlayQuests : public PlayTest {
protected:
    // Achievement families 40.. counting one type each.
    static constexpr int kTypes[] = {2, 3, 4, 5, 6, 7, 8, 9, 101, 105, 115};
    // Gives each type in kTypes a family of its own, 40 to 50, so that one counter's movement
    // cannot be mistaken for another's.
    void SetUp() override {
        PlayTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before the server is used.
        if (IsSkipped()) return;
        int family = 40;
        for (const int type : kTypes) {
            server::QuestRow row;
            row.id = 9000 + family;
            row.family = family++;
            row.kind = 2;
            row.type = type;
            row.value = 100;
            row.rewardMainType = 1;
            row.rewardValue = 1;
            server().ctx().tables.quests.push_back(row);
        }
    }
    // Finds the family by the type's position in kTypes, in step with SetUp: 101 is the ninth
    // entry, so its family is 48.
    long long Progress(test::GameClient& game, int type) {
        int family = 40;
        for (const int t : kTypes) {
            if (t == type) break;
            ++family;
        }
        const long long v = Number(game, "SELECT amount FROM quest_progress WHERE player_id = $1 AND kind = 2 AND family = $2",
                                   {static_cast<long long>(family)});
        // A negative reading counts as zero, so a counter that has not started can be compared
        // before and after a play.
        return v < 0 ? 0 : v;
    }
};

// The level counter is 100 + the level of a single chart: 101 for level 1, 115 for level 15. Type
// 105 is watched because the double chart of level 5 must not raise it. S and AAA lie close
// together: 90 + 10 x 0.7 = 97.0 against 88 + 12 x 0.7 = 96.4.
TEST_P(PlayQuests, APlayRaisesPlayClearItsGradeCounterAndTheLevelSssCounter) {
    auto game = NewPlayer("quester");
    struct Case {
        Data::SendResult result;
        std::vector<int> raised;  // beside PlayClearCount
    };
    const Case cases[] = {
        {Result("free02", 0, 1, {10, 0, 0, 0, 0, 0}, 0), {6, 101}},    // SSS, single level 1
        {Result("free01", 1, 5, {10, 0, 0, 0, 0, 0}, 0), {6}},         // SSS on a double chart: no level counter
        {Result("free02", 0, 15, {10, 0, 0, 0, 0, 0}, 0), {6, 115}},
        {Result("free02", 0, 1, {99, 1, 0, 0, 0, 0}, 0), {5}},         // SS
        {Result("free02", 0, 1, {90, 0, 10, 0, 0, 0}, 0), {4}},        // S
        {Result("free02", 0, 1, {88, 0, 12, 0, 0, 0}, 0), {9}},        // AAA
        {Result("free02", 0, 1, {92, 0, 0, 0, 0, 8}, 0), {8}},         // AA
        {Result("free02", 0, 1, {87, 0, 0, 0, 0, 13}, 0), {3}},        // A
        {Result("free02", 0, 1, {82, 0, 0, 0, 0, 18}, 0), {}},         // B counts nothing else
        {Result("free02", 0, 1, {10, 0, 0, 0, 0, 0}, 0, 0), {7}},      // broken off: GameOverCount
    };
    int plays = 0;
    for (const Case& c : cases) {
        // One player makes all the plays and the counters add up, so each case is judged by its
        // difference from this snapshot.
        std::map<int, long long> before;
        for (const int type : kTypes) before[type] = Progress(*game, type);
        Play(*game, c.result);
        ++plays;
        for (const int type : kTypes) {
            // Type 2 rises with every play, the broken-off one included. Types not named in the
            // case must stand still.
            const bool raised = type == 2 || std::find(c.raised.begin(), c.raised.end(), type) != c.raised.end();
            EXPECT_EQ(Progress(*game, type), before[type] + (raised ? 1 : 0)) << "play " << plays << " type " << type;
        }
    }
    EXPECT_EQ(Progress(*game, 2), plays);
}

// Both fixtures are instantiated separately; PlayQuests does not inherit the backends of
// PlayRewards.
RHYTHM_ON_EVERY_BACKEND(PlayRewards);
RHYTHM_ON_EVERY_BACKEND(PlayQuests);

}  // namespace
