// Argon2id through crypto_pwhash.
#include "server/service/password_hasher.h"

#include <sodium.h>

#include <algorithm>

namespace server {

// Turns passwords into self-describing Argon2id strings and checks them through libsodium. The
// constructor clamps both cost limits, capping memory at 4 GiB, before it hashes the dummy text,
// because Hash reads those two fields. VerifyDummy then runs a check against a hash of the same
// cost as newly made ones.
PasswordHasher::PasswordHasher(unsigned long long opsLimit, unsigned long long memLimit)
    : ops_(std::clamp<unsigned long long>(opsLimit, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_OPSLIMIT_MAX)),
      mem_(std::clamp<unsigned long long>(memLimit, crypto_pwhash_MEMLIMIT_MIN, 4ull * 1024 * 1024 * 1024)) {
    dummy_ = Hash("not a password of anyone").value_or("");
}

std::optional<std::string> PasswordHasher::Hash(const std::string& password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), ops_, static_cast<size_t>(mem_),
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    // libsodium ends the string with a zero byte, so the copy stops there.
    return std::string(out);
}

bool PasswordHasher::Verify(const std::string& encoded, const std::string& password) const {
    // STRBYTES counts the terminator, so a longer text cannot be one of its hashes.
    if (encoded.empty() || encoded.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyDummy(const std::string& password) const { (void)Verify(dummy_, password); }

}  // namespace server
