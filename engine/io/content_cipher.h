// The content cipher: the table files are sealed in the preference store's format under the content
// key, a build setting (RHYTHM_CONTENT_KEY) that the content builder and the client share.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/io/cipher.h"

namespace engine {

CipherKey ContentKey();
Result<std::vector<std::uint8_t>> DecipherContent(std::span<const std::uint8_t> sealed, std::string_view sourceName);
std::vector<std::uint8_t> EncipherContent(std::span<const std::uint8_t> plain);

}  // namespace engine
