// AES-256-GCM through OpenSSL EVP; the magic is authenticated too, as additional data.
#include "engine/io/cipher.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace engine {
namespace {

// Seals bytes as a 4-byte magic, a 12-byte nonce, the ciphertext and a 16-byte tag, and hands
// plain bytes back only when the tag verifies. Sealing and opening both find the parts by these
// sizes and this order, so changing either makes existing sealed files unreadable. Keys are read
// from hex text or drawn at random, and can be turned back into hex.
constexpr std::uint8_t kMagic[4] = {'R', 'G', 'C', '1'};
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Accepts both cases, so 'b' and 'B' give 11; -1 marks any other character and lets FromHex refuse
// the text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Result<CipherKey> CipherKey::FromHex(std::string_view hex) {
    CipherKey key;
    // The length check comes first because the loop reads two digits per byte without further
    // bounds checks.
    if (hex.size() != key.bytes.size() * 2) return Error{"a key must be 64 hexadecimal digits"};
    for (std::size_t i = 0; i < key.bytes.size(); ++i) {
        const int high = HexValue(hex[2 * i]);
        const int low = HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return Error{"a key must be 64 hexadecimal digits"};
        // The high digit comes first: "3f" gives 3 * 16 + 15 = 63, and ToHex writes 63 back as
        // "3f".
        key.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return key;
}

CipherKey CipherKey::Random() {
    CipherKey key;
    RAND_bytes(key.bytes.data(), static_cast<int>(key.bytes.size()));
    return key;
}

std::string CipherKey::ToHex() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const auto b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

std::vector<std::uint8_t> Encipher(const CipherKey& key, std::span<const std::uint8_t> plain) {
    // Sized once for all four parts, so 100 plain bytes give 132, and the pointers into it stay
    // valid.
    std::vector<std::uint8_t> out(sizeof kMagic + kNonceSize + plain.size() + kTagSize);
    std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
    std::uint8_t* nonce = out.data() + sizeof kMagic;
    std::uint8_t* body = nonce + kNonceSize;
    RAND_bytes(nonce, kNonceSize);

    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(), nonce);
    // With a null output the magic is only authenticated, not encrypted. Decipher must feed in the
    // same bytes before the ciphertext, or the tag will not match.
    EVP_EncryptUpdate(ctx.get(), nullptr, &length, kMagic, sizeof kMagic);
    EVP_EncryptUpdate(ctx.get(), body, &length, plain.data(), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx.get(), body + length, &length);
    // The tag exists only after the final call. GCM ciphertext is as long as the plain text, so
    // the tag goes right behind it.
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size());
    return out;
}

Result<std::vector<std::uint8_t>> Decipher(const CipherKey& key, std::span<const std::uint8_t> sealed,
                                             std::string_view sourceName) {
    const std::string where(sourceName);
    // Testing the size first keeps the magic comparison in range and the subtraction for bodySize
    // from wrapping. Exactly 32 bytes is accepted and means an empty body.
    if (sealed.size() < sizeof kMagic + kNonceSize + kTagSize || !std::equal(std::begin(kMagic), std::end(kMagic), sealed.begin()))
        return Error{where + ": not a sealed file (too short or wrong magic at byte 0)"};
    const std::uint8_t* nonce = sealed.data() + sizeof kMagic;
    const std::uint8_t* body = nonce + kNonceSize;
    const std::size_t bodySize = sealed.size() - sizeof kMagic - kNonceSize - kTagSize;
    std::vector<std::uint8_t> plain(bodySize);

    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    std::uint8_t tag[kTagSize];
    // The control call takes a non-const pointer, so the tag is copied out of the const input.
    std::copy(body + bodySize, body + bodySize + kTagSize, tag);
    bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(), nonce) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &length, kMagic, sizeof kMagic) == 1 &&
              EVP_DecryptUpdate(ctx.get(), plain.data(), &length, body, static_cast<int>(bodySize)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1;
    int finalLength = 0;
    // This call checks the tag. Until it succeeds, plain holds unverified bytes, which the error
    // return discards.
    ok = ok && EVP_DecryptFinal_ex(ctx.get(), plain.data() + length, &finalLength) == 1;
    if (!ok) return Error{where + ": authentication failed (wrong key, or the file was changed or cut)"};
    return plain;
}

}  // namespace engine
