// The shop's rules.
#include "app/shop/shop_rules.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/text/number_format.h"
#include "online/game/parallel_arrays.h"
#include "online/game/server_date.h"

namespace app {

using REWARD_TYPE = DB::REWARD_TYPE;

bool ShopRules::IsGoods(REWARD_TYPE type) {
    return type == REWARD_TYPE::GoldShoes || type == REWARD_TYPE::Shoes || type == REWARD_TYPE::RainbowShoes ||
           type == REWARD_TYPE::PP;
}

std::vector<DB::Shop> ShopRules::TabEntries(const Utility::MultiMap<std::int32_t, DB::Shop>& table, TAB tab,
                                            int country) {
    std::vector<DB::Shop> rows;
    // Groups are numbered one above the tabs, so SeasonSong (6) reads group 7.
    if (!table.TryGetValue(static_cast<int>(tab) + 1, rows)) return {};
    std::vector<DB::Shop> out;
    // A country outside the mask's bits is offered nothing rather than shifting past the int.
    const bool known = country >= 0 && country < 31;
    // Destination is tested one bit per country: country 3 tests 1 << 3 = 8, so a row with
    // Destination 10 (8 + 2) is offered in countries 1 and 3. Rows are appended as they are met,
    // which keeps the table's order.
    for (const DB::Shop& row : rows)
        if (known && (row.Destination & (1 << country)) != 0 && IsGoods(row.PayType)) out.push_back(row);
    return out;
}

int ShopRules::CountedPurchases(const online::ShopLimitBuy* info, online::TimePoint now) {
    // Only a date strictly before now drops the count; at the exact reset moment it still applies.
    // The stored record is not changed, so the result depends on the time passed in.
    if (!info || info->NextResetDate < now) return 0;
    return info->Count;
}

ShopRules::LimitView ShopRules::Limit(const DB::Shop& entry, int counted) {
    LimitView view;
    // The default view is neither limited nor sold out, and its counted stays 0 whatever the
    // caller passed.
    if (entry.LimitType == DB::Shop::LIMITTYPE::Unlimited) return view;
    view.limited = true;
    view.counted = counted;
    // Counts above the limit are sold out too: with LimitCount 3, both 3 and 4 purchases give
    // true.
    view.soldOut = counted >= entry.LimitCount;
    return view;
}

bool ShopRules::SeasonSoldOut(const DB::Shop& entry, const std::set<std::string>& unlocked) {
    // Any reward that is not a song counts as owned, so a row of one song plus gold shoes depends
    // on the song alone.
    auto owned = [&](REWARD_TYPE type, const std::string& song) {
        return type != REWARD_TYPE::Music || unlocked.contains(song);
    };
    return owned(entry.RewardMainType1, entry.RewardSubType1) && owned(entry.RewardMainType2, entry.RewardSubType2);
}

std::string ShopRules::PayIcon(REWARD_TYPE type) {
    switch (type) {
    case REWARD_TYPE::GoldShoes: return "money_icon_goldshoes";
    case REWARD_TYPE::Shoes: return "money_icon_shoes";
    case REWARD_TYPE::RainbowShoes: return "money_icon_RBshoes";
    case REWARD_TYPE::PP: return "money_icon_pp";
    default: return "";
    }
}

std::string ShopRules::PriceText(int value) { return engine::FormatNumber(value, "###,##0.##"); }

float ShopRules::OffsetToShow(int line, float spacing, float view, float content, float offset) {
    const float top = spacing * static_cast<float>(line < 0 ? 0 : line);
    const float bottom = top + spacing;
    if (bottom - offset > view) offset = bottom - view;
    // Tested after the bottom edge, so the top wins when the view is shorter than a line.
    if (top < offset) offset = top;
    // The range is 0 when the content fits the view; a negative upper bound would break
    // std::clamp's precondition.
    const float range = content > view ? content - view : 0;
    return std::clamp(offset, 0.f, range);
}

std::map<int, online::ShopLimitBuy> ShopRules::ReadLimits(const Data::ReceiveLimitBuyShop& answer,
                                                         const std::map<int, online::ShopLimitBuy>& previous) {
    const std::size_t count = online::ParallelLength(
        "ReceiveLimitBuyShop", {answer.shop_index.size(), answer.limit_count.size(), answer.next_reset_date.size()});
    std::map<int, online::ShopLimitBuy> list;
    for (std::size_t i = 0; i < count; ++i) {
        const int id = answer.shop_index[i];
        online::ShopLimitBuy entry{id, answer.limit_count[i], {}};
        if (const auto date = online::ParseServerDate(answer.next_reset_date[i])) {
            entry.NextResetDate = *date;
        } else {
            const auto before = previous.find(id);
            // TimePoint::max() is never earlier than now, so CountedPurchases goes on returning
            // the count for such a row.
            entry.NextResetDate = before != previous.end() ? before->second.NextResetDate : online::TimePoint::max();
            engine::LogError("ShopRules: get_limit_buy_shop.php: next_reset_date[" + std::to_string(i) + "] \"" +
                             answer.next_reset_date[i] + "\" of shop row " + std::to_string(id) +
                             " is not a date; the row keeps its previous reset date");
        }
        // If the answer repeats an id, its last entry wins. Rows the answer leaves out are not
        // carried over from the previous list, which serves only for dates.
        list[id] = entry;
    }
    return list;
}

}  // namespace app
