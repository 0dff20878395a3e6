// Short-lived signed identity tokens: the account service's proof of a password sign-in, and the id
// token of the sign-in service's local stand-in. Text form: base64url(claims JSON) "." base64url(HMAC-
// SHA-256 over the first part). The verifier checks the signature in constant time, then the expiry;
// issuer and audience are the caller's to check against its own settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/json_record.h"

namespace Data {

struct IdentityClaims {
    std::string iss;
    std::string aud;
    std::string sub;
    std::string email;
    long long exp = 0;  // Unix seconds
};
RECORD_FIELDS(IdentityClaims, iss, aud, sub, email, exp)

std::string SignIdentityToken(const IdentityClaims& claims, std::string_view key);

// Nothing for a malformed token, a bad signature, an empty key or an expiry at or before now.
std::optional<IdentityClaims> VerifyIdentityToken(std::string_view token, std::string_view key, long long now);

}  // namespace Data
