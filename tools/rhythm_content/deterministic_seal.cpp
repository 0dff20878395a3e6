// Layout as the engine's sealer writes it: magic "RGC1", 12-byte nonce, cipher text, 16-byte tag; the
// magic is the additional authenticated data. The reader (engine::Decipher) is the engine's own.
#include "tools/rhythm_content/deterministic_seal.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace rhythm_content {
namespace {

constexpr std::uint8_t kMagic[4] = {'R', 'G', 'C', '1'};
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr char kNonceLabel[] = "rhythm-content nonce";

}  // namespace

std::vector<std::uint8_t> SealDeterministic(const engine::CipherKey& key, std::span<const std::uint8_t> plain) {
    // nonce = HMAC-SHA256(key, label || plain), first 12 bytes
    std::uint8_t mac[EVP_MAX_MD_SIZE];
    unsigned int macSize = 0;
    std::vector<std::uint8_t> message(std::begin(kNonceLabel), std::end(kNonceLabel));
    message.insert(message.end(), plain.begin(), plain.end());
    HMAC(EVP_sha256(), key.bytes.data(), static_cast<int>(key.bytes.size()), message.data(), message.size(), mac, &macSize);

    std::vector<std::uint8_t> out(sizeof kMagic + kNonceSize + plain.size() + kTagSize);
    std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
    std::uint8_t* nonce = out.data() + sizeof kMagic;
    std::copy(mac, mac + kNonceSize, nonce);
    std::uint8_t* body = nonce + kNonceSize;

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(), nonce);
    EVP_EncryptUpdate(ctx.get(), nullptr, &length, kMagic, sizeof kMagic);
    EVP_EncryptUpdate(ctx.get(), body, &length, plain.data(), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx.get(), body + length, &length);
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size());
    return out;
}

}  // namespace rhythm_content
