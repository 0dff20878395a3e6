// SipHash-2-4: a keyed 64-bit digest of a short message, for integrity checks of values that must not
// be changed behind the game's back. Standard library only, so the chart engine can use it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Utility {

using SipHashKey = std::array<uint8_t, 16>;

uint64_t SipHash24(const SipHashKey& key, std::string_view message);

// A key drawn once per process from std::random_device, the first time it is asked for.
const SipHashKey& ProcessSipHashKey();

}  // namespace Utility
