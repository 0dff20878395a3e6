// Password hashing with Argon2id (libsodium's encoded form, which carries its own salt and cost).
// The cost is a setting so tests can run at the library's minimum.
#pragma once

#include <optional>
#include <string>

namespace server {

class PasswordHasher {
public:
    PasswordHasher(unsigned long long opsLimit, unsigned long long memLimit);

    // Nothing when hashing failed (out of memory).
    std::optional<std::string> Hash(const std::string& password) const;
    bool Verify(const std::string& encoded, const std::string& password) const;
    // Spends the time of one verification, so an unknown e-mail answers as slowly as a wrong password.
    void VerifyDummy(const std::string& password) const;

private:
    unsigned long long ops_;
    unsigned long long mem_;
    std::string dummy_;
};

}  // namespace server
