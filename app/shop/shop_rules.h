// ShopRules: the shop screen's decisions, apart from the scene: which rows a tab lists, how many
// purchases of a limited row count now, whether a row is sold out, the price's icon and text, and the
// reading of the limit list the server sends.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/multi_map.h"
#include "content/shop.h"
#include "online/game/player_records.h"
#include "online/protocol/answer_records.h"

namespace app {

class ShopRules {
public:
    // The shop's tabs; the table's group of tab t is t + 1.
    enum class TAB : int {
        GoldShoes = 0, Shoes = 1, RainbowShoes = 2, NoteSkin = 3, NoteSound = 4, ZEBGoods = 5, SeasonSong = 6,
        OrderStatus = 7, Max = 8,
    };
    // Season-song rows carry this category number (the table's enum names 6 SeasonSong; the rows use 7).
    static constexpr int kSeasonSongCategory = 7;

    // The four goods a row can be paid with.
    static bool IsGoods(DB::REWARD_TYPE type);
    // The rows of a tab offered in `country` (a bit of Destination) and paid with goods, table order;
    // empty when the table has no group for the tab.
    static std::vector<DB::Shop> TabEntries(const Utility::MultiMap<std::int32_t, DB::Shop>& table, TAB tab,
                                            int country);

    // Purchases that count now: the server's count, or 0 without one or once its reset date is past.
    static int CountedPurchases(const online::ShopLimitBuy* info, online::TimePoint now);

    // What an item shows of its limit.
    struct LimitView {
        bool limited = false;  // the limit label and its group show
        int counted = 0;
        bool soldOut = false;  // the mark shows and the buy button is disabled
    };
    static LimitView Limit(const DB::Shop& entry, int counted);

    static bool IsSeasonSong(const DB::Shop& entry) { return static_cast<int>(entry.Category) == kSeasonSongCategory; }
    // A season-song row is sold out once every song it sells is owned (a goods reward never holds it back).
    static bool SeasonSoldOut(const DB::Shop& entry, const std::set<std::string>& unlocked);

    // The price's icon sprite ("" for a kind that is not goods) and its text ("###,##0.##").
    static std::string PayIcon(DB::REWARD_TYPE type);
    static std::string PriceText(int value);

    // The grid's scroll offset that brings line `line` (lines `spacing` apart from the content's top) into a
    // view of `view` over `content`, moving as little as it can from `offset`.
    static float OffsetToShow(int line, float spacing, float view, float content, float offset);

    // The limit list of the server's answer, walked to its shortest array. A reset date that cannot be
    // read keeps the row's previous date, or, for a row not known before, never passes in this run (the
    // count the server sent stays shown); each such date is logged.
    static std::map<int, online::ShopLimitBuy> ReadLimits(const Data::ReceiveLimitBuyShop& answer,
                                                         const std::map<int, online::ShopLimitBuy>& previous);
};

}  // namespace app
