// Account service rules.
#include "server/service/account_service.h"

#include "server/service/sign_in_service.h"

namespace server {

Data::PacketHttps AccountSignIn(ServerContext& ctx, const std::string& rawEmail, const std::string& password,
                                const std::string& ip) {
    Data::PacketHttps answer;  // status 0, no proof
    const std::string email = NormaliseEmail(rawEmail);
    if (ctx.accountFailuresByIp.Blocked(ip) || ctx.accountFailuresByEmail.Blocked(email)) return answer;
    auto fail = [&] {
        ctx.accountFailuresByIp.Record(ip);
        ctx.accountFailuresByEmail.Record(email);
        return answer;
    };
    if (!PlausibleEmail(email) || password.size() > 1024) return fail();
    auto account = ctx.store.FindAccount(email);
    if (!account.ok()) return answer;
    if (!account.value()) {
        ctx.hasher.VerifyDummy(password);
        return fail();
    }
    if (!ctx.hasher.Verify(account.value()->passwordHash, password) || account.value()->disabled) return fail();
    answer.main_data.result_status = 1;
    answer.sub_data = ctx.proofs.Issue(account.value()->memberNo, email, ctx.clock.Now());
    return answer;
}

Data::PacketCheckEmail AccountEmailCheck(ServerContext& ctx, const std::string& rawEmail, const std::string& ip) {
    Data::PacketCheckEmail answer;
    const std::string email = NormaliseEmail(rawEmail);
    if (ctx.accountFailuresByIp.Blocked(ip) || !PlausibleEmail(email)) return answer;
    auto account = ctx.store.FindAccount(email);
    if (!account.ok()) return answer;
    // Each look-up counts, found or not, so the check cannot be used to list accounts quickly.
    ctx.accountFailuresByIp.Record(ip);
    if (account.value() && !account.value()->disabled) answer.main_data.result_status = 1;
    return answer;
}

AccountCreation CreateAccount(ServerContext& ctx, const std::string& rawEmail, const std::string& password, int country) {
    const std::string email = NormaliseEmail(rawEmail);
    if (!PlausibleEmail(email) || password.size() < 8 || password.size() > 128 || country < 0 || country > 9999)
        return AccountCreation::Invalid;
    const auto hash = ctx.hasher.Hash(password);
    if (!hash) return AccountCreation::Failed;
    auto created = ctx.store.CreateAccount(AccountRow{0, email, *hash, country, false, ctx.clock.Now()});
    if (created.code() == StoreCode::Duplicate) return AccountCreation::Exists;
    return created.ok() ? AccountCreation::Created : AccountCreation::Failed;
}

}  // namespace server

namespace server {

AccountCreation AccountSignUp(ServerContext& ctx, const std::string& email, const std::string& password, int country,
                              const std::string& ip) {
    if (ctx.accountFailuresByIp.Blocked(ip)) return AccountCreation::Invalid;
    // Recorded before the outcome is known, so successful sign-ups also use up the per-IP counter
    // that sign-ins and e-mail checks share.
    ctx.accountFailuresByIp.Record(ip);
    return CreateAccount(ctx, email, password, country);
}

}  // namespace server
