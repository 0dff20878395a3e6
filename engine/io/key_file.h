// The preference store's key: 64 hexadecimal digits in a file of mode 0600, made from the system's
// random source on first run. A key given as a setting takes its place.
#pragma once

#include <filesystem>

#include "engine/core/result.h"
#include "engine/io/cipher.h"

namespace engine {

// Reads the key file, or creates it when missing. A key file that others may read is narrowed to 0600.
Result<CipherKey> LoadOrCreateKeyFile(const std::filesystem::path& path);

}  // namespace engine
