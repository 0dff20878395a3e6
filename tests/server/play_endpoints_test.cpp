// PLAY_START and PLAY_END over HTTPS: the refusals, the items and their price, the resend of a play
// end, voiding, and the goods totals of the answer.
#include "play_test_client.h"

namespace {

using Data::ERRORCODE;
using test::PlayTest;

// Drives play starts and play ends through a test client against a running server, then checks the
// answers against the player's stored goods and the database rows. A start names a chart and item
// counts, charges PP and leaves one open play; an end must match that open play, closes it and
// returns the rewards with the new totals. A test therefore calls Start before End, or uses Play,
// which does both. Time moves by the server's test clock, so expiry and rate limits need no
// waiting.
class PlayEndpoints : public PlayTest {};

// The two refusals carry different codes: DifferentSongIndex for a chart the tables do not have,
// Unauthorized for a real chart whose song is locked and not owned.
TEST_P(PlayEndpoints, StartRefusesUnknownChartsAndUnownedLockedSongs) {
    auto game = NewPlayer("starter");
    struct Case {
        std::string song;
        int type, level;
        ERRORCODE code;
    };
    const Case cases[] = {
        {"nosuch", 0, 3, ERRORCODE::DifferentSongIndex},
        {"free01", 2, 3, ERRORCODE::DifferentSongIndex},  // neither single nor double
        {"free01", 0, 5, ERRORCODE::DifferentSongIndex},  // 5 is its double level only
        {"free01", 1, 5, ERRORCODE::None},
        {"gold01", 0, 5, ERRORCODE::Unauthorized},        // locked, not owned
        {"drop01", 0, 6, ERRORCODE::Unauthorized},
        {"daily01", 0, 2, ERRORCODE::Unauthorized},
    };
    for (const Case& c : cases) EXPECT_EQ(Start(*game, c.song, c.type, c.level).code(), c.code) << c.song << c.level;
    // Main type 3 is a song, named by the sub type. The start refused above passes once the player
    // owns it.
    GrantTo(*game, 3, "gold01", 1);
    EXPECT_EQ(Start(*game, "gold01", 0, 5).code(), ERRORCODE::None);
}

// Asking for 10, 10 and 3 items grants 3, 2 and 2, and the price follows the granted counts: 25 +
// 18 + 35 = 78 of 100 PP. Prices belong to a count, not to a piece: one miss-defence item costs
// 10, two cost 18, three cost 25.
TEST_P(PlayEndpoints, ItemsAreClampedPricedAndPaidOnce) {
    auto game = NewPlayer("shopper");  // 100 PP
    const auto start = Start(*game, "free01", 0, 3, 10, 10, 3);
    ASSERT_EQ(start.code(), ERRORCODE::None);
    const auto granted = start.As<Data::ReceivePlayStart>();
    EXPECT_EQ(granted.SongIndex, "free01");
    EXPECT_EQ(granted.Type, 0);
    EXPECT_EQ(granted.Level, 3);
    EXPECT_EQ(granted.M, 3);
    EXPECT_EQ(granted.L, 2);
    EXPECT_EQ(granted.S, 2);
    EXPECT_EQ(granted.LastPlayDate.size(), 19u);
    EXPECT_EQ(Player(*game).goods.pp, 100 - (25 + 18 + 35));
    // 22 PP left: three miss-defence items cost 25.
    EXPECT_EQ(Start(*game, "free01", 0, 3, 3).code(), ERRORCODE::LackOfGoods);
    // A refused start takes nothing, not even for the two items that 22 PP would cover. Asking for
    // those two then leaves 22 - 18 = 4.
    EXPECT_EQ(Player(*game).goods.pp, 22);
    EXPECT_EQ(Start(*game, "free01", 0, 3, 2).code(), ERRORCODE::None);
    EXPECT_EQ(Player(*game).goods.pp, 4);
}

TEST_P(PlayEndpoints, EndNeedsTheOpenPlayOfThatChart) {
    auto game = NewPlayer("ender");
    const auto result = Result("free01", 0, 3, {10, 0, 0, 0, 0, 0}, 1000);
    EXPECT_EQ(End(*game, result).code(), ERRORCODE::NotFoundPlayerSetting);

    ASSERT_EQ(Start(*game, "free01", 0, 7).code(), ERRORCODE::None);
    // The three ends each differ from the open play in one field: level, then song, then type.
    EXPECT_EQ(End(*game, result).code(), ERRORCODE::DifferentSongIndex);
    EXPECT_EQ(End(*game, Result("free02", 0, 7, {10, 0, 0, 0, 0, 0}, 1000)).code(), ERRORCODE::DifferentSongIndex);
    EXPECT_EQ(End(*game, Result("free01", 1, 7, {10, 0, 0, 0, 0, 0}, 1000)).code(), ERRORCODE::DifferentSongIndex);

    // A newer start replaces the open play.
    ASSERT_EQ(Start(*game, "free01", 0, 3).code(), ERRORCODE::None);
    EXPECT_EQ(End(*game, result).code(), ERRORCODE::None);
    // The numbers must differ from the end just answered: an identical body would count as a
    // resend and get the old answer instead of this refusal.
    EXPECT_EQ(End(*game, Result("free01", 0, 3, {9, 0, 0, 0, 0, 0}, 900)).code(), ERRORCODE::NotFoundPlayerSetting);

    // An open play expires after open_play_ttl_seconds.
    ASSERT_EQ(Start(*game, "free01", 0, 3).code(), ERRORCODE::None);
    server().clock().Advance(server().ctx().settings.open_play_ttl_seconds + 1);
    // This body equals one answered earlier, but the start in between makes it an end of the new
    // play, which has expired.
    EXPECT_EQ(End(*game, result).code(), ERRORCODE::NotFoundPlayerSetting);
}

// A client that lost the answer may send the same end again. It must get the same text back, while
// the log row, the experience and the shoes are written once.
TEST_P(PlayEndpoints, AnIdenticalEndIsAnsweredAgainAndAppliedOnce) {
    auto game = NewPlayer("resender");
    ASSERT_EQ(Start(*game, "free02", 0, 1, 0, 0, 1).code(), ERRORCODE::None);
    const auto result = Result("free02", 0, 1, {50, 0, 0, 0, 0, 0}, 150000);
    const auto first = End(*game, result);
    const auto second = End(*game, result);
    ASSERT_EQ(first.code(), ERRORCODE::None);
    EXPECT_EQ(second.packet.eDType, first.packet.eDType);
    EXPECT_EQ(second.packet.strJson, first.packet.strJson);

    const auto answer = first.As<Data::ReceiveResult>();
    const auto player = Player(*game);
    EXPECT_EQ(answer.Grade, 10);
    EXPECT_EQ(answer.SSSReward, 10);  // sss_reward_base x Effect_Value 1
    // Answer and stored player are compared after both ends, so a second application would show as
    // a difference, for instance in the experience.
    EXPECT_EQ(player.goods.goldShoes, answer.GoldShoes);
    EXPECT_EQ(player.goods.goldShoes, 10);
    EXPECT_EQ(player.goods.shoes, answer.Shoes);
    EXPECT_EQ(player.totalExp, answer.TotalExp);
    EXPECT_EQ(Number(*game, "SELECT COUNT(*) FROM play_log WHERE player_id = $1"), 1);

    // The same numbers once the play is answered, but the body written differently: not a resend.
    std::string spaced = engine::WriteRecord(result) + " ";
    EXPECT_EQ(game->Send("save_game_result.php", Data::PROTOCOLDATA::PLAY_END, spaced).code(),
              ERRORCODE::NotFoundPlayerSetting);
}

// The opposite of the resend: a fresh start lies between two equal bodies, so the second earns
// experience and a log row of its own.
TEST_P(PlayEndpoints, TheSameNumbersInANewPlayAreANewResult) {
    auto game = NewPlayer("twice");
    const auto result = Result("free02", 0, 1, {20, 0, 0, 0, 0, 0}, 0);
    const auto first = Play(*game, result);
    const auto second = Play(*game, result);
    EXPECT_GT(second.AddExp, 0);
    EXPECT_EQ(second.TotalExp, first.TotalExp + second.AddExp);
    EXPECT_EQ(Number(*game, "SELECT COUNT(*) FROM play_log WHERE player_id = $1"), 2);
}

// A voided play still closes with code None. The client sees it only by the zeroed grade, score
// and rewards, while the server keeps a log row marked voided and leaves bests and totals alone.
TEST_P(PlayEndpoints, AnImplausibleResultIsVoidedAndLogged) {
    auto game = NewPlayer("forger");
    const auto before = Player(*game);
    struct Case {
        Data::SendResult result;
        std::string reason;
    };
    auto overCombo = Result("free02", 0, 15, {100, 0, 0, 0, 0, 0}, 1000);
    overCombo.nMaxCombo = 101;
    // The highest score accepted for this chart: 100 notes x 4000 x level 15 / 10 = 600000, plus
    // 300000, makes 900000. The first case adds one percent, 909000, and is voided; the last play
    // of the test sends exactly 900000 and passes.
    const int honest = 100 * 4000 * 15 / 10 + 300000;
    const Case cases[] = {
        {Result("free02", 0, 15, {100, 0, 0, 0, 0, 0}, honest + honest / 100), "score"},
        {overCombo, "combo"},
        {Result("free02", 0, 15, {100, 0, 0, 0, 0, 0}, 1000, 3), "result"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Start(*game, "free02", 0, 15).code(), ERRORCODE::None);
        const auto end = End(*game, c.result);
        ASSERT_EQ(end.code(), ERRORCODE::None) << c.reason;
        const auto a = end.As<Data::ReceiveResult>();
        EXPECT_EQ(a.Grade, 0) << c.reason;
        EXPECT_EQ(a.Score, 0);
        EXPECT_FALSE(a.IsMyBest);
        EXPECT_FALSE(a.IsWorldBest);
        EXPECT_EQ(a.AddExp + a.AddShoes + a.SSSReward + a.Drop1MainType, 0);
        EXPECT_EQ(a.TotalExp, before.totalExp);
        EXPECT_EQ(a.Shoes, before.goods.shoes);
    }
    EXPECT_EQ(Number(*game, "SELECT COUNT(*) FROM play_log WHERE player_id = $1 AND voided = 1"), 3);
    EXPECT_EQ(Number(*game, "SELECT COUNT(*) FROM best_score WHERE player_id = $1"), 0);
    // Number binds the player's number as $1, so a query over the whole table still has to mention
    // it; $1 > 0 does that without filtering anything.
    EXPECT_EQ(Number(*game, "SELECT COUNT(*) FROM chart_world_best WHERE $1 > 0"), 0);
    // The honest maximum of the same chart passes.
    const auto a = Play(*game, Result("free02", 0, 15, {100, 0, 0, 0, 0, 0}, honest));
    EXPECT_EQ(a.Grade, 10);
    EXPECT_EQ(a.Score, honest);
    EXPECT_TRUE(a.IsMyBest);
}

TEST_P(PlayEndpoints, TheAnswerCarriesGoodsTotalsAfterEverything) {
    auto game = NewPlayer("totals");
    GrantTo(*game, 4, "", 7);  // rainbow shoes, untouched by plays
    ASSERT_EQ(Start(*game, "free02", 0, 1, 1, 0, 2).code(), ERRORCODE::None);  // 10 + 35 PP
    // SSS on this chart pays 20 gold shoes, base 10 x Effect_Value 2. The 45 PP were already taken
    // by the start.
    const auto a = End(*game, Result("free02", 0, 1, {40, 0, 0, 0, 0, 0}, 0)).As<Data::ReceiveResult>();
    const auto p = Player(*game);
    const auto& s = server().ctx().settings;
    EXPECT_EQ(a.PP, 100 - 45);
    EXPECT_EQ(a.SSSReward, 20);
    EXPECT_EQ(a.GoldShoes, 20);
    // The reward tables are indexed by grade, here 10 for SSS. Experience is then multiplied by
    // the chart's level, which is 1.
    EXPECT_EQ(a.AddShoes, s.play_reward_shoes[10]);
    EXPECT_EQ(a.Shoes, s.start_shoes + s.play_reward_shoes[10]);
    EXPECT_EQ(a.RainbowShoes, 7);
    EXPECT_EQ(a.AddExp, s.play_reward_exp_per_level[10] * 1);
    // The player is read after the end, so equality here means the answer's totals were taken
    // after the last grant was added.
    EXPECT_EQ(std::tie(a.PP, a.GoldShoes, a.Shoes, a.RainbowShoes, a.TotalExp),
              std::tie(p.goods.pp, p.goods.goldShoes, p.goods.shoes, p.goods.rainbowShoes, p.totalExp));
}

TEST_P(PlayEndpoints, ABrokenOffPlayIsBreakFWithoutRecordsOrDrops) {
    auto game = NewPlayer("quitter");
    // A drop is certain at this level for a completed play, so the missing drop below can only
    // come from breaking off.
    GrantTo(*game, 7, "", 150);  // level 2: every completed play drops
    const auto a = Play(*game, Result("free01", 0, 7, {30, 0, 0, 0, 0, 0}, 50000, 0));
    EXPECT_EQ(a.Grade, 0);
    EXPECT_FLOAT_EQ(a.Accuracy, 100.0f);
    EXPECT_FALSE(a.IsMyBest);
    EXPECT_EQ(a.MyBestScore, 0);
    EXPECT_EQ(a.Drop1MainType, 0);
    EXPECT_EQ(Number(*game, "SELECT COUNT(*) FROM best_score WHERE player_id = $1"), 0);
}

// Lowers the limit to two starts a minute, so that a third one reaches it.
class PlayStartRate : public PlayTest {
protected:
    void Tune(server::Settings& s) override { s.play_rate_limit_per_minute = 2; }
};

// The limit counts starts, not open plays: the second start replaces the first and both still
// count. It is kept per player, so another player starts freely while this one is refused.
TEST_P(PlayStartRate, StartsBeyondTheMinuteLimitAreRefusedUntilTheWindowEnds) {
    auto game = NewPlayer("hasty");
    EXPECT_EQ(Start(*game, "free01", 0, 3, 1).code(), ERRORCODE::None);
    EXPECT_EQ(Start(*game, "free01", 0, 3, 1).code(), ERRORCODE::None);
    const int pp = Player(*game).goods.pp;
    EXPECT_EQ(Start(*game, "free01", 0, 3, 1).code(), ERRORCODE::Unauthorized);
    EXPECT_EQ(Player(*game).goods.pp, pp);  // nothing charged
    auto other = NewPlayer("other");
    EXPECT_EQ(Start(*other, "free01", 0, 3).code(), ERRORCODE::None);
    server().clock().Advance(60);
    EXPECT_EQ(Start(*game, "free01", 0, 3).code(), ERRORCODE::None);
}

// TEST_P bodies run only for an instantiated suite, so a new fixture needs its own line here.
RHYTHM_ON_EVERY_BACKEND(PlayEndpoints);
RHYTHM_ON_EVERY_BACKEND(PlayStartRate);

}  // namespace
