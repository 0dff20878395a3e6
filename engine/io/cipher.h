// The sealed-bytes format shared by the preference store and the content tables: AES-256-GCM with a
// fresh random nonce per sealing, so a changed or cut file is detected rather than misread (see
// cipher_format.md).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

struct CipherKey {
    std::array<std::uint8_t, 32> bytes{};

    // 64 hexadecimal digits.
    static Result<CipherKey> FromHex(std::string_view hex);
    static CipherKey Random();
    std::string ToHex() const;
};

std::vector<std::uint8_t> Encipher(const CipherKey& key, std::span<const std::uint8_t> plain);
// Fails (naming `sourceName`) on a wrong key, a changed byte, a cut file or a file of another kind.
Result<std::vector<std::uint8_t>> Decipher(const CipherKey& key, std::span<const std::uint8_t> sealed,
                                             std::string_view sourceName);

}  // namespace engine
