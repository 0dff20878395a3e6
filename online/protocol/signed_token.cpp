// HMAC-signed identity tokens over OpenSSL.
#include "online/protocol/signed_token.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <cstdint>

namespace Data {
namespace {

// Signs identity claims into a two-part text token and checks such tokens. Signing encodes the
// claims' JSON and appends an encoded MAC of that encoded text. Verification recomputes the MAC
// over the received text with the same key, and parses the claims only once it matches.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Packs bytes into 6-bit characters without "=" padding. The byte 0x4D gives index 19 ("T"), and
// its last two bits, shifted up by four, give index 16 ("Q").
std::string Base64Url(std::string_view bytes) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        acc = (acc << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(acc >> bits) & 0x3F]);
        }
    }
    // One or two leftover bytes leave 2 or 4 bits; zeros fill the low end of the last character.
    if (bits > 0) out.push_back(kAlphabet[(acc << (6 - bits)) & 0x3F]);
    return out;
}

// Refuses any character outside the alphabet, "=" and "." included; empty text decodes to an empty
// string.
std::optional<std::string> FromBase64Url(std::string_view text) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v = -1;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '-') v = 62;
        else if (c == '_') v = 63;
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        // At most 6 bits wait between characters, so each one completes at most one byte. For
        // "TQ", 12 bits yield 0x4D and the last four are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

std::string Mac(std::string_view key, std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), mac.data(), &length);
    // The buffer fits the largest digest, so the result is cut to the length HMAC reports, 32
    // bytes for SHA-256.
    return std::string(reinterpret_cast<const char*>(mac.data()), length);
}

}  // namespace

std::string SignIdentityToken(const IdentityClaims& claims, std::string_view key) {
    const std::string payload = Base64Url(engine::RecordToJson(claims).dump());
    return payload + "." + Base64Url(Mac(key, payload));
}

std::optional<IdentityClaims> VerifyIdentityToken(std::string_view token, std::string_view key, long long now) {
    if (key.empty() || token.size() > 4096) return std::nullopt;
    // The encoding never produces a dot, so the first one ends the payload; a second would make
    // the signature fail to decode.
    const auto dot = token.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view payload = token.substr(0, dot);
    const auto signature = FromBase64Url(token.substr(dot + 1));
    const std::string expected = Mac(key, payload);
    // Sizes must be compared first, since CRYPTO_memcmp reads the given length from both buffers.
    if (!signature || signature->size() != expected.size() ||
        CRYPTO_memcmp(signature->data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    const auto json = FromBase64Url(payload);
    if (!json) return std::nullopt;
    auto claims = engine::ReadRecord<IdentityClaims>(*json);
    if (!claims || claims->exp <= now) return std::nullopt;
    return claims;
}

}  // namespace Data
