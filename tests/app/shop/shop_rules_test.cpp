// The shop's rules: which rows a tab lists, the counted purchases and the limit display, season songs
// sold out, the goods check before a purchase, and the reading of the limit list.
#include "app/shop/shop_rules.h"

#include <gtest/gtest.h>

#include "online/game/game_mgr.h"
#include "online/game/server_date.h"

namespace {

using app::ShopRules;
using REWARD_TYPE = DB::REWARD_TYPE;
using LIMIT = DB::Shop::LIMITTYPE;

// Exercises the shop's rules directly on hand-made rows, without a screen or a server. Row builds
// the common starting row at a fixed price of 10, and a test then sets the limit, category or
// reward fields its rule needs. Bit n of destination stands for country n, so 0b0010 offers a row
// in country 1 alone. Purchase counts take two steps: CountedPurchases drops the count of a
// finished period, and Limit compares what is left with the row's own limit.
DB::Shop Row(int id, REWARD_TYPE pay, int destination) {
    DB::Shop row;
    row.ID = id;
    row.PayType = pay;
    row.PayValue = 10;
    row.Destination = destination;
    return row;
}

TEST(ShopRules, ATabListsItsGroupsRowsOfferedInTheCountryForGoodsInTableOrder) {
    // The key is the group a tab reads: 1 for GoldShoes, 2 for Shoes, 7 for SeasonSong. For
    // country 1 the bit is 0b0010: 11 and 15 have it, 12 does not, and 13 and 14 drop out by their
    // pay type, which leaves {11, 15}.
    Utility::MultiMap<std::int32_t, DB::Shop> table;
    table.Add(1, Row(11, REWARD_TYPE::PP, 0b1111));
    table.Add(1, Row(12, REWARD_TYPE::GoldShoes, 0b0001));  // Korea only
    table.Add(1, Row(13, REWARD_TYPE::Music, 0b1111));      // not goods
    table.Add(1, Row(14, REWARD_TYPE::Exp, 0b1111));        // not goods
    table.Add(1, Row(15, REWARD_TYPE::RainbowShoes, 0b0010));
    table.Add(2, Row(21, REWARD_TYPE::Shoes, 0b1111));
    table.Add(7, Row(71, REWARD_TYPE::None, 0b1111));
    struct Case {
        ShopRules::TAB tab;
        int country;
        std::vector<int> ids;
    } cases[] = {
        {ShopRules::TAB::GoldShoes, 0, {11, 12}},
        {ShopRules::TAB::GoldShoes, 1, {11, 15}},
        {ShopRules::TAB::GoldShoes, 3, {11}},
        {ShopRules::TAB::GoldShoes, 40, {}},  // a country past the mask's bits
        {ShopRules::TAB::GoldShoes, -1, {}},
        {ShopRules::TAB::Shoes, 1, {21}},
        {ShopRules::TAB::SeasonSong, 1, {}},  // a group whose only row has no price in goods
        {ShopRules::TAB::NoteSkin, 1, {}},    // no group
    };
    // Shifting an int by 40 or -1 is undefined in C++, so those countries must give an empty list
    // and not a wrapped bit.
    for (const Case& c : cases) {
        std::vector<int> ids;
        for (const DB::Shop& row : ShopRules::TabEntries(table, c.tab, c.country)) ids.push_back(row.ID);
        EXPECT_EQ(ids, c.ids) << "tab " << static_cast<int>(c.tab) << " country " << c.country;
    }
}

TEST(ShopRules, PurchasesCountUntilTheResetDateAndALimitedRowAtItsLimitIsSoldOut) {
    const auto now = *online::ParseServerDate("2026-03-10 12:00:00");
    // Both records hold a count of 2, so the reset date alone explains why one yields 2 and the
    // other 0. A null record counts as 0.
    const online::ShopLimitBuy future{5, 2, *online::ParseServerDate("2026-03-16 00:00:00")};
    const online::ShopLimitBuy past{5, 2, *online::ParseServerDate("2026-03-09 00:00:00")};
    EXPECT_EQ(ShopRules::CountedPurchases(nullptr, now), 0);
    EXPECT_EQ(ShopRules::CountedPurchases(&future, now), 2);
    EXPECT_EQ(ShopRules::CountedPurchases(&past, now), 0) << "the period is over";

    struct Case {
        LIMIT type;
        int limit, counted;
        bool limited, soldOut;
    } cases[] = {
        {LIMIT::Unlimited, 0, 5, false, false},
        {LIMIT::Week, 3, 0, true, false},
        {LIMIT::Week, 3, 2, true, false},
        {LIMIT::Month, 3, 3, true, true},
        {LIMIT::Account, 1, 4, true, true},  // more than the limit (an older table's count)
    };
    for (const Case& c : cases) {
        DB::Shop row = Row(1, REWARD_TYPE::PP, 15);
        row.LimitType = c.type;
        row.LimitCount = c.limit;
        // A limited row is sold out once counted reaches the limit: 2 of 3 is still open, 3 of 3
        // and 4 of 1 are not. An unlimited row stays open even with 5 counted.
        const auto view = ShopRules::Limit(row, c.counted);
        EXPECT_EQ(view.limited, c.limited) << c.limit << " " << c.counted;
        EXPECT_EQ(view.soldOut, c.soldOut) << c.limit << " " << c.counted;
        if (view.limited) {
            EXPECT_EQ(view.counted, c.counted);
        }
    }
}

TEST(ShopRules, ASeasonSongRowIsSoldOutOnceEverySongItSellsIsOwned) {
    struct Case {
        REWARD_TYPE second;
        const char* secondSong;
        std::set<std::string> owned;
        bool soldOut;
    } cases[] = {
        {REWARD_TYPE::GoldShoes, "", {}, false},
        {REWARD_TYPE::GoldShoes, "", {"s005"}, true},  // a goods second reward never holds it back
        {REWARD_TYPE::Music, "s006", {"s005"}, false},
        {REWARD_TYPE::Music, "s006", {"s006"}, false},
        {REWARD_TYPE::Music, "s006", {"s005", "s006"}, true},
    };
    // The first reward is s005 in each case. With s006 as the second song, owning either one alone
    // leaves the row on sale.
    for (const Case& c : cases) {
        DB::Shop row = Row(701, REWARD_TYPE::PP, 15);
        row.Category = static_cast<DB::Shop::CATEGORY>(ShopRules::kSeasonSongCategory);
        row.RewardMainType1 = REWARD_TYPE::Music;
        row.RewardSubType1 = "s005";
        row.RewardMainType2 = c.second;
        row.RewardSubType2 = c.secondSong;
        EXPECT_TRUE(ShopRules::IsSeasonSong(row));
        EXPECT_EQ(ShopRules::SeasonSoldOut(row, c.owned), c.soldOut) << c.secondSong << " " << c.owned.size();
    }
}

TEST(ShopRules, TheGoodsCheckAndThePrice) {
    online::GameMgr game;
    game.MyInfo.Goods = {5, 20, 0, 100};  // gold shoes, shoes, rainbow shoes, PP
    struct Case {
        REWARD_TYPE kind;
        int price;
        bool enough;
    } cases[] = {
        {REWARD_TYPE::GoldShoes, 5, true}, {REWARD_TYPE::GoldShoes, 6, false}, {REWARD_TYPE::Shoes, 20, true},
        {REWARD_TYPE::Shoes, 21, false},   {REWARD_TYPE::RainbowShoes, 0, true}, {REWARD_TYPE::RainbowShoes, 1, false},
        {REWARD_TYPE::PP, 100, true},      {REWARD_TYPE::PP, 250, false},       {REWARD_TYPE::Music, 0, false},
    };
    // A balance equal to the price is enough: 5 gold shoes pay 5 but not 6, and a price of 0
    // passes on an empty balance. Music is no currency, so it is refused even at 0.
    for (const Case& c : cases)
        EXPECT_EQ(game.IsEnablePay(c.kind, c.price), c.enough) << static_cast<int>(c.kind) << " " << c.price;
    EXPECT_EQ(ShopRules::PayIcon(REWARD_TYPE::RainbowShoes), "money_icon_RBshoes");
    EXPECT_EQ(ShopRules::PayIcon(REWARD_TYPE::Music), "");
    EXPECT_EQ(ShopRules::PriceText(1250), "1,250");
    EXPECT_EQ(ShopRules::PriceText(0), "0");
}

TEST(ShopRules, TheGridScrollsJustEnoughToShowTheFocusedLine) {
    struct Case {
        int line;
        float offset, want;
    } cases[] = {
        {0, 0, 0},      // in view
        {1, 0, 90},     // the second line's bottom (750) at the view's bottom (660)
        {2, 0, 465},    // past the content's end: clamped (1125 - 660)
        {0, 90, 0},     // back up to the first line's top
        {1, 80, 90},
        {1, 375, 375},  // its top at the view's top already
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ShopRules::OffsetToShow(c.line, 375, 660, 1125, c.offset), c.want) << c.line << " " << c.offset;
    EXPECT_FLOAT_EQ(ShopRules::OffsetToShow(3, 375, 660, 300, 0), 0) << "content shorter than the view";
}

TEST(ShopRules, AnUnreadableResetDateKeepsTheRowsPreviousDateAndAShortArrayEndsTheList) {
    const auto before = *online::ParseServerDate("2026-04-01 00:00:00");
    const std::map<int, online::ShopLimitBuy> previous{{103, {103, 1, before}}};
    Data::ReceiveLimitBuyShop answer;
    answer.shop_index = {103, 104, 105, 106};
    answer.limit_count = {2, 1, 3};  // one short: 106 is not read
    answer.next_reset_date = {"not a date", "2026-03-16 00:00:00", "2026-13-40 99:00:00", "2026-03-16 00:00:00"};
    // The arrays are read side by side up to the shortest, here the three counts, so 103 to 105
    // are stored. 103 takes the new count but keeps its old date; 105 has an impossible date and
    // no earlier record to fall back on.
    const auto list = ShopRules::ReadLimits(answer, previous);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(103).Count, 2) << "the count is the answer's";
    EXPECT_EQ(list.at(103).NextResetDate, before);
    EXPECT_EQ(online::FormatServerDate(list.at(104).NextResetDate), "2026-03-16 00:00:00");
    // A row not known before: its count holds for the run.
    EXPECT_EQ(ShopRules::CountedPurchases(&list.at(105), *online::ParseServerDate("2099-01-01 00:00:00")), 3);
    EXPECT_FALSE(list.contains(106));
}

}  // namespace
