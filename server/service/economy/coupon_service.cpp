// Coupon redemption. The global limit is taken by a conditional update, so concurrent redemptions by
// different players can never pass it.
#include "server/service/economy/coupon_service.h"

#include <cctype>

#include "online/protocol/answer_records.h"
#include "server/service/economy/grant.h"
#include "server/service/economy/replay.h"

namespace server {
namespace {

using Data::ERRORCODE;

// Turns a typed code into a reward, at most once per player and within the coupon's global limit.
// The code is trimmed, upper-cased and checked for shape before the store is asked. A stored
// answer is looked for before the redemption row is written, since a resend would otherwise meet
// its own row and be told the coupon is used. The redemption row and the global count are both
// taken before Grant pays, and a refusal at any later step relies on the rollback to undo them.
std::string Normalised(const std::string& key) {
    std::size_t from = 0, to = key.size();
    while (from < to && std::isspace(static_cast<unsigned char>(key[from]))) ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(key[to - 1]))) --to;
    std::string out = key.substr(from, to - from);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Expects the output of Normalised: lower-case letters would fail here, as do inner spaces and
// hyphens.
bool WellFormed(const std::string& code) {
    if (code.size() != 16) return false;
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

Outcome<Data::RecvPacket> CheckCoupon(GameTx& tx, const Data::CheckCouponRequest& body, const std::string& bodyHash,
                                      const std::string& ip) {
    const std::string player = std::to_string(tx.playerId);
    RateLimiter& byPlayer = tx.ctx.couponFailuresByPlayer;
    RateLimiter& byIp = tx.ctx.couponFailuresByIp;
    // Answers with the same code as an unknown coupon, so the player cannot tell the two apart. A
    // blocked request is not recorded again, and even a resend of a successful one stops here.
    if (byPlayer.Blocked(player) || byIp.Blocked(ip)) return Refuse(ERRORCODE::NotRegisteredCoupon);
    // Counted here, outside the transaction that the refusal rolls back.
    auto failed = [&] {
        byPlayer.Record(player);
        byIp.Record(ip);
        return Refuse(ERRORCODE::NotRegisteredCoupon);
    };
    const std::string code = Normalised(body.Key);
    if (!WellFormed(code)) return failed();

    const auto stored = FindReplay(tx, bodyHash);
    if (!stored.ok()) return stored.refusal();
    if (stored.value()) return stored.value()->answer;

    auto found = tx.sql.Run(
        "SELECT reward_main_type, reward_sub_type, reward_value, valid_from, valid_to FROM coupon WHERE code = $1", {code});
    if (!found.ok()) return SqlRefusal(found);
    // The window includes valid_from and excludes valid_to: with 1000 and 2000, second 1999 pays
    // and second 2000 does not. A miss here counts as a failed code, while the AlreadyUsedCoupon
    // refusals below do not.
    if (found.value().empty() || tx.now < found.value().Int(0, 3) || tx.now >= found.value().Int(0, 4)) return failed();
    const int kind = static_cast<int>(found.value().Int(0, 0));
    const std::string sub = found.value().Text(0, 1);
    const int value = static_cast<int>(found.value().Int(0, 2));

    auto mine = tx.sql.Run(
        "INSERT INTO coupon_redemption (code, player_id, at) VALUES ($1, $2, $3) ON CONFLICT (code, player_id) DO NOTHING",
        {code, tx.playerId, tx.now});
    if (!mine.ok()) return SqlRefusal(mine, ERRORCODE::DB_INSERTFail);
    // No changed row means this player already holds a redemption of the code.
    if (mine.value().changed != 1) return Refuse(ERRORCODE::AlreadyUsedCoupon);
    auto taken = tx.sql.Run(
        "UPDATE coupon SET redemptions = redemptions + 1 "
        "WHERE code = $1 AND (max_redemptions = 0 OR redemptions < max_redemptions)",
        {code});
    if (!taken.ok()) return SqlRefusal(taken);
    // A max_redemptions of 0 sets no limit. With a limit of 100, the update that finds 99 raises
    // it to 100 and the next one changes no row; that refusal must also undo the redemption row
    // inserted above.
    if (taken.value().changed != 1) return Refuse(ERRORCODE::AlreadyUsedCoupon);

    const auto granted = Grant(tx, kind, sub, value);
    if (!granted.ok()) return granted.refusal();
    const Granted& g = granted.value();
    const Data::RecvPacket answer =
        g.duplicateSong ? Data::MakeAnswerPacket(Data::PROTOCOLDATA::REWARD_SHOE, Data::ReceiveUnlockReward{g.kind, g.value, g.value})
                        : Data::MakeAnswerPacket(tx.kind, Data::RewardCouponInfo{g.kind, g.sub, g.value});
    if (auto kept = KeepReplay(tx, bodyHash, answer); !kept.ok()) return kept.refusal();
    return answer;
}

}  // namespace server
