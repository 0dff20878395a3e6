// The key arrives as a compile definition from the build (checked there to be 64 hex digits).
#include "engine/io/content_cipher.h"

#ifndef RHYTHM_CONTENT_KEY_HEX
#error "the build must define RHYTHM_CONTENT_KEY_HEX (see engine/io/CMakeLists.txt)"
#endif

namespace engine {

CipherKey ContentKey() {
    static const CipherKey key = [] {
        auto parsed = CipherKey::FromHex(RHYTHM_CONTENT_KEY_HEX);
        return parsed ? *parsed : CipherKey{};
    }();
    return key;
}

Result<std::vector<std::uint8_t>> DecipherContent(std::span<const std::uint8_t> sealed, std::string_view sourceName) {
    return Decipher(ContentKey(), sealed, sourceName);
}

std::vector<std::uint8_t> EncipherContent(std::span<const std::uint8_t> plain) { return Encipher(ContentKey(), plain); }

}  // namespace engine
