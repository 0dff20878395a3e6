// The one grant road: goods, songs and experience, the quest counters each feeds, the duplicate-song
// rule, and refusals that leave everything as it was.
#include <gtest/gtest.h>

#include <climits>

#include "tests/server/fixtures/economy_fixture.h"

namespace {

using Data::ERRORCODE;

// Tests call the grant function directly inside a player transaction, without a game request in
// between. They then read goods, songs, quest progress and ledger rows back to see what was
// stored. Amounts carry over from one grant to the next within a test, so the order of the calls
// matters.
class EconomyGrant : public test::EconomyTest {
protected:
    // Runs one Grant in its own transaction, so a refusal rolls back that call alone. BUY_SHOP is
    // the request kind recorded in the ledger rows it writes.
    server::Outcome<server::Granted> Give(test::GameClient& game, int kind, const std::string& sub, int value) {
        return server::InPlayerTransaction<server::Granted>(
            server().ctx(), game.number, Data::PROTOCOLDATA::BUY_SHOP,
            [&](server::GameTx& tx) { return server::Grant(tx, kind, sub, value); });
    }
    // Adding 0LL widens the family to long long for the query parameter. The row must exist, so a
    // family not yet counted needs a COUNT query instead.
    long long Progress(test::GameClient& game, int family) {
        return Number(game, "SELECT amount FROM quest_progress WHERE player_id = $1 AND kind = 2 AND family = $2", {0LL + family});
    }
    long long LedgerRows(test::GameClient& game) {
        return Number(game, "SELECT COUNT(*) FROM goods_ledger WHERE player_id = $1");
    }
};

TEST_P(EconomyGrant, EachKindChangesItsGoodsAndFeedsItsCounters) {
    auto game = NewPlayer();
    const server::Goods start = Goods(*game);  // 0 gold, 10 shoes, 0 rainbow, 100 PP
    // The after values are cumulative: 10 shoes become 17 with the second case and 13 with the
    // third. The payment of 100 PP ends at exactly 0, which is allowed.
    struct Case {
        int kind;
        const char* sub;
        int value;
        server::Goods after;
    } cases[] = {
        {1, "", 5, {5, 10, 0, 100}},
        {2, "", 7, {5, 17, 0, 100}},
        {2, "", -4, {5, 13, 0, 100}},
        {4, "", 3, {5, 13, 3, 100}},
        {5, "", -100, {5, 13, 3, 0}},
        {0, "", 9, {5, 13, 3, 0}},
    };
    // Every expected value below builds on this start, so the test stops here if it differs.
    ASSERT_EQ(start, (server::Goods{0, 10, 0, 100}));
    for (const Case& c : cases) {
        const auto granted = Give(*game, c.kind, c.sub, c.value);
        ASSERT_TRUE(granted.ok()) << c.kind << " " << c.value;
        EXPECT_EQ(granted.value().kind, c.kind);
        EXPECT_EQ(Goods(*game), c.after) << c.kind << " " << c.value;
    }
    // Receiving and paying are counted apart: the payment of 4 does not lower the 7 received.
    EXPECT_EQ(Progress(*game, 15), 7) << "shoes received";
    EXPECT_EQ(Progress(*game, 14), 4) << "shoes paid";
    // Six cases but five rows, because kind 0 succeeds without touching goods or the ledger.
    EXPECT_EQ(LedgerRows(*game), 5) << "one row per grant and payment of goods";
    EXPECT_EQ(Number(*game, "SELECT request_kind FROM goods_ledger WHERE player_id = $1 AND value = -4"),
              static_cast<long long>(Data::PROTOCOLDATA::BUY_SHOP));
}

TEST_P(EconomyGrant, ASongIsOwnedOnceAndAgainBecomesShoes) {
    auto game = NewPlayer();
    auto first = Give(*game, 3, "shoe01", 1);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value().kind, 3);
    EXPECT_EQ(first.value().sub, "shoe01");
    EXPECT_FALSE(first.value().duplicateSong);
    EXPECT_EQ(Songs(*game), std::vector<std::string>{"shoe01"});
    EXPECT_EQ(Progress(*game, 10), 1) << "songs newly owned";

    auto again = Give(*game, 3, "shoe01", 1);
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again.value().duplicateSong);
    // The result tells what was paid, not what was asked for: kind 2, no sub-type and the shoe
    // amount.
    EXPECT_EQ(again.value().kind, 2);
    EXPECT_EQ(again.value().sub, "");
    EXPECT_EQ(again.value().value, server().ctx().settings.duplicate_song_shoes);
    EXPECT_EQ(Goods(*game).shoes, 10 + server().ctx().settings.duplicate_song_shoes);
    EXPECT_EQ(Progress(*game, 10), 1) << "an owned song is no new song";
    EXPECT_EQ(Progress(*game, 15), server().ctx().settings.duplicate_song_shoes) << "the shoes count as received";
}

TEST_P(EconomyGrant, ExperienceIsCappedBelowTheLastLevelAndCountsLevelUps) {
    auto game = NewPlayer();
    // One point short of level 2. COUNT(*) is used below because it returns 0 even when no
    // progress row exists.
    ASSERT_TRUE(Give(*game, 7, "", 99).ok());
    EXPECT_EQ(Number(*game, "SELECT COUNT(*) FROM quest_progress WHERE player_id = $1 AND family = 12"), 0)
        << "still level 1: nothing counted";
    ASSERT_TRUE(Give(*game, 7, "", 1).ok());  // 100: level 2
    EXPECT_EQ(Progress(*game, 12), 1);
    // From 100 the total can rise only to 1999, so 1899 of the million is added and the grant
    // still succeeds.
    const auto capped = Give(*game, 7, "", 1000000);
    ASSERT_TRUE(capped.ok());
    EXPECT_EQ(Number(*game, "SELECT total_exp FROM player WHERE id = $1"), 1999) << "the last row ends at 2000";
    EXPECT_EQ(capped.value().value, 1899) << "what was really added";
    // The capped grant may pass several levels but adds 1, giving 2 with the earlier level-up.
    EXPECT_EQ(Progress(*game, 12), 2) << "one level-up per grant that raised the level";
}

TEST_P(EconomyGrant, RefusedGrantsChangeNothing) {
    auto game = NewPlayer();
    // A new player has 100 PP, so this brings the total to INT_MAX and one more point overflows.
    ASSERT_TRUE(Give(*game, 5, "", INT_MAX - 100).ok());  // PP at the int32 limit
    // Taken after the setup grant, so the comparison at the end covers only the refused ones.
    const server::Goods before = Goods(*game);
    const long long rows = LedgerRows(*game);
    const struct {
        const char* what;
        int kind;
        const char* sub;
        int value;
    } cases[] = {
        {"overflow", 5, "", 1},
        {"below zero", 2, "", -11},
        {"unknown kind", 6, "", 1},
        {"unknown song", 3, "nosuch", 1},
        {"negative experience", 7, "", -1},
    };
    for (const auto& c : cases) {
        const auto refused = Give(*game, c.kind, c.sub, c.value);
        ASSERT_FALSE(refused.ok()) << c.what;
        EXPECT_EQ(refused.refusal().code, ERRORCODE::DB_UPDATEFail) << c.what;
    }
    // One comparison after all cases is enough, since any change left by a refused grant would
    // show here.
    EXPECT_EQ(Goods(*game), before);
    EXPECT_EQ(LedgerRows(*game), rows);
    EXPECT_TRUE(Songs(*game).empty());
}

RHYTHM_ON_EVERY_BACKEND(EconomyGrant);

}  // namespace
