// The economy's endpoints: events, ads, song list and unlocks, attendance, quests, shop, coupons. Each
// runs its rules in one transaction under the player's lock; a refusal rolls everything back.
#include <functional>

#include "server/http/game_handlers.h"
#include "server/service/economy/ads_service.h"
#include "server/service/economy/attendance_service.h"
#include "server/service/economy/coupon_service.h"
#include "server/service/economy/event_service.h"
#include "server/service/economy/quest_service.h"
#include "server/service/economy/replay.h"
#include "server/service/economy/shop_service.h"
#include "server/service/economy/song_service.h"

namespace server {
namespace {

using Data::ERRORCODE;

// Both answer helpers below come through here, so the player is always the session's and never one
// named in the body. call.player is dereferenced unchecked and must be set before a handler runs.
template <class T>
Outcome<T> Transaction(ServerContext& ctx, const GameCall& call, const std::function<Outcome<T>(GameTx&)>& work) {
    return InPlayerTransaction<T>(ctx, call.player->id, call.endpoint.kind, work);
}

// Runs `work` and answers its record in an envelope of the endpoint's kind.
template <class T>
GameAnswer Answer(ServerContext& ctx, const GameCall& call, const std::function<Outcome<T>(GameTx&)>& work) {
    return Packed(call.endpoint.kind, Transaction<T>(ctx, call, work));
}

// For rules that choose their own envelope (stored answers of resends, the shoe refund).
GameAnswer AnswerPacket(ServerContext& ctx, const GameCall& call, const std::function<Outcome<Data::RecvPacket>(GameTx&)>& work) {
    // The packet that the work returns is passed on without Packed, so the rule itself must fill
    // in the envelope.
    return Transaction<Data::RecvPacket>(ctx, call, work);
}

// A body record; records that carry the player's number must name the session's player.
template <class Body>
std::optional<Body> ReadBody(const GameCall& call) {
    auto body = engine::ReadRecord<Body>(call.packet.strJson);
    // Decided at compile time: a body type without GameIDNumber skips the comparison and compiles
    // unchanged. An unreadable body and another player's number both give an empty result, so
    // callers answer both with Unauthorized.
    if constexpr (requires { body->GameIDNumber; }) {
        if (body && body->GameIDNumber != call.player->id) return std::nullopt;
    }
    return body;
}

// The endpoints whose body is only the player's number.
GameHandler ForPlayer(std::function<GameAnswer(ServerContext&, const GameCall&)> run) {
    // The wrapper owns `run`, because the handler is called long after registration has returned.
    // The body is read only for the check and then dropped; `run` takes the player from the call.
    return [run = std::move(run)](ServerContext& ctx, const GameCall& call) -> GameAnswer {
        if (!ReadBody<Data::GameIDNumberRequest>(call)) return Refuse(ERRORCODE::Unauthorized);
        return run(ctx, call);
    };
}

// Serves three endpoints; call.endpoint.eventType tells ClaimEvent which event is meant, so the
// endpoint's description has to carry the right type.
GameAnswer Event(ServerContext& ctx, const GameCall& call) {
    const auto body = ReadBody<Data::ReceiveEventData>(call);
    if (!body) return Refuse(ERRORCODE::Unauthorized);
    // Capturing by reference is enough here because the answer is built from the result of the
    // work, which therefore has run before `body` goes out of scope.
    return Answer<Data::ReceiveEventReward>(ctx, call, [&](GameTx& tx) { return ClaimEvent(tx, call.endpoint.eventType, *body); });
}

GameAnswer Ad(ServerContext& ctx, const GameCall& call, int ad) {
    // The body is empty; the player comes from the session.
    const std::string hash = BodyHash(call.packet.strJson);
    // `ad` is fixed by the endpoint's registration, not read from the request. The hash goes along
    // so that the rule can deal with resends.
    return AnswerPacket(ctx, call, [&](GameTx& tx) { return WatchAd(tx, ad, hash); });
}

// The unlock request arrives in the same record type as a best score. The hash is taken from the
// raw text, not from the parsed record, and UnlockSong receives both.
GameAnswer Unlock(ServerContext& ctx, const GameCall& call) {
    const auto body = ReadBody<Data::SendBestScore>(call);
    if (!body) return Refuse(ERRORCODE::Unauthorized);
    const std::string hash = BodyHash(call.packet.strJson);
    return AnswerPacket(ctx, call, [&](GameTx& tx) { return UnlockSong(tx, *body, hash); });
}

// Follows the pattern of Unlock: check the body, hash its raw text, then let the rule choose the
// packet. The check comes first, so a body naming another player never opens a transaction.
GameAnswer Claim(ServerContext& ctx, const GameCall& call) {
    const auto body = ReadBody<Data::SendQuestReward>(call);
    if (!body) return Refuse(ERRORCODE::Unauthorized);
    const std::string hash = BodyHash(call.packet.strJson);
    return AnswerPacket(ctx, call, [&](GameTx& tx) { return CompleteQuest(tx, *body, hash); });
}

GameAnswer Buy(ServerContext& ctx, const GameCall& call) {
    const auto body = ReadBody<Data::SendBuyShop>(call);
    if (!body) return Refuse(ERRORCODE::Unauthorized);
    // Unlike Unlock and Claim, this goes through Answer: BuyShop gets no body hash and returns a
    // plain record, which is packed in the endpoint's own kind.
    return Answer<Data::ReceiveBuyShop>(ctx, call, [&](GameTx& tx) { return BuyShop(tx, *body); });
}

GameAnswer Coupon(ServerContext& ctx, const GameCall& call) {
    const auto body = ReadBody<Data::CheckCouponRequest>(call);
    if (!body) return Refuse(ERRORCODE::Unauthorized);
    const std::string hash = BodyHash(call.packet.strJson);
    // The caller's IP is passed as well because failed codes are limited per IP as well as per
    // player.
    return AnswerPacket(ctx, call, [&](GameTx& tx) { return CheckCoupon(tx, *body, hash, call.ip); });
}

}  // namespace

// Ties each script name to its handler. An endpoint whose body holds only the player's number is
// wrapped in ForPlayer; the others check their own body, except the two ad endpoints, which have
// none to check. A new endpoint has to take one of these routes, or nothing compares the body's
// player number with the session.
void AddEconomyHandlers(GameHandlers& handlers) {
    handlers["event_tool_reward_login.php"] = Event;
    handlers["event_tool_reward_levelup.php"] = Event;
    handlers["event_tool_reward_return.php"] = Event;
    handlers["check_free_ads.php"] = ForPlayer([](ServerContext& ctx, const GameCall& call) {
        // CheckAds already has the signature of a work function, so it is passed directly. Nothing
        // else from the request reaches it.
        return Answer<Data::FreeAdsInfo>(ctx, call, CheckAds);
    });
    // The lambdas exist only to bind the ad number, 1 here and 2 below, so that both endpoints
    // share one handler.
    handlers["ads_dia.php"] = [](ServerContext& ctx, const GameCall& call) { return Ad(ctx, call, 1); };
    handlers["ads_pp.php"] = [](ServerContext& ctx, const GameCall& call) { return Ad(ctx, call, 2); };
    handlers["get_player_songlist.php"] = ForPlayer([](ServerContext& ctx, const GameCall& call) {
        return Answer<Data::UnLockSongList>(ctx, call, PlayerSongList);
    });
    handlers["set_player_songlist.php"] = Unlock;
    handlers["get_attendance_check.php"] = ForPlayer([](ServerContext& ctx, const GameCall& call) {
        return Answer<Data::PlayerWeeklyCheckInfo>(ctx, call, DailyCheck);
    });
    handlers["player_quest_info.php"] = ForPlayer([](ServerContext& ctx, const GameCall& call) {
        return Answer<Data::PlayerQuestInfo>(ctx, call, PlayerQuestInfo);
    });
    handlers["complete_quest.php"] = Claim;
    handlers["get_limit_buy_shop.php"] = ForPlayer([](ServerContext& ctx, const GameCall& call) {
        return Answer<Data::ReceiveLimitBuyShop>(ctx, call, LimitBuyShop);
    });
    handlers["buy_shop.php"] = Buy;
    handlers["check_coupon.php"] = Coupon;
}

}  // namespace server
