// MD5 through OpenSSL's EVP interface, streamed for files.
#include "engine/codec/md5.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include <openssl/evp.h>

namespace engine {
namespace {

// Hashes memory in one EVP call and files in pieces of 64 KiB; both paths end in Hex, which turns
// the digest into text. DigestContext owns the OpenSSL context, so the early error returns free it
// too.
struct DigestContext {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

std::string Hex(const unsigned char* digest, unsigned length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(length * 2, '0');
    for (unsigned i = 0; i < length; ++i) {
        // The high half of the byte comes first: 0x3A gives "3", then "a".
        text[2 * i] = kDigits[digest[i] >> 4];
        text[2 * i + 1] = kDigits[digest[i] & 0xF];
    }
    return text;
}

}  // namespace

std::string Md5Hex(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    return Hex(digest, length);
}

std::string Md5Hex(std::string_view text) {
    return Md5Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Result<std::string> Md5HexOfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{path.string() + ": cannot open for MD5: " + std::strerror(errno)};
    DigestContext digest;
    if (!digest.ctx || EVP_DigestInit_ex(digest.ctx.get(), EVP_md5(), nullptr) != 1)
        return Error{path.string() + ": MD5 unavailable"};
    std::array<char, 64 * 1024> buffer;
    // The last read usually comes up short and puts the stream in a failed state, but gcount still
    // tells how many bytes arrived. A file of 70,000 bytes is hashed as 65,536 and then 4,464.
    while (in) {
        in.read(buffer.data(), buffer.size());
        const auto got = in.gcount();
        if (got > 0) EVP_DigestUpdate(digest.ctx.get(), buffer.data(), static_cast<size_t>(got));
    }
    // A normal end of file sets failbit as well, so only badbit tells a read error apart.
    if (in.bad()) return Error{path.string() + ": read error during MD5"};
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_DigestFinal_ex(digest.ctx.get(), out, &length);
    return Hex(out, length);
}

}  // namespace engine
