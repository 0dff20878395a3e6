// Proof issuing and checking on the signed identity tokens.
#include "server/service/identity_proofs.h"

namespace server {

// Issues and checks signed identity tokens, with an expiry of `now` plus the lifetime: issued at
// 1000 with 300 seconds, a proof carries 1300.
std::string IdentityProofs::Issue(long long memberNo, const std::string& email, long long now) const {
    return Data::SignIdentityToken({kIssuer, kAudience, std::to_string(memberNo), email, now + ttl_}, key_);
}

std::optional<Data::IdentityClaims> IdentityProofs::Verify(const std::string& proof, long long now) const {
    auto claims = Data::VerifyIdentityToken(proof, key_, now);
    // A valid signature is not enough: issuer and audience must match too, so a token made for
    // another purpose is refused.
    if (!claims || claims->iss != kIssuer || claims->aud != kAudience || claims->email.empty()) return std::nullopt;
    return claims;
}

std::optional<GoogleIdentity> StandinGoogleVerifier::Verify(const std::string& idToken, long long now) const {
    auto claims = Data::VerifyIdentityToken(idToken, key_, now);
    // `sub` must be present because it becomes the user id; an empty email is accepted.
    if (!claims || claims->iss != issuer_ || claims->aud != audience_ || claims->sub.empty()) return std::nullopt;
    return GoogleIdentity{claims->sub, claims->email};
}

}  // namespace server
