// fonts/fonts.json: the fonts of the font bundle "f" that come from the system's font packages rather
// than from the folder, by asset name:
//
//   { "NanumGothicBold SDF": "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf", ... }
//
// Only files under /usr/share/fonts are taken (the Debian font packages), so a manifest cannot pull
// any other file of the build machine into published content.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace rhythm_content {

struct ManifestFont {
    std::string asset;               // the asset name the game asks for
    std::filesystem::path file;      // the system font file
    std::string entry;               // the bundle entry: asset name + the file's extension
};

// The manifest's fonts in the order of their names; no manifest, no fonts. Errors name the manifest,
// the key and the file.
engine::Result<std::vector<ManifestFont>> ReadFontManifest(const std::filesystem::path& fontsFolder);

inline constexpr const char* kFontManifest = "fonts.json";
inline constexpr const char* kSystemFontRoot = "/usr/share/fonts";

}  // namespace rhythm_content
