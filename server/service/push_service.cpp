// Push registration rules.
#include "server/service/push_service.h"

namespace server {
namespace {

// Registers a device for push messages. RegisterPush counts the request against its IP, checks the
// three strings with the helpers here and then upserts the registration with the current time. The
// helpers test only length and allowed characters.
bool ValidUid(const std::string& uid) {
    if (uid.size() != 32) return false;
    for (char c : uid)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool ValidProvider(const std::string& provider) {
    if (provider.empty() || provider.size() > 32) return false;
    for (char c : provider)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-'))
            return false;
    return true;
}

bool ValidRegistrationId(const std::string& id) {
    if (id.empty() || id.size() > 4096) return false;
    for (unsigned char c : id)
        if (c < 0x21 || c > 0x7E) return false;
    return true;
}

}  // namespace

PushResult RegisterPush(ServerContext& ctx, const std::string& uid, const std::string& provider,
                        const std::string& registrationId, const std::string& ip) {
    if (ctx.pushByIp.Blocked(ip)) return PushResult::Limited;
    // Recorded before the validation, so valid and malformed requests alike use up the limit;
    // pushByIp counts requests here, not just failures.
    ctx.pushByIp.Record(ip);
    if (!ValidUid(uid) || !ValidProvider(provider) || !ValidRegistrationId(registrationId)) return PushResult::Invalid;
    const auto saved = ctx.store.UpsertPushRegistration({provider, registrationId, uid, ctx.clock.Now()});
    return saved.ok() ? PushResult::Registered : PushResult::Failed;
}

}  // namespace server
