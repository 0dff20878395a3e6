// Ad state per player and ad: when it is free again, and how many grants fell on which UTC day.
#include "server/service/economy/ads_service.h"

#include "server/service/dates.h"
#include "server/service/economy/grant.h"
#include "server/service/economy/periods.h"
#include "server/service/economy/player_state.h"
#include "server/service/economy/replay.h"

namespace server {
namespace {

using Data::ERRORCODE;

// A resend comes within minutes of the grant it repeats; later requests are new ones.
constexpr long long kResendWindowSeconds = 600;
// Matched against the type of a quest family's first row; WatchAd adds 1 to those families for
// each ad it pays.
enum { kADSCount = 25 };

// The defaults stand for a player without a row: free at once, nothing counted. The count means
// something only together with countDay, the start of the UTC day it was counted on.
struct AdState {
    long long nextFreeAt = 0;
    long long countDay = 0;
    int count = 0;
};

Outcome<AdState> ReadAd(GameTx& tx, int ad) {
    auto r = tx.sql.Run("SELECT next_free_at, count_day, count FROM ads_state WHERE player_id = $1 AND ad = $2",
                        {tx.playerId, 0LL + ad});
    if (!r.ok()) return SqlRefusal(r);
    if (r.value().empty()) return AdState{};
    return AdState{r.value().Int(0, 0), r.value().Int(0, 1), static_cast<int>(r.value().Int(0, 2))};
}

std::string NextFree(const AdState& state) { return state.nextFreeAt > 0 ? FormatDateTime(state.nextFreeAt) : kNeverWatched; }

}  // namespace

// Read only. The daily cap is not looked at here, because WatchAd has already folded it into the
// stored next-free time.
Outcome<Data::FreeAdsInfo> CheckAds(GameTx& tx) {
    const auto ad1 = ReadAd(tx, 1);
    if (!ad1.ok()) return ad1.refusal();
    const auto ad2 = ReadAd(tx, 2);
    if (!ad2.ok()) return ad2.refusal();
    return Data::FreeAdsInfo{NextFree(ad1.value()), NextFree(ad2.value())};
}

// The cooldown is tested first, then the cap; after that come the grant, the quest count, the new
// state and the stored answer, all on the same transaction. Any ad number other than 1 takes the
// settings of ad 2.
Outcome<Data::RecvPacket> WatchAd(GameTx& tx, int ad, const std::string& bodyHash) {
    const Settings& s = tx.ctx.settings;
    const ERRORCODE cooling = ad == 1 ? ERRORCODE::LimitFreeAdsDate1 : ERRORCODE::LimitFreeAdsDate2;
    const auto state = ReadAd(tx, ad);
    if (!state.ok()) return state.refusal();
    // The stored answer is looked up only while the ad cools down. From nextFreeAt on, the same
    // body is a new request and pays again.
    if (tx.now < state.value().nextFreeAt) {
        const auto stored = FindReplay(tx, bodyHash);
        if (!stored.ok()) return stored.refusal();
        // A resend 599 seconds after the grant gets the old answer; at 600 seconds it is refused
        // like any other early request.
        if (stored.value() && tx.now - stored.value()->at < kResendWindowSeconds) return stored.value()->answer;
        return Refuse(cooling, FormatDateTime(state.value().nextFreeAt));
    }
    const long long today = DayStart(tx.now);
    // A count from an earlier day reads as 0, so the counter needs no reset at midnight.
    const int countToday = state.value().countDay == today ? state.value().count : 0;
    // A cap of 0 means no cap. The grant that reaches the cap already moves nextFreeAt to
    // midnight, so this test matters when, say, the cap drops from 5 to 3 after 4 grants.
    if (s.ad_daily_cap > 0 && countToday >= s.ad_daily_cap) return Refuse(cooling, FormatDateTime(NextDayStart(tx.now)));

    const int kind = ad == 1 ? s.ad1_reward_kind : s.ad2_reward_kind;
    const int count = ad == 1 ? s.ad1_reward_count : s.ad2_reward_count;
    // The answer has no sub-type field: goods only.
    if (!IsGoodsKind(kind)) return Refuse(ERRORCODE::DB_UPDATEFail);
    const auto granted = Grant(tx, kind, "", count);
    if (!granted.ok()) return granted.refusal();
    if (auto q = CountQuest(tx, kADSCount, 1); !q.ok()) return q.refusal();

    // With a cap of 3, two grants today and an hour's cooldown, a grant at 10:00 gives 00:00
    // instead of 11:00. At 23:30 the cooldown ends at 00:30, past midnight, and stays.
    long long nextFree = tx.now + (ad == 1 ? s.ad1_cooldown_seconds : s.ad2_cooldown_seconds);
    // The grant that reaches the cap says so at once: the ad is free again at the next UTC midnight.
    if (s.ad_daily_cap > 0 && countToday + 1 >= s.ad_daily_cap && nextFree < NextDayStart(tx.now))
        nextFree = NextDayStart(tx.now);
    auto r = tx.sql.Run(
        "INSERT INTO ads_state (player_id, ad, next_free_at, count_day, count) VALUES ($1, $2, $3, $4, $5) "
        "ON CONFLICT (player_id, ad) DO UPDATE SET next_free_at = excluded.next_free_at, "
        "count_day = excluded.count_day, count = excluded.count",
        {tx.playerId, 0LL + ad, nextFree, today, 0LL + countToday + 1});
    if (!r.ok()) return SqlRefusal(r);

    const Data::RecvPacket answer = Data::MakeAnswerPacket(
        tx.kind, Data::ReceiveFreeAds{granted.value().kind, granted.value().value, FormatDateTime(nextFree)});
    // Kept under the body's hash, so that the cooldown branch above can find it for a resend.
    if (auto kept = KeepReplay(tx, bodyHash, answer); !kept.ok()) return kept.refusal();
    return answer;
}

}  // namespace server
