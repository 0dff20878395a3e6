// CSPRNG-backed tokens.
#include "server/service/random_tokens.h"

#include <sodium.h>

#include <array>

namespace server {
namespace {

// Makes ids, keys and codes from libsodium's random source and compares secrets in constant time.
// InitCrypto has to succeed before the rest is used, which MakeServerContext sees to.
std::string Hex(const unsigned char* bytes, size_t size) {
    // sodium_bin2hex also writes a closing zero, so 16 bytes need 33 characters; pop_back then
    // leaves the 32 digits.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

}  // namespace

bool InitCrypto() { return sodium_init() >= 0; }

std::string NewGameId() {
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

// The draw is 0 to 2^31-2, so adding 1 cannot overflow and never gives 0, a key Authenticate
// refuses.
int NewSessionKey() { return static_cast<int>(randombytes_uniform(0x7FFFFFFFu)) + 1; }

std::string NewCouponCode() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string code(16, 'A');
    for (char& c : code) c = kAlphabet[randombytes_uniform(36)];
    return code;
}

std::string NewSigningKey() {
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

bool ConstantTimeEquals(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool ConstantTimeEquals(int a, int b) { return sodium_memcmp(&a, &b, sizeof a) == 0; }

}  // namespace server
