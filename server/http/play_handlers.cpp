// The play endpoints: play start and end, best scores, the SSS reward list.
#include "server/http/game_handlers.h"
#include "server/service/play/best_score_service.h"
#include "server/service/play/play_end_service.h"
#include "server/service/play/play_start_service.h"

namespace server {

void AddPlayHandlers(GameHandlers& handlers) {
    using Data::PROTOCOLDATA;
    handlers["play_start.php"] = [](ServerContext& ctx, const GameCall& call) {
        return WithBody<Data::SendPlayStart>(call, [&](const Data::SendPlayStart& b) { return StartPlay(ctx, *call.player, b); });
    };
    handlers["save_game_result.php"] = [](ServerContext& ctx, const GameCall& call) -> GameAnswer {
        // Drops are the only chance in a play end; the system's random source is shared by all
        // requests.
        static SystemPlayDice dice;
        const auto body = engine::ReadRecord<Data::SendResult>(call.packet.strJson);
        if (!body) return Refuse(Data::ERRORCODE::Unauthorized);
        auto answer = EndPlay(ctx, *call.player, call.packet.strJson, *body, dice);
        if (!answer.ok()) return answer.refusal();
        // The answer is sent as stored, so a resend gets the same bytes.
        return Data::RecvPacket{PROTOCOLDATA::PLAY_END, std::move(answer.value())};
    };
    handlers["get_best_score.php"] = [](ServerContext& ctx, const GameCall& call) {
        return WithBody<Data::SendBestScore>(call, [&](const Data::SendBestScore& b) { return MyBestScore(ctx, *call.player, b); });
    };
    handlers["get_player_sss_reward_list.php"] = [](ServerContext& ctx, const GameCall& call) {
        return WithBody<Data::GameIDNumberRequest>(
            call, [&](const Data::GameIDNumberRequest& b) { return SssRewardList(ctx, *call.player, b); });
    };
}

}  // namespace server
