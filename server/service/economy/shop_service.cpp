// Shop purchases and limits.
#include "server/service/economy/shop_service.h"

#include <map>

#include "server/service/dates.h"
#include "server/service/economy/grant.h"
#include "server/service/economy/periods.h"
#include "server/service/economy/player_state.h"

namespace server {
namespace {

using Data::ERRORCODE;

// Sells shop rows and reports how much of each limited row the player has used. BuyShop does the
// checks, and Deliver then takes the payment, grants the rewards and raises the purchase count.
// Counts are stored per player, row and period start, so a new week or month begins at zero
// without any cleanup. LimitBuyShop reads the same counts, and both paths must take the period
// from PeriodStart for their keys to agree.
enum { kUnlimited = 0, kWeekLimit = 1, kMonthLimit = 2, kAccountLimit = 3 };
enum { kMusic = 3 };
// The game marks season-song rows by this category.
constexpr int kSeasonSongCategory = 7;

// Account limits get the constant 0, which keeps their purchases under one key for good.
long long PeriodStart(int limitType, long long now) {
    switch (limitType) {
        case kWeekLimit: return WeekStart(now);
        case kMonthLimit: return MonthStart(now);
        default: return 0;
    }
}

std::string NextReset(int limitType, long long now) {
    switch (limitType) {
        case kWeekLimit: return FormatDateTime(NextWeekStart(now));
        case kMonthLimit: return FormatDateTime(NextMonthStart(now));
        default: return kNeverResets;
    }
}

Outcome<int> PurchasesInPeriod(GameTx& tx, const ShopRow& row) {
    auto r = tx.sql.Run("SELECT count FROM shop_purchase WHERE player_id = $1 AND shop_id = $2 AND period_start = $3",
                        {tx.playerId, 0LL + row.id, PeriodStart(row.limitType, tx.now)});
    if (!r.ok()) return SqlRefusal(r);
    return r.value().empty() ? 0 : static_cast<int>(r.value().Int(0, 0));
}

Outcome<bool> Owns(GameTx& tx, const std::string& song) {
    auto r = tx.sql.Run("SELECT 1 FROM unlocked_song WHERE player_id = $1 AND song = $2", {tx.playerId, song});
    if (!r.ok()) return SqlRefusal(r);
    return !r.value().empty();
}

// The purchase's effects: payment, rewards, the count of the period.
Outcome<Data::ReceiveBuyShop> Deliver(GameTx& tx, const ShopRow& row) {
    // Assumes the checks in BuyShop have passed; neither the balance nor the limit is tested here.
    Data::ReceiveBuyShop answer;
    answer.shop_index = row.id;
    answer.pay_type = row.payType;
    answer.pay_value = -row.payValue;
    // The price is taken as a negative grant: a payValue of 300 changes the goods by -300, the
    // same signed number the answer reports.
    if (auto paid = Grant(tx, row.payType, "", -row.payValue); !paid.ok()) return paid.refusal();
    Granted given[2];
    for (int i = 0; i < 2; ++i) {
        // A main type of 0 or less marks an unused reward slot; its entry in `given` keeps its
        // default values, which go into the answer.
        if (row.rewardMainType[i] <= 0) continue;
        // The bonus is added to the base before granting, so a value of 100 with a bonus of 20 is
        // one grant of 120.
        const auto granted = Grant(tx, row.rewardMainType[i], row.rewardSubType[i], row.rewardValue[i] + row.rewardValueBonus[i]);
        if (!granted.ok()) return granted.refusal();
        given[i] = granted.value();
    }
    // The answer is filled from what Grant returned, not from the table row.
    answer.reward_main_type1 = given[0].kind;
    answer.reward_sub_type1 = given[0].sub;
    answer.reward_value1 = given[0].value;
    answer.reward_main_type2 = given[1].kind;
    answer.reward_sub_type2 = given[1].sub;
    answer.reward_value2 = given[1].value;
    // Unlimited rows leave no count, which is why LimitBuyShop can skip them too.
    if (row.limitType != kUnlimited) {
        auto r = tx.sql.Run(
            "INSERT INTO shop_purchase (player_id, shop_id, period_start, count) VALUES ($1, $2, $3, 1) "
            "ON CONFLICT (player_id, shop_id, period_start) DO UPDATE SET count = shop_purchase.count + 1",
            {tx.playerId, 0LL + row.id, PeriodStart(row.limitType, tx.now)});
        if (!r.ok()) return SqlRefusal(r);
    }
    return answer;
}

}  // namespace

Outcome<Data::ReceiveLimitBuyShop> LimitBuyShop(GameTx& tx) {
    auto r = tx.sql.Run("SELECT shop_id, period_start, count FROM shop_purchase WHERE player_id = $1", {tx.playerId});
    if (!r.ok()) return SqlRefusal(r);
    std::map<std::pair<int, long long>, int> bought;
    for (std::size_t i = 0; i < r.value().size(); ++i)
        bought[{static_cast<int>(r.value().Int(i, 0)), r.value().Int(i, 1)}] = static_cast<int>(r.value().Int(i, 2));
    Data::ReceiveLimitBuyShop out;
    for (const ShopRow& row : tx.ctx.tables.shop) {
        if (row.limitType == kUnlimited) continue;
        const auto it = bought.find({row.id, PeriodStart(row.limitType, tx.now)});
        if (it == bought.end() || it->second <= 0) continue;
        out.shop_index.push_back(row.id);
        out.limit_count.push_back(it->second);
        out.next_reset_date.push_back(NextReset(row.limitType, tx.now));
    }
    return out;
}

Outcome<Data::ReceiveBuyShop> BuyShop(GameTx& tx, const Data::SendBuyShop& body) {
    const ShopRow* row = tx.ctx.tables.FindShop(body.ShopIdx);
    if (!row || !IsGoodsKind(row->payType)) return Refuse(ERRORCODE::NotFoundShopInfo);
    const auto player = ReadEconomyPlayer(tx);
    if (!player.ok()) return player.refusal();
    // Destination is a bit set of the countries the row is offered in.
    if (tx.ctx.settings.enforce_shop_destination) {
        const int country = player.value().country;
        // The range check comes first because it keeps the shift within a 32-bit integer. With
        // destination 5 (binary 101), countries 0 and 2 are accepted and country 1 is refused.
        if (country < 0 || country > 30 || ((row->destination >> country) & 1) == 0) return Refuse(ERRORCODE::NotFoundShopInfo);
    }
    if (row->category == kSeasonSongCategory) {
        int songs = 0, owned = 0;
        for (int i = 0; i < 2; ++i) {
            if (row->rewardMainType[i] != kMusic) continue;
            ++songs;
            const auto has = Owns(tx, row->rewardSubType[i]);
            if (!has.ok()) return has.refusal();
            owned += has.value() ? 1 : 0;
        }
        // Refused when no song in the row would be new; a row with two songs of which one is owned
        // is still sold. The test for songs above 0 keeps a row without song rewards from matching
        // as 0 == 0.
        if (songs > 0 && owned == songs) return Refuse(ERRORCODE::UNLOCKSONG_DUPLICATION);
    }
    if (Balance(player.value().goods, row->payType) < row->payValue) return Refuse(ERRORCODE::BuyShopLackOfGoods);
    if (row->limitType != kUnlimited) {
        const auto bought = PurchasesInPeriod(tx, *row);
        if (!bought.ok()) return bought.refusal();
        // The count excludes the purchase being made: with a limit of 3, counts 0 to 2 pass and 3
        // is refused.
        if (bought.value() >= row->limitCount) return Refuse(ERRORCODE::BuyShopLimitOver);
    }
    auto delivered = Deliver(tx, *row);
    if (!delivered.ok()) {
        // The shop's own code for a failed delivery; a busy store stays a "try again".
        Refusal refusal = delivered.refusal();
        if (!refusal.transient) refusal.code = ERRORCODE::BuyShopDBUpdateFail;
        return refusal;
    }
    return delivered;
}

}  // namespace server
