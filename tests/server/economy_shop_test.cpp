// The shop and song unlocks: prices from the tables, refusals that charge nothing, limits per week,
// month and account with their reset dates, season-song rows, and unlock resends.
#include <gtest/gtest.h>

#include "tests/server/fixtures/economy_fixture.h"

namespace {

using Data::ERRORCODE;
using test::kDay;
using test::kWednesdayNoon;

// Tests give the player goods or songs, buy shop rows or unlock songs, and compare the answer with
// what the player then holds. A purchase checks the row, song ownership and limits as well as the
// price, so each refusal test sets up exactly the state that leads to its code. Payment, rewards
// and the limit count succeed or fail together. Some tests change the server's tables or settings
// in memory before they buy.
class EconomyShop : public test::EconomyTest {
protected:
    // For purchases that must succeed. Refusals are tested through Buy, which hands back the raw
    // reply.
    Data::ReceiveBuyShop Bought(test::GameClient& game, int shopId) {
        const auto reply = Buy(game, shopId);
        EXPECT_EQ(reply.code(), ERRORCODE::None) << shopId;
        return reply.As<Data::ReceiveBuyShop>();
    }
    // Lists only limited rows bought in their current period, so an empty list also means that no
    // purchase was counted.
    Data::ReceiveLimitBuyShop Limits(test::GameClient& game) {
        return Ask(game, "get_limit_buy_shop.php", Data::PROTOCOLDATA::GET_MY_LIMIT_BUY_SHOP).As<Data::ReceiveLimitBuyShop>();
    }
    long long LedgerRows(test::GameClient& game) { return Number(game, "SELECT COUNT(*) FROM goods_ledger WHERE player_id = $1"); }
};

TEST_P(EconomyShop, APurchasePaysFromTheTableAndGrantsBothRewards) {
    auto game = NewPlayer();  // 0 gold, 10 shoes, 0 rainbow, 100 PP
    // With the starting goods this makes 5 gold shoes and 30 shoes, exactly the price of row 101
    // and of row 104.
    GrantTo(*game, 1, "", 5);
    GrantTo(*game, 2, "", 20);
    const auto one = Bought(*game, 101);
    EXPECT_EQ(one.shop_index, 101);
    EXPECT_EQ(one.pay_type, 1);
    // Payments are reported as negative values, rewards as positive ones.
    EXPECT_EQ(one.pay_value, -5);
    EXPECT_EQ(one.reward_main_type1, 2);
    EXPECT_EQ(one.reward_value1, 12) << "value and bonus";
    // Row 101 has a single reward, so the second slot is kind 0 with an empty sub-type.
    EXPECT_EQ(one.reward_main_type2, 0);
    EXPECT_EQ(one.reward_sub_type2, "");
    const auto two = Bought(*game, 104);
    EXPECT_EQ(two.pay_value, -30);
    EXPECT_EQ(two.reward_main_type1, 4);
    EXPECT_EQ(two.reward_value1, 2);
    EXPECT_EQ(two.reward_main_type2, 5);
    EXPECT_EQ(two.reward_value2, 20);
    // Shoes go 30 + 12 - 30 = 12, gold 5 - 5 = 0, rainbow 0 + 2 and PP 100 + 20.
    EXPECT_EQ(Goods(*game), (server::Goods{0, 12, 2, 120}));
}

TEST_P(EconomyShop, RefusedPurchasesChargeNothing) {
    auto game = NewPlayer();
    // Adds row 106, whose price is of kind 3, a song, so nothing could be charged for it.
    server().ctx().tables.shop.push_back(server::ShopRow{106, 1, 1, {2, 0}, {"", ""}, {1, 0}, {0, 0}, 3, 1, 0, 0, 15});
    // Two rainbow shoes are one short of row 105's price of 3. With both season songs owned as
    // well, the expected code shows that ownership is checked before the price.
    GrantTo(*game, 4, "", 2);
    GrantTo(*game, 3, "season01", 1);
    GrantTo(*game, 3, "season02", 1);
    const auto goods = Goods(*game);
    const long long rows = LedgerRows(*game);
    const struct {
        const char* what;
        int shop;
        ERRORCODE code;
    } cases[] = {
        {"no such row", 999, ERRORCODE::NotFoundShopInfo},
        {"paid in something that is no goods", 106, ERRORCODE::NotFoundShopInfo},
        {"gold shoes short", 101, ERRORCODE::BuyShopLackOfGoods},
        {"shoes short", 104, ERRORCODE::BuyShopLackOfGoods},
        {"every season song owned, before the price", 105, ERRORCODE::UNLOCKSONG_DUPLICATION},
    };
    for (const auto& c : cases) EXPECT_EQ(Buy(*game, c.shop).code(), c.code) << c.what;
    EXPECT_EQ(Goods(*game), goods);
    EXPECT_EQ(LedgerRows(*game), rows);
    Bought(*game, 103);  // 100 PP exactly
    EXPECT_EQ(Goods(*game).pp, 0);
    // Row 103 may be bought once a month. Without the new month the answer would be the limit code
    // and the empty PP would stay untested.
    server().clock().Set(1743465600);  // 2025-04-01 00:00, a new month
    EXPECT_EQ(Buy(*game, 103).code(), ERRORCODE::BuyShopLackOfGoods) << "limit free again, goods short";
}

TEST_P(EconomyShop, AFailedDeliveryRollsBackThePaymentAndTheFirstReward) {
    auto game = NewPlayer();
    // 30 shoes cover the price of row 104, so the purchase gets as far as delivery.
    GrantTo(*game, 2, "", 20);
    // PP becomes 2147483637, and 20 more would pass the int32 maximum by 10. By then the shoes are
    // paid and the rainbow shoes granted, so both have to be undone.
    GrantTo(*game, 5, "", 2147483647 - 100 - 10);  // row 104's second reward of 20 PP would overflow
    const auto goods = Goods(*game);
    EXPECT_EQ(Buy(*game, 104).code(), ERRORCODE::BuyShopDBUpdateFail);
    EXPECT_EQ(Goods(*game), goods);
    EXPECT_TRUE(Limits(*game).shop_index.empty()) << "not counted against the limit";
}

TEST_P(EconomyShop, LimitsHoldForTheirPeriodAndResetOnTime) {
    auto game = NewPlayer();
    GrantTo(*game, 1, "", 1000);
    GrantTo(*game, 2, "", 1000);
    GrantTo(*game, 5, "", 1000);
    // Uses up row 102 (two a week), row 103 (one a month) and row 104 (one per account). Row 101
    // is bought twice to show that it has no limit.
    for (int shop : {102, 102, 103, 104, 101, 101}) Bought(*game, shop);
    for (int shop : {102, 103, 104}) EXPECT_EQ(Buy(*game, shop).code(), ERRORCODE::BuyShopLimitOver) << shop;
    auto limits = Limits(*game);
    EXPECT_EQ(limits.shop_index, (std::vector<int>{102, 103, 104})) << "unlimited rows are not listed";
    EXPECT_EQ(limits.limit_count, (std::vector<int>{2, 1, 1}));
    // The weekly row resets on the next Monday and the monthly row on the first of April. The
    // account row gets a fixed date far ahead.
    EXPECT_EQ(limits.next_reset_date,
              (std::vector<std::string>{"2025-03-10 00:00:00", "2025-04-01 00:00:00", "2099-12-31 23:59:59"}));

    server().clock().Set(kWednesdayNoon + 5 * kDay - 12 * 3600);  // Monday 00:00
    // Row 102 drops out of the list once its week is over, and comes back below with a count of 1.
    EXPECT_EQ(Limits(*game).shop_index, (std::vector<int>{103, 104}));
    Bought(*game, 102);
    EXPECT_EQ(Buy(*game, 103).code(), ERRORCODE::BuyShopLimitOver) << "the month goes on";
    limits = Limits(*game);
    EXPECT_EQ(limits.limit_count, (std::vector<int>{1, 1, 1}));
    // The date moves on with the period: a purchase on Monday 10 March resets on 17 March.
    EXPECT_EQ(limits.next_reset_date[0], "2025-03-17 00:00:00");

    server().clock().Set(1743465600);  // 2025-04-01 00:00
    Bought(*game, 103);
    EXPECT_EQ(Buy(*game, 104).code(), ERRORCODE::BuyShopLimitOver) << "an account limit never resets";
}

TEST_P(EconomyShop, ASeasonRowWithOneSongOwnedPaysShoesForIt) {
    auto game = NewPlayer();
    // Exactly the price of row 105. It is charged in full although one of the two songs is already
    // owned.
    GrantTo(*game, 4, "", 3);
    GrantTo(*game, 3, "season01", 1);
    const auto bought = Bought(*game, 105);
    EXPECT_EQ(bought.reward_main_type1, 2);
    EXPECT_EQ(bought.reward_sub_type1, "");
    EXPECT_EQ(bought.reward_value1, server().ctx().settings.duplicate_song_shoes);
    EXPECT_EQ(bought.reward_main_type2, 3);
    EXPECT_EQ(bought.reward_sub_type2, "season02");
    EXPECT_EQ(Goods(*game).rainbowShoes, 0);
    // The purchase delivered season02, so both songs are now owned and the row is refused for
    // that, not for the empty balance.
    EXPECT_EQ(Buy(*game, 105).code(), ERRORCODE::UNLOCKSONG_DUPLICATION);
}

TEST_P(EconomyShop, DestinationIsEnforcedOnlyWhenSet) {
    auto game = NewPlayer();  // a guest signed up from an English device
    // Gives 200 PP against a price of 100, so a shortage cannot be the reason for the refusal.
    GrantTo(*game, 5, "", 100);
    // Settings are read at each purchase, so the switch takes effect without a restart.
    server().ctx().settings.enforce_shop_destination = true;
    EXPECT_EQ(Buy(*game, 103).code(), ERRORCODE::NotFoundShopInfo) << "row 103 is offered in Korea only";
    server().ctx().settings.enforce_shop_destination = false;
    EXPECT_EQ(Buy(*game, 103).code(), ERRORCODE::None);
}

TEST_P(EconomyShop, UnlocksRefuseWhatCannotBeSoldAndChargeOnce) {
    auto game = NewPlayer();
    server().ctx().tables.songs.push_back(server::SongRow{"odd01", 6, 10, 1, {{3}, {}}});
    // The index holds the song's position in the vector, so it is set after the push, when that is
    // size() - 1.
    server().ctx().tables.songIndex["odd01"] = server().ctx().tables.songs.size() - 1;
    GrantTo(*game, 3, "rain01", 1);
    const auto goods = Goods(*game);
    // The codes separate unknown songs, owned or free ones, drop-only ones and missing goods. The
    // last case is short because shoe01 costs 20 and the player has 10 shoes.
    const struct {
        const char* song;
        ERRORCODE code;
    } cases[] = {
        {"nosuch", ERRORCODE::DifferentSongIndex},  {"rain01", ERRORCODE::UNLOCKSONG_DUPLICATION},
        {"drop01", ERRORCODE::IsDropMusic},         {"daily01", ERRORCODE::IsDropMusic},
        {"free01", ERRORCODE::UNLOCKSONG_DUPLICATION}, {"odd01", ERRORCODE::UNLOCKSONG_DUPLICATION},
        {"gold01", ERRORCODE::UnlockSongLackOfGoods}, {"shoe01", ERRORCODE::UnlockSongLackOfGoods},
    };
    for (const auto& c : cases) EXPECT_EQ(Unlock(*game, c.song).code(), c.code) << c.song;
    EXPECT_EQ(Goods(*game), goods);
    // An empty index is handled like an unknown song.
    EXPECT_EQ(Unlock(*game, "").code(), ERRORCODE::DifferentSongIndex);
    // Sent without the Unlock helper so that the body can carry a number other than the signed-in
    // player's own.
    EXPECT_EQ(game->Send("set_player_songlist.php", Data::PROTOCOLDATA::SET_PLAYER_SONGLIST,
                         Data::SendBestScore{game->number + 1, "shoe01"}).code(),
              ERRORCODE::Unauthorized) << "another player's number";

    GrantTo(*game, 2, "", 10);  // 20 shoes: the price exactly
    const auto first = Unlock(*game, "shoe01");
    ASSERT_EQ(first.code(), ERRORCODE::None);
    const auto answer = first.As<Data::UnLockSongIndex>();
    EXPECT_EQ(answer.SongIndex, "shoe01");
    EXPECT_EQ(answer.MainType, 2);
    EXPECT_EQ(answer.Value, -20);
    EXPECT_EQ(Goods(*game).shoes, 0);
    EXPECT_EQ(Number(*game, "SELECT amount FROM quest_progress WHERE player_id = $1 AND kind = 2 AND family = 14"), 20)
        << "shoes paid count";

    // While shoe01 is the last unlock, the same body gets the stored answer and nothing is
    // charged. With 0 shoes left, a second charge could not succeed anyway.
    const auto resend = Unlock(*game, "shoe01");
    EXPECT_EQ(resend.packet.strJson, first.packet.strJson);
    EXPECT_EQ(resend.packet.eDType, Data::PROTOCOLDATA::SET_PLAYER_SONGLIST);
    EXPECT_EQ(Goods(*game).shoes, 0);
    GrantTo(*game, 1, "", 30);
    // Another successful unlock replaces the stored answer, so the repeated shoe01 request below
    // meets the ownership check.
    ASSERT_EQ(Unlock(*game, "gold01").code(), ERRORCODE::None);
    EXPECT_EQ(Unlock(*game, "shoe01").code(), ERRORCODE::UNLOCKSONG_DUPLICATION) << "no longer the last unlock";
    EXPECT_EQ(Songs(*game), (std::vector<std::string>{"gold01", "rain01", "shoe01"}));
}

RHYTHM_ON_EVERY_BACKEND(EconomyShop);

}  // namespace
