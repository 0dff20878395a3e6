// Sign-in rules.
#include "server/service/sign_in_service.h"

#include "server/service/dates.h"
#include "server/service/random_tokens.h"

namespace server {
namespace {

using Data::ERRORCODE;
using Data::LOGIN_TYPE;

// Signs players in and up, each path ending in a fresh session and the same answer record. The
// public functions settle who the caller is, from a verified proof or from the body depending on
// require_identity_proof, then look the player up. Logins pass the row found to SignIn, sign-ups
// fill a NewPlayer for Create, and both take their session from Grant and their reply from Answer.
// A store error is returned as a refusal at each step, so nothing is written after a failed
// lookup.
constexpr size_t kMaxIdLength = 128;

Data::LoginDataResult Answer(const PlayerRow& p, int skey, long long now) {
    Data::LoginDataResult r;
    r.LType = p.loginType;
    r.GameID = p.gameId;
    r.NickName = p.nickname;
    r.NickNameUID = p.nickUid;
    r.GameID_Number = static_cast<int>(p.id);
    r.SessionKey = skey;
    r.GoldShoes = p.goods.goldShoes;
    r.Shoes = p.goods.shoes;
    r.RainbowShoes = p.goods.rainbowShoes;
    r.PP = p.goods.pp;
    r.TotalExp = p.totalExp;
    r.Post = 0;
    r.Attendance = p.attendanceCount;
    // Days are compared as formatted text: 1 means attendance was already taken on the current
    // day, 0 that it is still open.
    r.NoShow = p.lastAttendanceDay == FormatDay(now) ? 1 : 0;
    r.ServerTime = FormatDateTime(now);
    return r;
}

// Key and time are fixed once here, so the stored session and the answer sent to the game agree.
// The device id is cut to 128 bytes rather than refused, so an overlong one does not stop a login.
SessionGrant Grant(ServerContext& ctx, const std::string& deviceUuid, bool portrait) {
    return SessionGrant{NewSessionKey(), deviceUuid.substr(0, kMaxIdLength), portrait, ctx.clock.Now()};
}

// Answers from the row RecordLogin returns, not from the one looked up earlier, so the reply shows
// the player as stored after the login.
Outcome<Data::LoginDataResult> SignIn(ServerContext& ctx, const PlayerRow& player, const Data::LogInData& body) {
    const SessionGrant grant = Grant(ctx, body.strUUID, body.Portrait);
    auto updated = ctx.store.RecordLogin(player.id, grant);
    if (!updated.ok()) return StoreRefusal(updated.code());
    return Answer(updated.value(), grant.skey, grant.now);
}

// Adds what the account kinds have in common: a random game id, the starting goods from the
// settings and a first session. The caller must already have set the login type, the country and
// the identity fields.
Outcome<Data::LoginDataResult> Create(ServerContext& ctx, NewPlayer player, const std::string& deviceUuid) {
    player.gameId = NewGameId();
    player.goods = {ctx.settings.start_gold_shoes, ctx.settings.start_shoes, ctx.settings.start_rainbow_shoes,
                    ctx.settings.start_pp};
    const SessionGrant grant = Grant(ctx, deviceUuid, false);
    auto created = ctx.store.CreatePlayer(player, grant);
    // A unique key taken between our lookup and the insert is the same refusal as one found before.
    if (created.code() == StoreCode::Duplicate) return Refuse(ERRORCODE::AlreadyID);
    if (!created.ok()) return StoreRefusal(created.code(), ERRORCODE::DB_INSERTFail);
    return Answer(created.value(), grant.skey, grant.now);
}

// The account service's country number as the game maps it (104 → 1, 100 → 3, other → 2), then the
// canonical COUNTRY of a ZEB player (that number − 1).
int CanonicalZebCountry(int serviceCountry) {
    // For example 104 gives 1 and is stored as 0, 100 gives 3 and is stored as 2, and any other
    // number gives 2 and is stored as 1.
    const int client = serviceCountry == 104 ? 1 : serviceCountry == 100 ? 3 : 2;
    return client - 1;
}

bool ValidId(const std::string& id) { return !id.empty() && id.size() <= kMaxIdLength; }

}  // namespace

// Bytes outside A-Z and the space pass through unchanged, so this cleans but does not validate;
// PlausibleEmail has to follow it.
std::string NormaliseEmail(const std::string& email) {
    std::string out;
    for (char c : email) {
        if (c == ' ') continue;
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

bool PlausibleEmail(const std::string& email) {
    if (email.empty() || email.size() > 254) return false;
    const auto at = email.find('@');
    // Exactly one @, with at least one character on each side: "@b", "a@" and "a@b@c" all fail.
    if (at == std::string::npos || at == 0 || at + 1 == email.size() || email.find('@', at + 1) != std::string::npos)
        return false;
    // Read as unsigned, so bytes from 0x80 up compare as large values and are refused along with
    // spaces and control characters.
    for (unsigned char c : email)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

// A failed proof counts against the IP, while a proven e-mail without a player is answered
// LOGINFAIL and not counted: the identity was good, only the account is absent.
Outcome<Data::LoginDataResult> LoginZeb(ServerContext& ctx, const Data::LogInData& body, const std::string& ip) {
    std::string email;
    if (ctx.settings.require_identity_proof) {
        const auto claims = ctx.proofs.Verify(body.strProof, ctx.clock.Now());
        if (!claims) {
            ctx.authFailuresByIp.Record(ip);
            return Refuse(ERRORCODE::Unauthorized);
        }
        email = claims->email;
    } else {
        email = NormaliseEmail(body.strID);
    }
    if (!PlausibleEmail(email)) return Refuse(ERRORCODE::Unauthorized);
    auto player = ctx.store.FindPlayerByEmail(email);
    if (!player.ok()) return StoreRefusal(player.code());
    if (!player.value()) return Refuse(ERRORCODE::LOGINFAIL);
    return SignIn(ctx, *player.value(), body);
}

Outcome<Data::LoginDataResult> LoginGoogle(ServerContext& ctx, const Data::LogInData& body, const std::string& ip) {
    std::string userId = body.strID;
    if (ctx.settings.require_identity_proof) {
        // A null verifier gives no identity, so with proofs required and no sign-in key configured
        // every Google login ends as Unauthorized.
        const auto identity = ctx.google ? ctx.google->Verify(body.strProof, ctx.clock.Now()) : std::nullopt;
        if (!identity) {
            ctx.authFailuresByIp.Record(ip);
            return Refuse(ERRORCODE::Unauthorized);
        }
        userId = identity->userId;
    }
    if (!ValidId(userId)) return Refuse(ERRORCODE::Unauthorized);
    auto player = ctx.store.FindPlayerByGoogleId(userId);
    if (!player.ok()) return StoreRefusal(player.code());
    if (!player.value()) return Refuse(ERRORCODE::LOGINFAIL_GOOGLE);
    return SignIn(ctx, *player.value(), body);
}

Outcome<Data::LoginDataResult> LoginGuest(ServerContext& ctx, const Data::LogInData& body, const std::string& ip) {
    // The guest id is a bearer secret: count misses like any failed credential.
    if (ctx.authFailuresByIp.Blocked(ip)) return Refuse(ERRORCODE::LOGINFAIL_Guest);
    if (!ValidId(body.strID)) return Refuse(ERRORCODE::LOGINFAIL_Guest);
    auto player = ctx.store.FindPlayerByGameId(body.strID);
    if (!player.ok()) return StoreRefusal(player.code());
    // The game id of a ZEB or Google player is refused and counted just like an unknown one, so
    // those accounts cannot be entered here without their own sign-in.
    if (!player.value() || player.value()->loginType != static_cast<int>(LOGIN_TYPE::Guest)) {
        ctx.authFailuresByIp.Record(ip);
        return Refuse(ERRORCODE::LOGINFAIL_Guest);
    }
    return SignIn(ctx, *player.value(), body);
}

// Needs an enabled account at the account service and no player yet for either its e-mail or its
// member number.
Outcome<Data::LoginDataResult> SignUpZeb(ServerContext& ctx, const Data::SignUpData& body) {
    std::string email;
    if (ctx.settings.require_identity_proof) {
        const auto claims = ctx.proofs.Verify(body.strProof, ctx.clock.Now());
        if (!claims) return Refuse(ERRORCODE::Unauthorized);
        email = claims->email;
    } else {
        email = NormaliseEmail(body.strID);
    }
    if (!PlausibleEmail(email)) return Refuse(ERRORCODE::Unauthorized);
    // The member number and country come from the account service itself, never from the body.
    auto account = ctx.store.FindAccount(email);
    if (!account.ok()) return StoreRefusal(account.code());
    if (!account.value() || account.value()->disabled) return Refuse(ERRORCODE::Unauthorized);

    auto byEmail = ctx.store.FindPlayerByEmail(email);
    if (!byEmail.ok()) return StoreRefusal(byEmail.code());
    if (byEmail.value()) return Refuse(ERRORCODE::AlreadyID);
    // Catches a member who already has a player under another e-mail, and gives it a code of its
    // own.
    auto byMember = ctx.store.FindPlayerByMemberNo(account.value()->memberNo);
    if (!byMember.ok()) return StoreRefusal(byMember.code());
    if (byMember.value()) return Refuse(ERRORCODE::AlreadyGameID);

    NewPlayer player;
    player.loginType = static_cast<int>(LOGIN_TYPE::ZEB);
    player.zebEmail = email;
    player.zebMemberNo = account.value()->memberNo;
    player.country = CanonicalZebCountry(account.value()->country);
    return Create(ctx, std::move(player), body.strUUID);
}

Outcome<Data::LoginDataResult> SignUpGoogle(ServerContext& ctx, const Data::SignUpData& body) {
    std::string userId = body.strGameID;
    if (ctx.settings.require_identity_proof) {
        const auto identity = ctx.google ? ctx.google->Verify(body.strProof, ctx.clock.Now()) : std::nullopt;
        if (!identity) return Refuse(ERRORCODE::Unauthorized);
        userId = identity->userId;
    }
    // The country comes from the body even when the identity is proven, so its range 0 to 3 is
    // checked here.
    if (!ValidId(userId) || body.nCountry < 0 || body.nCountry > 3) return Refuse(ERRORCODE::Unauthorized);
    auto existing = ctx.store.FindPlayerByGoogleId(userId);
    if (!existing.ok()) return StoreRefusal(existing.code());
    if (existing.value()) return Refuse(ERRORCODE::AlreadyID);

    NewPlayer player;
    player.loginType = static_cast<int>(LOGIN_TYPE::Google);
    player.googleUserId = userId;
    player.country = body.nCountry;
    return Create(ctx, std::move(player), body.strUUID);
}

// The device id is stored with the player, so one over 128 bytes is refused instead of cut; an
// empty one is accepted. No lookup is made, so the same device can sign up repeatedly and gets a
// new account each time.
Outcome<Data::LoginDataResult> SignUpGuest(ServerContext& ctx, const Data::SignUpData& body) {
    if (body.nCountry < 0 || body.nCountry > 3 || body.strUUID.size() > kMaxIdLength)
        return Refuse(ERRORCODE::Unauthorized);
    NewPlayer player;
    player.loginType = static_cast<int>(LOGIN_TYPE::Guest);
    player.guestDeviceUuid = body.strUUID;
    player.country = body.nCountry;
    return Create(ctx, std::move(player), body.strUUID);
}

}  // namespace server
