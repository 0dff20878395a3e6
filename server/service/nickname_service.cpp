// Nickname rules against the store.
#include "server/service/nickname_service.h"

#include "server/service/nickname_rules.h"

namespace server {
namespace {

using Data::ERRORCODE;

// The rules and the uniqueness check; the name's key when everything passes.
Outcome<std::string> Vet(ServerContext& ctx, const PlayerRow& player, const Data::NickName& body) {
    if (body.GameIDNumber != player.id) return Refuse(ERRORCODE::Unauthorized);
    if (const auto code = CheckNicknameRules(body.strNick, ctx.tables.filterNames); code != ERRORCODE::None)
        return Refuse(code);
    const auto key = NicknameKey(body.strNick);
    if (!key) return Refuse(ERRORCODE::NICKNAME_SLANG);
    auto taken = ctx.store.NicknameKeyTaken(*key, player.id);
    if (!taken.ok()) return StoreRefusal(taken.code());
    if (taken.value()) return Refuse(ERRORCODE::NICKNAME_DUPLICATION);
    return *key;
}

}  // namespace

Outcome<Nothing> CheckNickname(ServerContext& ctx, const PlayerRow& player, const Data::NickName& body) {
    auto vetted = Vet(ctx, player, body);
    if (!vetted.ok()) return vetted.refusal();
    return Nothing{};
}

Outcome<Data::PlayerNickName> SetNickname(ServerContext& ctx, const PlayerRow& player, const Data::NickName& body) {
    if (body.GameIDNumber != player.id) return Refuse(ERRORCODE::Unauthorized);
    if (!player.nickname.empty()) return Refuse(ERRORCODE::AlreadyID);
    auto vetted = Vet(ctx, player, body);
    if (!vetted.ok()) return vetted.refusal();
    // The tag is the account number: unique without further state.
    const std::string nickUid = std::to_string(player.id);
    const auto set = ctx.store.SetNickname(player.id, body.strNick, vetted.value(), nickUid);
    // The unique index settles a race between two players choosing the same name.
    if (set.code() == StoreCode::Duplicate) return Refuse(ERRORCODE::NICKNAME_DUPLICATION);
    if (set.code() == StoreCode::NotFound) return Refuse(ERRORCODE::AlreadyID);
    if (!set.ok()) return StoreRefusal(set.code());
    return Data::PlayerNickName{body.strNick, nickUid};
}

}  // namespace server
