// MD5 digests as 32 lower-case hexadecimal digits: content checksums, bundle integrity, user ids made
// from device ids. OpenSSL EVP does the hashing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

std::string Md5Hex(std::span<const std::uint8_t> bytes);
std::string Md5Hex(std::string_view text);
// Streams the file; a file that cannot be read is a failure naming it.
Result<std::string> Md5HexOfFile(const std::filesystem::path& path);

}  // namespace engine
