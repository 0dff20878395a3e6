// Identities and codes from the operating system's CSPRNG (libsodium): game ids of 128 random bits,
// session keys, coupon codes and signing keys. Nothing here is derived from an e-mail or a number.
#pragma once

#include <string>

namespace server {

// Initialises libsodium once; false when it cannot run (the server then refuses to start).
bool InitCrypto();

std::string NewGameId();         // 32 lower-case hex digits
int NewSessionKey();             // 1 .. 2^31-1
std::string NewCouponCode();     // 16 characters over [A-Z0-9]
std::string NewSigningKey();     // 64 hex digits (256 bits)

// Equal-length constant-time comparison; different lengths compare unequal.
bool ConstantTimeEquals(const std::string& a, const std::string& b);
bool ConstantTimeEquals(int a, int b);

}  // namespace server
