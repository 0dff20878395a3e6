// Dice from libsodium.
#include "server/service/play/play_dice.h"

#include <sodium.h>

namespace server {

double SystemPlayDice::Unit() {
    std::uint64_t bits = 0;
    randombytes_buf(&bits, sizeof bits);
    // The top 53 bits give every double of the form k / 2^53.
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

std::uint32_t SystemPlayDice::Below(std::uint32_t n) { return randombytes_uniform(n); }

}  // namespace server
