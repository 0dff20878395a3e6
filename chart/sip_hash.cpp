/*
 * Mixes a message eight bytes at a time into a four-word state seeded from a 16-byte key, then
 * folds the state into 64 bits. Digests made with the per-process key are only comparable within
 * the same run.
 */
#include "chart/sip_hash.h"

#include <bit>
#include <cstring>
#include <random>

namespace Utility {
namespace {

uint64_t Load64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];  // little-endian on every machine
    return v;
}

struct State {
    uint64_t v0, v1, v2, v3;

    void Round() {
        v0 += v1; v1 = std::rotl(v1, 13); v1 ^= v0; v0 = std::rotl(v0, 32);
        v2 += v3; v3 = std::rotl(v3, 16); v3 ^= v2;
        v0 += v3; v3 = std::rotl(v3, 21); v3 ^= v0;
        v2 += v1; v1 = std::rotl(v1, 17); v1 ^= v2; v2 = std::rotl(v2, 32);
    }
    void Compress(uint64_t m) {
        v3 ^= m;
        Round();
        Round();
        v0 ^= m;
    }
};

}  // namespace

uint64_t SipHash24(const SipHashKey& key, std::string_view message) {
    const uint64_t k0 = Load64(key.data());
    const uint64_t k1 = Load64(key.data() + 8);
    State s{k0 ^ 0x736f6d6570736575ull, k1 ^ 0x646f72616e646f6dull, k0 ^ 0x6c7967656e657261ull,
            k1 ^ 0x7465646279746573ull};
    const auto* data = reinterpret_cast<const uint8_t*>(message.data());
    const size_t size = message.size();
    size_t at = 0;
    for (; at + 8 <= size; at += 8) s.Compress(Load64(data + at));
    // At most 7 bytes remain, so the top byte of the last block is free for the length: a 10-byte
    // message leaves 2 bytes here and puts 0x0A on top.
    uint8_t tail[8] = {};
    if (size > at) std::memcpy(tail, data + at, size - at);
    s.Compress(Load64(tail) | (static_cast<uint64_t>(size & 0xFF) << 56));
    s.v2 ^= 0xFF;
    for (int i = 0; i < 4; ++i) s.Round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

const SipHashKey& ProcessSipHashKey() {
    // A local static is initialised once even when threads race to the first call, so all callers
    // get the same key.
    static const SipHashKey key = [] {
        SipHashKey k{};
        std::random_device device;
        for (size_t i = 0; i < k.size(); i += 4) {
            const uint32_t word = device();
            std::memcpy(k.data() + i, &word, 4);
        }
        return k;
    }();
    return key;
}

}  // namespace Utility
