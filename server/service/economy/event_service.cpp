// Event claims.
#include "server/service/economy/event_service.h"

#include <string>
#include <vector>

#include "server/service/dates.h"
#include "server/service/economy/grant.h"
#include "server/service/economy/player_state.h"

namespace server {
namespace {

// Answers an event claim with at most one reward. ClaimEvent walks the running events of one type,
// skips those that do not fit the player, and builds a claim key whose form decides how often an
// event can pay. Claim inserts that key, and only a fresh insert leads on to Grant; a key already
// present moves the walk to the next event. A store failure or a refused grant leaves as a
// refusal, while finding nothing to pay is a normal answer.
struct ActiveEvent {
    long long id = 0;
    int rewardKind = 0;
    int rewardValue = 0;
    int loginTypeFilter = 0;
    int paramN = 0;
};

// An event runs from start_at up to but not including end_at. The order by start and then id fixes
// which of several events pays first.
Outcome<std::vector<ActiveEvent>> ActiveEvents(GameTx& tx, int type) {
    auto r = tx.sql.Run(
        "SELECT id, reward_kind, reward_value, login_type_filter, param_n FROM event "
        "WHERE type = $1 AND start_at <= $2 AND end_at > $2 ORDER BY start_at, id",
        {0LL + type, tx.now});
    if (!r.ok()) return SqlRefusal(r);
    std::vector<ActiveEvent> out;
    for (std::size_t i = 0; i < r.value().size(); ++i)
        out.push_back(ActiveEvent{r.value().Int(i, 0), static_cast<int>(r.value().Int(i, 1)), static_cast<int>(r.value().Int(i, 2)),
                                  static_cast<int>(r.value().Int(i, 3)), static_cast<int>(r.value().Int(i, 4))});
    return out;
}

// Records the claim; false when this key was claimed before.
Outcome<bool> Claim(GameTx& tx, long long eventId, const std::string& key) {
    auto r = tx.sql.Run(
        "INSERT INTO event_claim (event_id, player_id, claim_key, at) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (event_id, player_id, claim_key) DO NOTHING",
        {eventId, tx.playerId, key, tx.now});
    if (!r.ok()) return SqlRefusal(r, Data::ERRORCODE::DB_INSERTFail);
    // The conflict clause turns a repeated key into 0 changed rows instead of an error.
    return r.value().changed == 1;
}

}  // namespace

Outcome<Data::ReceiveEventReward> ClaimEvent(GameTx& tx, int endpointType, const Data::ReceiveEventData& body) {
    Data::ReceiveEventReward answer{0, 0, body.EventType};
    // A mismatch returns before the store is touched, with reward kind 0 and the body's own type
    // echoed.
    if (body.EventType != endpointType) return answer;
    const auto player = ReadEconomyPlayer(tx);
    if (!player.ok()) return player.refusal();
    const auto events = ActiveEvents(tx, endpointType);
    if (!events.ok()) return events.refusal();
    // Level 1 is where every player starts: only a level above it, and above the last one rewarded, pays.
    const int level = LevelOf(tx.ctx.tables, player.value().totalExp);
    // A stored 0 is read as 1, so level 1 pays nothing and level 2 is the first that can.
    const int rewarded = player.value().levelupRewardedLevel < 1 ? 1 : player.value().levelupRewardedLevel;
    for (const ActiveEvent& e : events.value()) {
        // Answers without a sub-type field can carry goods only.
        if (!IsGoodsKind(e.rewardKind) || e.rewardValue <= 0) continue;
        // A filter of 0 admits every login type.
        if (e.loginTypeFilter != 0 && e.loginTypeFilter != player.value().loginType) continue;
        std::string key;
        if (endpointType == kLoginEvent) {
            // The date in the key lets the same event pay again on the next day.
            key = FormatDay(tx.now);
        } else if (endpointType == kReturnEvent) {
            // With paramN 7 the gap must be at least 604800 seconds; one second less skips the
            // event.
            const long long prev = player.value().prevLoginAt;
            // A player who never signed in before has not come back.
            if (prev <= 0 || tx.now - prev < static_cast<long long>(e.paramN) * 86400) continue;
            // A fixed key, so each return event pays a player once.
            key = "return";
        } else if (endpointType == kLevelUpEvent) {
            // The level test does not depend on the event, so no later one could pass it either.
            if (level <= rewarded) break;
            key = "level " + std::to_string(level);
        } else {
            break;
        }
        const auto claimed = Claim(tx, e.id, key);
        if (!claimed.ok()) return claimed.refusal();
        // Going on to the next event lets repeated requests collect from several login events, one
        // per request.
        if (!claimed.value()) continue;
        const auto granted = Grant(tx, e.rewardKind, "", e.rewardValue);
        if (!granted.ok()) return granted.refusal();
        if (endpointType == kLevelUpEvent) {
            // A jump from level 5 to 8 pays once, for level 8, and stores 8. That also keeps a
            // second running level-up event from paying for the same level.
            auto r = tx.sql.Run("UPDATE player SET levelup_rewarded_level = $2 WHERE id = $1", {tx.playerId, 0LL + level});
            if (!r.ok()) return SqlRefusal(r);
        }
        answer.RewardMainType = granted.value().kind;
        answer.RewardValue = granted.value().value;
        return answer;
    }
    return answer;
}

}  // namespace server
