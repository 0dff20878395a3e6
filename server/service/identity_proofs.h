// Proofs of identity. The account service signs a short-lived proof of a password sign-in, which
// login.php and sign_up.php require; Google sign-ins carry an id token that a verifier checks. The
// local sign-in stand-in signs its tokens with a key from the settings; a real provider's verifier
// (published keys, aud/iss/exp) plugs in behind the same interface.
#pragma once

#include <optional>
#include <string>

#include "online/protocol/signed_token.h"

namespace server {

class IdentityProofs {
public:
    static constexpr const char* kIssuer = "rhythm-accounts";
    static constexpr const char* kAudience = "rhythm-game-server";

    IdentityProofs(std::string key, int ttlSeconds) : key_(std::move(key)), ttl_(ttlSeconds) {}

    std::string Issue(long long memberNo, const std::string& email, long long now) const;
    std::optional<Data::IdentityClaims> Verify(const std::string& proof, long long now) const;

private:
    std::string key_;
    int ttl_;
};

struct GoogleIdentity {
    std::string userId;
    std::string email;
};

class GoogleTokenVerifier {
public:
    virtual ~GoogleTokenVerifier() = default;
    virtual std::optional<GoogleIdentity> Verify(const std::string& idToken, long long now) const = 0;
};

class StandinGoogleVerifier final : public GoogleTokenVerifier {
public:
    StandinGoogleVerifier(std::string key, std::string issuer, std::string audience)
        : key_(std::move(key)), issuer_(std::move(issuer)), audience_(std::move(audience)) {}
    std::optional<GoogleIdentity> Verify(const std::string& idToken, long long now) const override;

private:
    std::string key_;
    std::string issuer_;
    std::string audience_;
};

}  // namespace server
