// Seals the table files in the content cipher's format (see engine/io/cipher.h) with a nonce derived
// from the key and the plain bytes, so the same tables always give the same file: a rebuild publishes
// nothing new, and two builds of the same sources are byte-identical. The nonce repeats only for the
// very same plain bytes, which AES-GCM tolerates (it then reveals only that two files are equal).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/io/cipher.h"

namespace rhythm_content {

std::vector<std::uint8_t> SealDeterministic(const engine::CipherKey& key, std::span<const std::uint8_t> plain);

}  // namespace rhythm_content
