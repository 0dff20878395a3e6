// Where the randomness of play rewards comes from, so that tests can script it.
#pragma once

#include <cstdint>

namespace server {

class PlayDice {
public:
    virtual ~PlayDice() = default;
    // Uniform in [0, 1).
    virtual double Unit() = 0;
    // Uniform in [0, n); n >= 1.
    virtual std::uint32_t Below(std::uint32_t n) = 0;
};

// The operating system's random source (libsodium); safe to share between threads.
class SystemPlayDice final : public PlayDice {
public:
    double Unit() override;
    std::uint32_t Below(std::uint32_t n) override;
};

}  // namespace server
