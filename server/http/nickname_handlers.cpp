// Handlers of the nickname step.
#include "server/http/game_handlers.h"
#include "server/service/nickname_service.h"

namespace server {

void AddNicknameHandlers(GameHandlers& handlers) {
    using Data::NickName, Data::PROTOCOLDATA;
    handlers["check_nickname.php"] = [](ServerContext& ctx, const GameCall& call) -> GameAnswer {
        const auto body = engine::ReadRecord<NickName>(call.packet.strJson);
        if (!body) return Refuse(Data::ERRORCODE::Unauthorized);
        const auto checked = CheckNickname(ctx, *call.player, *body);
        if (!checked.ok()) return checked.refusal();
        // The game reads nothing from this answer; it only enables its confirm button.
        return Data::RecvPacket{PROTOCOLDATA::CHECK_NICKNAME, "{}"};
    };
    handlers["sign_up_nickname.php"] = [](ServerContext& ctx, const GameCall& call) {
        return WithBody<NickName>(call, [&](const NickName& b) { return SetNickname(ctx, *call.player, b); });
    };
}

}  // namespace server
