// Personal bests, chart and song world bests, and MY_BEST_SCORE, over HTTPS.
#include <thread>

#include "play_test_client.h"

namespace {

using Data::ERRORCODE;
using test::PlayTest;

// Plays charts with chosen scores and checks the three levels of record they feed: the player's
// best per chart, the world best per chart, and the world best per song, which is one player's sum
// of chart bests. The records are read from the play end's answer, from the best score request
// and, after the concurrent run, straight from the tables. Scores only matter relative to each
// other, so they stay far below the plausibility limit, above which a play would be voided.
class PlayRecords : public PlayTest {
protected:
    // Expects code None itself, so a test of a refusal has to send its request directly.
    Data::BestScore Bests(test::GameClient& game, const std::string& song, int number = 0) {
        Data::SendBestScore ask{number ? number : game.number, song};
        const auto reply = game.Send("get_best_score.php", Data::PROTOCOLDATA::MY_BEST_SCORE, ask);
        EXPECT_EQ(reply.code(), ERRORCODE::None);
        return reply.As<Data::BestScore>();
    }
};

// A record is replaced only by a strictly higher score. Accuracy and grade belong to the record
// and do not decide it: the later 50000 at 100 percent leaves the older 50000 at 99.95 in place.
TEST_P(PlayRecords, BestsComeFromCompletedPlaysAndTiesKeepTheOlder) {
    auto game = NewPlayer("bester");
    auto a = Play(*game, Result("free01", 0, 3, {100, 0, 0, 0, 0, 0}, 90000, 0));
    EXPECT_FALSE(a.IsMyBest);
    EXPECT_TRUE(Bests(*game, "free01").Score.empty());

    a = Play(*game, Result("free01", 0, 3, {99, 1, 0, 0, 0, 0}, 50000));
    EXPECT_TRUE(a.IsMyBest);
    // The broken-off 90000 left no world record either, so 50000 is the first.
    EXPECT_TRUE(a.IsWorldBest);
    EXPECT_EQ(a.MyBestScore, 50000);
    EXPECT_EQ(a.MyBestGrade, 9);
    EXPECT_FLOAT_EQ(a.MyBestAccuracy, 99.95f);
    EXPECT_EQ(a.WorldBestScore, 50000);
    EXPECT_FLOAT_EQ(a.WorldBestAccuracy, 99.95f);

    // Lower, then equal with another accuracy: the older record stays.
    a = Play(*game, Result("free01", 0, 3, {100, 0, 0, 0, 0, 0}, 40000));
    EXPECT_FALSE(a.IsMyBest);
    EXPECT_EQ(a.MyBestScore, 50000);
    a = Play(*game, Result("free01", 0, 3, {100, 0, 0, 0, 0, 0}, 50000));
    EXPECT_FALSE(a.IsMyBest);
    EXPECT_FALSE(a.IsWorldBest);
    EXPECT_EQ(a.MyBestGrade, 9);
    EXPECT_FLOAT_EQ(a.MyBestAccuracy, 99.95f);

    // Accuracy is a weighted average: one second-column note in 100 gave 99.95, so it counts 95
    // percent; ten third-column notes give 97.0, so they count 70. The song total is 50000 + 30000
    // over the two charts.
    a = Play(*game, Result("free01", 1, 5, {90, 0, 10, 0, 0, 0}, 30000));
    EXPECT_EQ(a.WorldBestTotalScore, 80000);
    EXPECT_EQ(a.WorldBestTotalScoreNickname, "bester");

    // The lists run in parallel: index 0 is single level 3 and index 1 is double level 5 in each
    // of them.
    const auto bests = Bests(*game, "free01");
    EXPECT_EQ(bests.SongIndex, "free01");
    EXPECT_EQ(bests.StepType, (std::vector<int>{0, 1}));
    EXPECT_EQ(bests.StepLevel, (std::vector<int>{3, 5}));
    EXPECT_EQ(bests.Score, (std::vector<int>{50000, 30000}));
    EXPECT_EQ(bests.Grade, (std::vector<int>{9, 8}));
    ASSERT_EQ(bests.Accuracy.size(), 2u);
    EXPECT_FLOAT_EQ(bests.Accuracy[1], 97.0f);
    EXPECT_EQ(bests.WorldBestNick, "bester");
    EXPECT_EQ(bests.WorldBestNickUID, std::to_string(game->number));
    // In this reply WorldBestScore is the song total. In a play end's answer the field of that
    // name is the chart's best.
    EXPECT_EQ(bests.WorldBestScore, 80000);
}

// An unknown song and a known one without plays both get code None and empty lists; only asking
// for another player's number is an error.
TEST_P(PlayRecords, BestScoreQueriesOfUnknownSongsAreEmptyAndOfOthersRefused) {
    auto game = NewPlayer("browser");
    const auto unknown = Bests(*game, "nosuch");
    EXPECT_TRUE(unknown.StepType.empty() && unknown.Score.empty() && unknown.Accuracy.empty() && unknown.Grade.empty());
    EXPECT_EQ(unknown.WorldBestNick, "");
    EXPECT_EQ(unknown.WorldBestScore, 0);
    EXPECT_TRUE(Bests(*game, "free02").Score.empty());
    Data::SendBestScore ask{game->number + 1, "free01"};
    EXPECT_EQ(game->Send("get_best_score.php", Data::PROTOCOLDATA::MY_BEST_SCORE, ask).code(), ERRORCODE::Unauthorized);
}

TEST_P(PlayRecords, TheSongWorldBestIsTheHighestSumOfChartBests) {
    auto one = NewPlayer("single");
    auto two = NewPlayer("spread");
    Play(*one, Result("free01", 0, 3, {100, 0, 0, 0, 0, 0}, 60000));
    auto a = Play(*two, Result("free01", 0, 3, {100, 0, 0, 0, 0, 0}, 50000));
    EXPECT_FALSE(a.IsWorldBest);
    EXPECT_EQ(a.WorldBestScore, 60000);
    EXPECT_EQ(a.WorldBestTotalScore, 60000);
    EXPECT_EQ(a.WorldBestTotalScoreNickname, "single");
    // The second player now totals 50000 + 20000 = 70000 and passes 60000, although the first
    // still holds the record of level 3.
    a = Play(*two, Result("free01", 0, 7, {100, 0, 0, 0, 0, 0}, 20000));
    EXPECT_TRUE(a.IsWorldBest);  // first record of that chart
    EXPECT_EQ(a.WorldBestTotalScore, 70000);
    EXPECT_EQ(a.WorldBestTotalScoreNickname, "spread");
    EXPECT_EQ(Bests(*one, "free01").WorldBestNick, "spread");
}

TEST_P(PlayRecords, ConcurrentPlayersNeverLoseTheHigherWorldBest) {
    auto first = NewPlayer("racer1");
    auto second = NewPlayer("racer2");
    constexpr int kPlays = 12;
    // Interleaved, distinct scores; each player's last play is not its best.
    auto scoreOf = [](int player, int i) { return 100000 + ((i * 7919 + player * 104729) % 50000) * 2 + player; };
    auto run = [&](test::GameClient& game, int player) {
        for (int i = 0; i < kPlays; ++i) {
            const int level = i % 2 ? 15 : 1;
            const auto a = Play(game, Result("free02", 0, level, {100, 0, 0, 0, 0, 0}, scoreOf(player, i)));
            // The answer must already count the player's own play, whatever the other thread has
            // written meanwhile.
            EXPECT_GE(a.WorldBestScore, scoreOf(player, i));
            EXPECT_GE(a.WorldBestTotalScore, a.MyBestScore);
        }
    };
    std::thread t1([&] { run(*first, 1); });
    std::thread t2([&] { run(*second, 2); });
    // Both joins come before the tables are read, and before the clients and lambdas the threads
    // refer to go away.
    t1.join();
    t2.join();

    // Works out the expected records without the server. Index 0 is level 1 and index 1 is level
    // 15; totals is indexed by player number. Player 1 reaches 172811 + 188649 = 361460, player 2
    // 182270 + 198108 = 380378.
    long long chartBest[2] = {0, 0};
    long long totals[3] = {0, 0, 0};
    for (int player = 1; player <= 2; ++player) {
        long long mine[2] = {0, 0};
        for (int i = 0; i < kPlays; ++i) mine[i % 2] = std::max<long long>(mine[i % 2], scoreOf(player, i));
        for (int c = 0; c < 2; ++c) chartBest[c] = std::max(chartBest[c], mine[c]);
        totals[player] = mine[0] + mine[1];
    }
    EXPECT_EQ(Number(*first, "SELECT score FROM chart_world_best WHERE song = 'free02' AND step_level = 1 AND $1 > 0"),
              chartBest[0]);
    EXPECT_EQ(Number(*first, "SELECT score FROM chart_world_best WHERE song = 'free02' AND step_level = 15 AND $1 > 0"),
              chartBest[1]);
    // The larger of the two players' sums, not the sum of the chart records, which may belong to
    // different players.
    EXPECT_EQ(Number(*first, "SELECT total FROM song_world_best WHERE song = 'free02' AND $1 > 0"),
              std::max(totals[1], totals[2]));
    EXPECT_EQ(Number(*first, "SELECT total FROM song_total WHERE player_id = $1"), totals[1]);
    EXPECT_EQ(Number(*second, "SELECT total FROM song_total WHERE player_id = $1"), totals[2]);
}

RHYTHM_ON_EVERY_BACKEND(PlayRecords);

}  // namespace
